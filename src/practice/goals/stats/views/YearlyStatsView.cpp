// The yearly wrap-up screen and its place in the application.
#include "platform/GreetingQueue.h"
#include "practice/goals/stats/views/YearlyStatsView.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AdminMenu.h"
#include "main/state/MainScreenServices.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "practice/goals/stats/YearlyStatsCalculator.h"
#include "practice/goals/stats/YearlyStatsHelpers.h"
#include "practice/goals/stats/views/ShareableStatsCard.h"
#include "practice/log/DatabaseManager.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/controls/AlertModifier.h"
#include "ui/controls/SymbolImage.h"

namespace tickora {

namespace {

// A 48 × 48 white circle (radius 24, half the side) with a 28-pixel black symbol. The object name
// lets tests find the button, and the parent owns it.
QPushButton* roundIcon(const char* symbol, const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    SymbolImage image;
    image.name = symbol;
    button->setIcon(image.icon(Qt::black));
    button->setIconSize(QSize(28, 28));
    button->setFixedSize(48, 48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("QPushButton { background: white; border-radius: 24px; }");
    return button;
}

}  // namespace

// ---------------------------------------------------------------- the teaser

YearlyWrapupPreView::YearlyWrapupPreView(std::function<void()> openWrapupTouched,
                                         std::function<void()> notNowTouched, std::int64_t year,
                                         std::string descriptionRaw, QWidget* parent)
    : QWidget(parent) {
    setObjectName("YearlyWrapupPreView");
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(8);
    auto* header = new QLabel(this);
    header->setObjectName("teaserHeader");
    // The 200-tall header carries a blue-to-black gradient. The title sits 50 down inside it.
    header->setFixedHeight(200);
    header->setStyleSheet("#teaserHeader { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                          " stop:0 rgba(0,122,255,204), stop:1 black); }");
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 50, 0, 0);
    // QString::arg with an integer applies no digit grouping, so the title reads "Wrap Up 2024".
    title_ = new QLabel(QString("Wrap Up %1").arg(year), header);
    title_->setObjectName("teaserTitle");
    QFont big = title_->font();
    big.setPixelSize(40);
    big.setBold(true);
    title_->setFont(big);
    title_->setStyleSheet("color: white; background: transparent;");
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    headerColumn->addWidget(title_);
    column->addWidget(header);
    // Two equal stretches, one here and one before the buttons, keep the icon, the invitation and
    // the description centred between the header and the buttons.
    column->addStretch(1);

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(ImageResource::tinyIconForQR().image(QSize(54, 54))));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* share = new QLabel("Share your year of practice", this);
    QFont semibold = share->font();
    semibold.setPixelSize(20);
    semibold.setWeight(QFont::DemiBold);
    share->setFont(semibold);
    share->setStyleSheet("color: white;");
    share->setAlignment(Qt::AlignCenter);
    column->addWidget(share);
    // With an empty description, description_ stays null, which is what descriptionLabel()
    // returns.
    if (!descriptionRaw.empty()) {
        // Text from outside (possibly remote): Markdown without HTML, shown as
        // text; links are not opened.
        const std::string text = YearlyWrapModel::descriptionText(descriptionRaw);
        // Each line break stays one: a Markdown hard break.
        QString markdown = QString::fromStdString(text);
        // Two trailing spaces before a newline make a Markdown hard break, so each single newline
        // is kept rather than merged into one paragraph.
        markdown.replace("\n", "  \n");
        QTextDocument document;
        // MarkdownNoHTML discards raw tags in the text, so markup such as <b> never reaches the
        // label.
        document.setMarkdown(markdown,
                             QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectCommonMark |
                                                             QTextDocument::MarkdownNoHTML));
        description_ = new QLabel(this);
        description_->setObjectName("teaserDescription");
        description_->setTextFormat(Qt::RichText);
        description_->setText(document.toHtml());
        // Together with NoTextInteraction, links are shown but can be neither clicked nor opened.
        description_->setOpenExternalLinks(false);
        description_->setTextInteractionFlags(Qt::NoTextInteraction);
        description_->setWordWrap(true);
        description_->setAlignment(Qt::AlignCenter);
        description_->setStyleSheet("color: gray;");
        description_->setContentsMargins(32, 0, 32, 0);
        column->addWidget(description_);
    }
    column->addStretch(1);
    open_ = new QPushButton("Open Wrap Up", this);
    open_->setObjectName("openWrapUpButton");
    open_->setCursor(Qt::PointingHandCursor);
    open_->setStyleSheet("QPushButton { background: rgb(0,122,255); color: white; border-radius: 10px;"
                         " padding: 12px; font-weight: 600; }");
    auto* openRow = new QHBoxLayout();
    openRow->setContentsMargins(24, 0, 24, 0);
    openRow->addWidget(open_);
    column->addLayout(openRow);
    notNow_ = new QPushButton("Not Now", this);
    notNow_->setObjectName("notNowButton");
    notNow_->setFlat(true);
    notNow_->setStyleSheet("QPushButton { color: gray; border: none; }");
    column->addWidget(notNow_, 0, Qt::AlignHCenter);
    // Each callback is moved into its handler and checked for emptiness before it is called.
    connect(open_, &QPushButton::clicked, this, [open = std::move(openWrapupTouched), year] {
        if (open) open();
        devlog("Year wrap: open %lld", (long long)year);
    });
    connect(notNow_, &QPushButton::clicked, this, [notNow = std::move(notNowTouched)] {
        devlog("Year wrap: not now tapped");
        if (notNow) notNow();
    });
}

// ---------------------------------------------------------------- the screen

YearlyStatsView::YearlyStatsView(std::shared_ptr<YearlyWrapModel> model, QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)) {
    setObjectName("YearlyStatsView");
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    // Whether the teaser exists is decided once, at construction. Without it teaser_ stays null,
    // and refresh only toggles visibility afterwards.
    if (model_->showPreScreen) {
        const std::string description =
            UserDefaults::standardUserDefaults().objectForKey(YearlyWrapModel::kPreViewTextKey).toString();
        const std::int64_t year = model_->year;
        // The callbacks capture the model as a raw pointer. The model itself is kept alive by
        // model_.
        teaser_ = new YearlyWrapupPreView([m = model_.get()] { m->openWrapUp(); }, [m = model_.get()] { m->notNow(); },
                                          year, description, this);
        stack->addWidget(teaser_);
    }
    proper_ = new QWidget(this);
    proper_->setObjectName("wrapUpProper");
    proper_->setAutoFillBackground(true);
    auto* properColumn = new QVBoxLayout(proper_);
    properColumn->setContentsMargins(0, 0, 0, 8);
    card_ = new ShareCardView(proper_);
    card_->setObjectName("shareCard");
    // An Ignored policy lets the card take whatever room the layout gives instead of asking for
    // the image's 1080 × 1920. cardRect then scales the image into that room.
    card_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    generating_ = new QLabel(YearlyWrapModel::kGenerating, proper_);
    generating_->setObjectName("generatingLabel");
    QFont bold = generating_->font();
    bold.setPixelSize(24);
    bold.setBold(true);
    generating_->setFont(bold);
    generating_->setStyleSheet("color: gray;");
    generating_->setAlignment(Qt::AlignCenter);
    // The card and the "Generating" label get equal stretch. refresh shows exactly one of them at
    // a time.
    properColumn->addWidget(card_, 1);
    properColumn->addWidget(generating_, 1);

    buttonRow_ = new QWidget(proper_);
    buttonRow_->setObjectName("wrapUpButtons");
    auto* row = new QHBoxLayout(buttonRow_);
    row->setContentsMargins(30, 0, 8, 0);
    auto* log = new QPushButton("View Full Practice Log", buttonRow_);
    log->setObjectName("viewFullPracticeLogButton");
    log->setStyleSheet("QPushButton { background: rgb(0,122,255); color: white; border-radius: 10px; padding: 10px;"
                       " font-weight: bold; font-size: 18px; }");
    row->addWidget(log, 1);
    save_ = roundIcon("square.and.arrow.up", "saveButton", buttonRow_);
    row->addWidget(save_);
    // The sample-figures button exists only in admin mode, so buttonCount is 2 normally and 3 for
    // an admin.
    if (AdminMenu::isAdmin()) {
        auto* dice = roundIcon("dice", "sampleStatsButton", buttonRow_);
        row->addWidget(dice);
        connect(dice, &QPushButton::clicked, this, [this] { model_->generateSampleStats(); });
    }
    properColumn->addWidget(buttonRow_);
    stack->addWidget(proper_);
    connect(log, &QPushButton::clicked, this, [this] {
        if (model_->practiceLogButtonAction) model_->practiceLogButtonAction();
    });
    connect(save_, &QPushButton::clicked, this, [this] { model_->saveToPhotos(); });

    // The alert modifier shows whatever the model puts in alertItem. observe makes this view
    // refresh when the model changes.
    auto* alerts = new AlertModifier(model_->alertItem.binding(), this);
    alerts->observe(*model_);
    observe(*model_);
    // Sets the first visibility state before any change arrives from the model.
    refreshNow();
}

// findChildren searches recursively, so every push button under the row is counted.
int YearlyStatsView::buttonCount() const { return int(buttonRow_->findChildren<QPushButton*>().size()); }

// Swaps the teaser for the wrap-up according to the model. Non-empty bytes are decoded on every
// refresh, and a failed decode keeps the earlier image. The card is visible only once an image
// exists; until then "Generating" is shown.
void YearlyStatsView::refresh() {
    if (teaser_) teaser_->setVisible(model_->showPreScreen);
    proper_->setVisible(!model_->showPreScreen);
    const auto& bytes = model_->shareImage();
    if (!bytes.empty()) {
        QImage decoded;
        if (decoded.loadFromData(bytes.data(), int(bytes.size()), "JPEG")) card_->setImage(std::move(decoded));
    }
    card_->setVisible(!card_->image().isNull());
    generating_->setVisible(card_->image().isNull());
}

void ShareCardView::setImage(QImage image) {
    image_ = std::move(image);
    update();
}

// Scales the image to fit the view, keeping its shape, and centres it; without an image the rect
// is empty. For a 540 × 700 view the card becomes 393 × 700 at x = 73.
QRect ShareCardView::cardRect() const {
    if (image_.isNull()) return {};
    QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

// The gradient fills the whole view, so the bands beside the card blend with the card's own
// background.
void ShareCardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0, 122, 255));
    background.setColorAt(1, Qt::black);
    painter.fillRect(rect(), background);
    if (image_.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(cardRect(), image_);
}

// Calls `done` exactly once on each path: with a message if the folder cannot be made, with a
// message if writing fails, and with nullopt on success.
void YearlyStatsView::saveToPictures(const std::vector<unsigned char>& bytes, std::int64_t year,
                                     std::function<void(std::optional<std::string>)> done) {
    // If Qt reports no Pictures location, ~/Pictures is used instead.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty()) folder = QDir::home().filePath("Pictures");
    if (!QDir().mkpath(folder)) {
        done(std::string("The Pictures folder could not be made."));
        return;
    }
    // A name of its own: saving twice keeps both pictures.
    const QString base = QString("Tickora Wrap Up %1").arg(year);
    QString path = QDir(folder).filePath(base + ".jpg");
    // The first free name wins: "Tickora Wrap Up 2025.jpg", then "Tickora Wrap Up 2025 2.jpg", "…
    // 3.jpg", and so on.
    for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(folder).filePath(QString("%1 %2.jpg").arg(base).arg(n));
    // QSaveFile writes to a temporary file and only replaces the path on commit, so a failed save
    // leaves no partial picture behind.
    QSaveFile file(path);
    // A short write counts as a failure, and the file's error text goes into the message.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()) ||
        !file.commit()) {
        done("The picture could not be saved: " + file.errorString().toStdString());
        return;
    }
    devlog("Year wrap saved to %s", path.toUtf8().constData());
    done(std::nullopt);
}

void YearlyStatsView::registerPage() {
    ScreenRegistry::registerPage(TickoraPage::YearWrap, [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
        const auto yearValue = request.parameters.find("year");
        // A missing "year" parameter gives year 0.
        const std::int64_t year = yearValue != request.parameters.end() ? yearValue->second.toInt() : 0;
        const auto pre = request.parameters.find("showPreScreen");
        // The model receives a renderer that turns stats into card JPEG bytes and a saver that
        // files them in Pictures under the requested year.
        auto model = std::make_shared<YearlyWrapModel>(
            std::nullopt, [](const YearlyStats& stats) { return ShareableStatsCard::renderJpeg(stats); },
            [year](const std::vector<unsigned char>& bytes, std::function<void(std::optional<std::string>)> done) {
                YearlyStatsView::saveToPictures(bytes, year, std::move(done));
            });
        model->year = year;
        // The teaser is shown only when "showPreScreen" is present and true.
        model->showPreScreen = pre != request.parameters.end() && pre->second.toBool();
        model->dismiss = request.dismiss;
        // Navigation is posted to the main queue, so it runs after the button's click handler has
        // returned.
        model->practiceLogButtonAction = [year] {
            DispatchQueue::main().async([year] { Coordinator::shared().showPracticeLogFromYearWrapWithYear(int(year)); });
        };
        // A year a link gives outside 1 to 9999 has nothing to sum: the empty record.
        YearlyStats empty;
        empty.year = year;
        empty.id = YearlyStats::newIdentifier();
        if (!YearlyStatsCalculator::yearBounds(year)) {
            // The empty record is set synchronously, so the model has stats as soon as the page is
            // made.
            model->setStats(empty);
        } else {
            auto calculator = std::make_shared<YearlyStatsCalculator>(year, DatabaseManager::sharedInstance());
            // The callback holds the calculator so it stays alive while it works. It holds the
            // model only weakly, so a closed screen is not kept alive and its result is dropped.
            calculator->calculateStats([calculator, weak = std::weak_ptr<YearlyWrapModel>(model)](YearlyStats stats) {
                if (auto kept = weak.lock()) kept->setStats(std::move(stats));
            });
        }
        auto page = std::make_shared<HostingController>(new YearlyStatsView(model));
        page->setPreferredContentSize(QSize(540, 860));
        return page;
    });
}

// Copies the coordinator's services, adds the year provider, and writes them back. The main-screen
// services are then treated the same way.
void YearlyStatsView::installServices() {
    CoordinatorServices services = Coordinator::shared().services();
    services.yearlyWrapUpYear = [] { return YearlyStatsHelpers::wrapUpYear(); };
    Coordinator::shared().setServices(std::move(services));
    // current() is dereferenced, so main-screen services must already be installed before this
    // runs.
    MainScreenServices screen = *MainScreenServices::current();
    screen.autoDisplayYearlyWrap = [] {
        // When the helper decides to show the wrap-up, it queues a "Yearly Wrap Up" greeting that
        // opens the stats screen for that year when the greeting is shown.
        return YearlyStatsHelpers::autoDisplayYearlyWrap([](int year) {
            GreetingQueue::shared().enqueue("Yearly Wrap Up",
                                            [year] { Coordinator::shared().showYearlyStatsWithYear(year); });
        });
    };
    MainScreenServices::install(std::move(screen));
}

}  // namespace tickora
