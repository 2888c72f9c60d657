/*
 * Builds the diagnostics page as a form of sections wired to a DiagnosticsModel that the page
 * owns. Rows, buttons, the switch and the console forward user actions to the model. The model's
 * state flows back through refresh, which runs on each model notification. Refresh toggles the
 * archive section, syncs the console text and switch, and shows the busy overlay with its message.
 * When the model asks for it, refresh also raises the clear-log confirmation over the topmost
 * presented controller.
 */
#include "settings/views/DiagnosticsView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/Window.h"
#include "settings/views/SettingsRows.h"
#include "ui/controls/AlertModifier.h"
#include "ui/controls/DeviceChecker.h"
#include "ui/controls/NavigationModifiers.h"

namespace tickora {
namespace {

using namespace diagnostics;

// Covers the page while a repair runs: black at 45 % with a blue ring and the message.
class DiagnosticsBusyOverlay : public QWidget {
  public:
    explicit DiagnosticsBusyOverlay(QWidget* parent) : QWidget(parent) { setObjectName("busyOverlay"); }

  protected:
    // The ring is 32 by 32, centred horizontally with its top 40 above the middle. On a 400 by 800
    // page it spans x 184 to 216 and y 360 to 392, just above the message strip that resizeEvent
    // places at y 400.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0, 0, 0, 115));
        const QRectF ring(width() / 2.0 - 16, height() / 2.0 - 40, 32, 32);
        painter.setPen(QPen(Color::systemBlue(), 4, Qt::SolidLine, Qt::RoundCap));
        // Qt angles are in sixteenths of a degree: the arc starts at twelve o'clock, and the
        // negative span draws 270 degrees clockwise, leaving a quarter gap.
        painter.drawArc(ring, 90 * 16, -270 * 16);
    }
};

QLabel* diagnosticsHeadline(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The title doubles as the row's object name, so each button row can be found by its title.
void addDiagnosticsButton(FormSection& section, const char* title, std::function<void()> action) {
    FormRow* row = section.addRow(title);
    row->setObjectName(title);
    row->setOnTap(std::move(action));
}

}  // namespace

DiagnosticsView::DiagnosticsView(std::string deviceInfo, QWidget* parent)
    : DeclarativeView(parent), model_(std::make_unique<DiagnosticsModel>(std::move(deviceInfo))) {
    setObjectName("DiagnosticsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);
    DiagnosticsModel& m = *model_;

    FormSection* device = form_->addSection();
    device->setObjectName(kDeviceSection);
    device->setHeader(kDeviceSection);
    // Each of the two facts gets its own row with a bold label; they are read once here, and
    // refresh never updates them.
    for (const std::string& fact : {m.deviceInfo(), m.speakerInfo()}) {
        auto* row = new FormWidgetRow(device);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(16, 10, 16, 10);
        rowLayout->addWidget(diagnosticsHeadline(fact, row));
        device->addRowWidget(row);
    }
    FormRow* token = device->addRow(m.deviceTokenText());
    token->setObjectName("deviceToken");
    // Tapping the token row asks the model to copy the token; the row's text is fixed at
    // construction.
    token->setOnTap([this] { model_->copyDeviceToken(); });
    device->addRow(m.songLookupCountText())->setObjectName("songLookupCount");

    FormSection* repairs = form_->addSection();
    repairs->setObjectName(kRepairSection);
    repairs->setHeader(kRepairSection);
    {
        auto* row = new FormWidgetRow(repairs);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(16, 8, 16, 8);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(new QLabel(kLongSoundsTitle, row));
        auto* subtitle = new QLabel(kLongSoundsSubtitle, row);
        QPalette grey = subtitle->palette();
        grey.setColor(QPalette::WindowText, Color::systemGray());
        subtitle->setPalette(grey);
        texts->addWidget(subtitle);
        rowLayout->addLayout(texts, 1);
        longSounds_ = new Switch(row);
        longSounds_->setObjectName("disableLongSounds");
        longSounds_->setChecked(m.disableLoadingLongSounds());
        // Flipping the switch writes to the model, and refresh then sets the switch to the model's
        // value, so the model decides what the switch shows.
        connect(longSounds_, &Switch::toggled, this,
                [this](bool on) { model_->setDisableLoadingLongSounds(on); });
        rowLayout->addWidget(longSounds_);
        repairs->addRowWidget(row);
    }
    addDiagnosticsButton(*repairs, kFixRegistry, [this] { model_->fixRegistry(); });
    addDiagnosticsButton(*repairs, kFixPracticeEvents, [this] { model_->fixPracticeEvents(); });

    archive_ = form_->addSection();
    archive_->setObjectName(kArchiveSection);
    archive_->setHeader(kArchiveSection);
    archive_->setFooter(kArchiveFooter);
    addDiagnosticsButton(*archive_, kMergeArchivePresets, [this] { model_->mergeDuplicateArchivePresets(); });

    FormSection* reports = form_->addSection();
    reports->setObjectName(kReportsSection);
    reports->setHeader(kReportsSection);
    addDiagnosticsButton(*reports, kListFonts, [this] { model_->listInstalledFonts(); });
    addDiagnosticsButton(*reports, kFilesReport, [this] { model_->attachedFilesReport(); });
    addDiagnosticsButton(*reports, kDeepLinks, [this] { model_->viewDeeplinks(); });
    addDiagnosticsButton(*reports, kMidiNumbers, [this] { model_->midiNumbersForPorts(); });
    addDiagnosticsButton(*reports, kSystemLog, [this] { model_->viewSystemLog(); });
    addDiagnosticsButton(*reports, kClearSystemLog, [this] { model_->clearSystemLog(); });

    // The console stands in the form, outside any section.
    FormSection* consoleStack = form_->addSection();
    consoleStack->setObjectName("console");
    auto* consoleColumn = new QWidget(consoleStack);
    auto* column = new QVBoxLayout(consoleColumn);
    column->setContentsMargins(16, 8, 16, 8);
    auto* bar = new QHBoxLayout();
    bar->addStretch(1);
    bar->addWidget(new QLabel(kConsoleLabel, consoleColumn));
    auto* copy = new QPushButton(kCopyToClipboard, consoleColumn);
    copy->setObjectName(kCopyToClipboard);
    connect(copy, &QPushButton::clicked, this, [this] { model_->copyLogText(); });
    bar->addWidget(copy);
    bar->addStretch(1);
    column->addLayout(bar);
    console_ = new QPlainTextEdit(consoleColumn);
    console_->setObjectName("debugConsole");
    console_->setFixedHeight(200);
    console_->setStyleSheet("QPlainTextEdit { border: 1px solid grey; }");
    // Typed text is written to the model only when it differs. When refresh sets the text,
    // textChanged fires with a value already equal to the model's, so no write and no loop
    // follows.
    connect(console_, &QPlainTextEdit::textChanged, this, [this] {
        const std::string typed = console_->toPlainText().toStdString();
        if (typed != model_->logText.get()) model_->logText = typed;
    });
    column->addWidget(console_);
    consoleStack->addRowWidget(consoleColumn);

    overlay_ = new DiagnosticsBusyOverlay(this);
    overlayText_ = new QLabel(overlay_);
    overlayText_->setObjectName("processingMessage");
    overlayText_->setAlignment(Qt::AlignCenter);
    overlayText_->setStyleSheet("color: white;");
    // Hidden until refresh finds a processing message.
    overlay_->hide();

    alerts_ = new AlertModifier(m.alert.binding(), this);
    alerts_->observe(m);
    // The page observes the same model as the alert modifier; refreshNow draws the current state
    // once before any change arrives.
    observe(m);
    refreshNow();
}

// The alert modifier watches the model: it goes first.
DiagnosticsView::~DiagnosticsView() {
    delete alerts_;
}

void DiagnosticsView::refresh() {
    DiagnosticsModel& m = *model_;
    archive_->setVisible(m.showsArchivePresetsSection());
    const QString text = QString::fromStdString(m.logText.get());
    // Replacing the text only when it differs keeps the cursor in place while the user types,
    // since their own edit is already in the model.
    if (console_->toPlainText() != text) console_->setPlainText(text);
    longSounds_->setChecked(m.disableLoadingLongSounds());
    overlay_->setVisible(m.processingMessage.get().has_value());
    if (m.processingMessage.get()) {
        overlayText_->setText(QString::fromStdString(*m.processingMessage.get()));
        // Raised each time it shows, so it stays above any child added later.
        overlay_->raise();
    }
    // The weak pointer stays live while the alert exists, so repeated refreshes with the flag
    // still set do not present a second confirmation.
    if (m.showDeleteConfirmationAlert.get() && !confirmation_.lock()) showConfirmation();
}

void DiagnosticsView::resizeEvent(QResizeEvent* event) {
    DeclarativeView::resizeEvent(event);
    // The overlay covers the whole page, and its message sits in a 30-point strip that starts at
    // the vertical middle, just below the ring.
    overlay_->setGeometry(rect());
    overlayText_->setGeometry(0, height() / 2, width(), 30);
}

void DiagnosticsView::showConfirmation() {
    Window* window = Window::keyWindow();
    ViewController* from =
        window && window->rootViewController() ? window->rootViewController().get() : nullptr;
    while (from && from->presentedViewController()) from = from->presentedViewController().get();
    if (!from) return;
    auto alert = AlertController::alertControllerWithTitle(kConfirmTitle, kConfirmMessage,
                                                           AlertController::Style::Alert);
    // The actions hold a weak copy of pageAlive_, which dies with the page, so a tap after the
    // page is gone does not reach the model.
    std::weak_ptr<bool> alive = pageAlive_;
    alert->addAction(
        AlertAction::actionWithTitle(kClear, AlertAction::Style::Destructive, [this, alive](AlertAction&) {
            if (alive.lock()) model_->confirmClearSystemLog();
        }));
    alert->addAction(
        AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel, [this, alive](AlertAction&) {
            if (alive.lock()) model_->cancelClearSystemLog();
        }));
    // confirmation_ holds only a weak reference, so it does not keep the alert alive by itself.
    confirmation_ = alert;
    from->present(alert, true);
}

std::shared_ptr<ViewController> DiagnosticsViewInterface::makeDiagnosticsViewWithDismiss(
    std::function<void()> dismiss) {
    auto* page = new DiagnosticsView(DeviceChecker::deviceHardwareString());
    auto content = std::make_shared<HostingController>(page);
    content->setTitle(kTitle);
    // The hosted page and the controller that NavigationModifier returns both carry kTitle.
    auto shown = NavigationModifier{std::move(dismiss), nullptr, std::nullopt}.body(content);
    shown->setTitle(kTitle);
    return shown;
}

}  // namespace tickora
