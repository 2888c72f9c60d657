/*
 * Builds the quick-share QR screen as Qt widgets and wires them to QuickShareQRViewModel. The
 * view's constructor lays out the generator, heading, message, short-link and code sections and
 * forwards each edit and tap to the model, while refresh() works out from the model's state which
 * sections show. QuickShareQRHostingController owns the model and registers itself as its port, so
 * the model can ask it to draw, save and share the code picture. It presents the share panel
 * through a SharingViewController tied to the model's isShare binding. Tapping the picture pushes
 * or presents a full-screen copy, and a flag keeps the return from that page from running the
 * model's onAppear again. QuickShareQRInterface builds the model and controller, then either
 * embeds them under the host's bar or wraps them in the shared navigation chrome as a form sheet.
 */
#include "exchange/share/views/QuickShareQRView.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/shell/HelpPages.h"
#include "platform/ui/ButtonTitle.h"
#include "backup/views/ShareSheetView.h"
#include "exchange/QRCodeGenerator/QRCodeGenerator.h"
#include "exchange/attachments/views/ImageSaver.h"
#include "exchange/share/views/SharingViewController.h"
#include "platform/Paths.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/controls/AlertModifier.h"
#include "ui/controls/NavigationModifiers.h"

namespace tickora {

namespace {

constexpr int kDefaultMargin = 16;
constexpr int kShareIconSide = 30;
// The logo is rendered at this side, in pixels, before it is handed to the QR generator.
constexpr int kLogoSide = 256;
constexpr const char* kShareSymbol = "square.and.arrow.up";
const QColor kOnBlack(Qt::white);

// A thin horizontal rule in translucent white (alpha 60 of 255), placed above and below the short
// link.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet("color: rgba(255, 255, 255, 60);");
    return line;
}

// A flat, link-style button in the system blue; the object name identifies it among the screen's
// buttons.
QPushButton* textButton(const char* title, const char* name, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString("QPushButton { color: %1; font-size: 16px; padding: 6px 10px; }")
                              .arg(Color::systemBlue().name()));
    return button;
}

// The fixed size leaves 7 pixels on every side of the 30-pixel icon, 44 by 44 in all.
QPushButton* shareIcon(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setIcon(Image::systemName(kShareSymbol, Color::systemBlue()));
    button->setIconSize(QSize(kShareIconSide, kShareIconSide));
    button->setFixedSize(kShareIconSide + 14, kShareIconSide + 14);
    button->setToolTip("Share");
    return button;
}

// Centred, wrapping and selectable with the mouse, so long links and messages can be read and
// copied from the label.
QLabel* wrappingLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// ------------------------------------------------------------------ TapForFullScreenView

TapForFullScreenView::TapForFullScreenView(QWidget* parent) : QWidget(parent) {
    setObjectName("TapForFullScreenView");
    setMinimumSize(kSide, kSide);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // setFixedSize pins the maximum to kSide as well. The full-screen copy lifts that maximum
    // again and switches to an expanding policy.
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
}

void TapForFullScreenView::setImage(const QImage& image) {
    image_ = image;
    update();
}

void TapForFullScreenView::paintEvent(QPaintEvent*) {
    // Nothing is drawn until an image is set, and a cleared image leaves the area blank.
    if (image_.isNull()) return;
    QPainter painter(this);
    // Modules stay sharp: no smoothing when the picture is scaled down.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The picture keeps its aspect ratio and is centred. For example, a 400 by 400 image in a 300
    // by 200 view fits as 200 by 200 and is drawn at x 50, y 0.
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, image_);
}

void TapForFullScreenView::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release inside the widget counts, so a press dragged off the widget and
    // released outside does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The flag flips before onTap runs, so the handler reads the new state; the hosting controller
    // opens full screen only when the flag has just turned on.
    isFullscreen_ = !isFullscreen_;
    if (onTap) onTap();
}

// ------------------------------------------------------------------ QuickShareQRView

QuickShareQRView::QuickShareQRView(QuickShareQRViewModel& model, Presenter presenter, QWidget* parent)
    : DeclarativeView(parent), model_(model), presenter_(std::move(presenter)) {
    setObjectName("QuickShareQRView");
    // A custom QWidget subclass paints its style-sheet background only with WA_StyledBackground
    // set, which is what makes the black fill appear.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet("QuickShareQRView { background: black; } QLabel { color: white; }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin);
    layout->setSpacing(8);

    // 1. The generator.
    generator_ = new QWidget(this);
    generator_->setObjectName("generatorSection");
    auto* generatorLayout = new QVBoxLayout(generator_);
    generatorLayout->setContentsMargins(0, 0, 0, 0);
    urlField_ = new QLineEdit(generator_);
    urlField_->setObjectName("urlField");
    urlField_->setPlaceholderText(QuickShareQRViewModel::kURLPlaceholder);
    urlField_->setClearButtonEnabled(true);
    urlField_->setMinimumHeight(34);
    urlField_->setStyleSheet("QLineEdit { background: white; color: black; border-radius: 8px; padding: 0 8px; }");
    // The filter lets eventFilter turn focus entering and leaving the field into the model's start
    // and end of editing.
    urlField_->installEventFilter(this);
    generatorLayout->addWidget(urlField_);
    footer_ = wrappingLabel("generatorFooter", generator_);
    footer_->setText(QuickShareQRViewModel::kGeneratorFooter);
    footer_->setAlignment(Qt::AlignLeft);
    footer_->setStyleSheet(QString("color: %1; font-size: 12px;").arg(Color::systemGray().name()));
    generatorLayout->addWidget(footer_);
    generatorButton_ = new QPushButton(generator_);
    generatorButton_->setObjectName("generatorButton");
    generatorButton_->setStyleSheet(QString("QPushButton { background: %1; color: white; border-radius: 8px; "
                                            "padding: 8px 16px; font-weight: 600; }")
                                        .arg(Color::systemBlue().name()));
    generatorLayout->addWidget(generatorButton_, 0, Qt::AlignHCenter);
    layout->addWidget(generator_);

    // 2. The heading and 3. the message.
    heading_ = wrappingLabel("heading", this);
    QFont headingFont = heading_->font();
    headingFont.setPointSizeF(26);
    headingFont.setWeight(QFont::DemiBold);
    heading_->setFont(headingFont);
    heading_->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(heading_);
    message_ = wrappingLabel("message", this);
    message_->setStyleSheet(QString("color: %1;").arg(Color::systemGray().name()));
    message_->setContentsMargins(kDefaultMargin, 0, kDefaultMargin, 0);
    layout->addWidget(message_);

    // 4. The short-link block.
    shortLinkBlock_ = new QWidget(this);
    shortLinkBlock_->setObjectName("shortLinkBlock");
    auto* shortLayout = new QVBoxLayout(shortLinkBlock_);
    shortLayout->setContentsMargins(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin);
    shortLayout->addWidget(divider(shortLinkBlock_));
    auto* shortLabel = wrappingLabel("shortURL", shortLinkBlock_);
    // The short-link text is set once here; refresh only shows or hides the block, depending on
    // whether the link is empty.
    shortLabel->setText(QString::fromStdString(model_.shortURL()));
    shortLayout->addWidget(shortLabel);
    auto* shortRow = new QHBoxLayout;
    shortRow->setContentsMargins(kDefaultMargin, 0, kDefaultMargin, 0);
    shortRow->addStretch();
    auto* copyShort = textButton(QuickShareQRViewModel::kCopyLink, "copyShortLinkButton", shortLinkBlock_);
    shortRow->addWidget(copyShort);
    shortLinkShare_ = shareIcon("shareShortLinkButton", shortLinkBlock_);
    shortRow->addWidget(shortLinkShare_);
    shortRow->addStretch();
    shortLayout->addLayout(shortRow);
    shortLayout->addWidget(divider(shortLinkBlock_));
    layout->addWidget(shortLinkBlock_);

    // 5. The code block.
    codeBlock_ = new QWidget(this);
    codeBlock_->setObjectName("codeBlock");
    auto* codeLayout = new QVBoxLayout(codeBlock_);
    codeLayout->setContentsMargins(0, 10, 0, 0);
    codeView_ = new TapForFullScreenView(codeBlock_);
    codeLayout->addWidget(codeView_, 0, Qt::AlignHCenter);
    auto* saveRow = new QHBoxLayout;
    saveRow->setContentsMargins(30, 0, 30, 0);
    saveRow->addStretch();
    auto* save = textButton(QuickShareQRViewModel::kSaveToPhotos, "saveToPhotosButton", codeBlock_);
    saveRow->addWidget(save);
    codeShare_ = shareIcon("shareCodeButton", codeBlock_);
    saveRow->addWidget(codeShare_);
    saveRow->addStretch();
    codeLayout->addLayout(saveRow);
    auto* copy = textButton(QuickShareQRViewModel::kCopyLink, "copyLinkButton", codeBlock_);
    codeLayout->addWidget(copy, 0, Qt::AlignHCenter);
    layout->addWidget(codeBlock_);

    // 6. The space below.
    layout->addStretch(1);

    QObject::connect(urlField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing is editing, even where the field got the keyboard without a focus event.
        if (!model_.isEditingCustomURL.get()) model_.beginEditing();
        model_.url = text.toStdString();
    });
    // Return only drops focus. The FocusOut branch of eventFilter then ends editing, so pressing
    // Return and clicking away end editing the same way.
    QObject::connect(urlField_, &QLineEdit::returnPressed, this, [this] { urlField_->clearFocus(); });
    QObject::connect(generatorButton_, &QPushButton::clicked, this, [this] {
        // The model receives the button's current title in plain form, as refresh set it from
        // generatorButtonTitle.
        model_.generatorButtonTapped(plainTitle(generatorButton_->text()));
    });
    QObject::connect(copyShort, &QPushButton::clicked, this, [this] { model_.copyShortLink(); });
    QObject::connect(shortLinkShare_, &QPushButton::clicked, this,
                     [this] { model_.share(QuickShareQRViewModel::ShareTarget::shortLink); });
    QObject::connect(save, &QPushButton::clicked, this, [this] { model_.saveToPhotos(); });
    QObject::connect(codeShare_, &QPushButton::clicked, this,
                     [this] { model_.share(QuickShareQRViewModel::ShareTarget::codeImage); });
    QObject::connect(copy, &QPushButton::clicked, this, [this] { model_.copyLink(); });

    // Alerts are presented over whatever controller the presenter returns. refreshNow brings the
    // widgets into line with the model's starting state at once, instead of waiting for the first
    // change.
    alerts_ = new AlertModifier(model_.alertItem.binding(), this, presenter_);
    alerts_->observe(model_);
    observe(model_);
    refreshNow();
}

bool QuickShareQRView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == urlField_) {
        if (event->type() == QEvent::FocusIn) model_.beginEditing();
        // FocusOut ends editing only while the model reports editing on, so no endEditing is sent
        // without a matching start.
        if (event->type() == QEvent::FocusOut && model_.isEditingCustomURL.get()) model_.endEditing();
    }
    // The event is always passed on, so the field itself still handles its focus changes.
    return DeclarativeView::eventFilter(watched, event);
}

void QuickShareQRView::setCodeImage(const QImage& image) {
    codeImage_ = image;
    // codeView_ is a QPointer, so once that widget is gone only the stored copy is updated.
    if (codeView_) codeView_->setImage(image);
}

void QuickShareQRView::refresh() {
    // When the code is shown, the URL field and footer hide while the generator section can stay
    // for its button; the button shows only when the model offers a title.
    const bool shown = model_.isCodeShown();
    generator_->setVisible(model_.allowGenerate());
    urlField_->setVisible(!shown);
    footer_->setVisible(!shown);
    const QString url = QString::fromStdString(model_.url.get());
    // Text is written back only when it differs, so a refresh during typing does not reset the
    // cursor. setText does not emit textEdited, so this write does not loop back into the model.
    if (urlField_->text() != url) urlField_->setText(url);
    const auto buttonTitle = model_.generatorButtonTitle();
    generatorButton_->setVisible(buttonTitle.has_value());
    if (buttonTitle) generatorButton_->setText(buttonText(*buttonTitle));

    heading_->setText(QString::fromStdString(model_.title()));
    heading_->setVisible(!model_.title().empty());
    message_->setText(QString::fromStdString(model_.messageText()));
    message_->setVisible(!model_.messageText().empty());
    shortLinkBlock_->setVisible(!model_.shortURL().empty());
    codeBlock_->setVisible(shown);
    // When the model drops its picture, the stored image and the drawn one are cleared together; a
    // new picture arrives through generateCode.
    if (!model_.hasCodeImage.get() && !codeImage_.isNull()) setCodeImage(QImage());
}

// ------------------------------------------------------------------ hosting

QuickShareQRHostingController::QuickShareQRHostingController(std::shared_ptr<QuickShareQRViewModel> model)
    : HostingController(new QuickShareQRView(*model, [this]() -> ViewController* { return this; })),
      model_(std::move(model)),
      view_(static_cast<QuickShareQRView*>(rootView())) {
    // Registering as the port lets the model call generateCode, saveCodeImage and
    // endEditingEverywhere on this controller.
    model_->setPort(this);
    // A factory is passed rather than a built panel, so each panel is made from the model's
    // shareTarget at the moment it is requested.
    sharing_ = std::make_shared<SharingViewController>(model_->isShare.binding(),
                                                       [this] { return makeSharePanel(); });
    sharing_->observe(*model_);
    // view_ was taken from rootView() in the initialiser list, so the code view already exists
    // here.
    view_->codeView()->onTap = [this] { showFullScreen(); };
}

void QuickShareQRHostingController::viewDidLoad() {
    HostingController::viewDidLoad();
    // The controller's root is black; the anchor of the share panel sits in it, invisible.
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::black);
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
    addChildViewController(sharing_);
    sharing_->view()->setParent(view());
}

void QuickShareQRHostingController::viewWillAppear(bool animated) {
    HostingController::viewWillAppear(animated);
    // Coming back from the full-screen picture is not a new showing: the
    // generated link and its code stay.
    if (returningFromFullScreen_) {
        // The flag is cleared on the first return, so the next real appearance runs onAppear
        // again.
        returningFromFullScreen_ = false;
        return;
    }
    model_->onAppear();
}

bool QuickShareQRHostingController::generateCode(const std::string& link, const std::string& caption) {
    // The logo, link and caption go to the generator on black. A failed generation clears the
    // picture and reports false to the model.
    const QImage logo = ImageResource::tinyIconForQR().image(QSize(kLogoSide, kLogoSide));
    const auto image = QRCodeGenerator(logo, link, false, caption, Qt::black).generate();
    view_->setCodeImage(image.value_or(QImage()));
    return image.has_value();
}

Result<std::string> QuickShareQRHostingController::saveCodeImage() {
    // The picture the view currently holds is saved; an error from the saver is passed on, and
    // otherwise its result is turned into a std::string.
    auto saved = ImageSaver().saveImage(view_->codeImage(), "Tickora QR Code");
    if (!saved.ok()) return saved.error();
    return saved->toStdString();
}

void QuickShareQRHostingController::endEditingEverywhere() {
    // When the focused widget is the URL field, clearing its focus also ends editing through the
    // FocusOut branch of eventFilter.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

std::shared_ptr<ViewController> QuickShareQRHostingController::makeSharePanel() {
    std::vector<ShareItem> items;
    // The shortLink target shares the short URL as text. Any other target writes the picture to a
    // temporary PNG, and if that write fails the panel opens with no items.
    if (model_->shareTarget == QuickShareQRViewModel::ShareTarget::shortLink) {
        items.push_back(ShareItem::textItem(model_->shortURL()));
    } else {
        // The name is fixed, so each share overwrites the temporary picture left by the one
        // before.
        const std::filesystem::path file = Paths::temporary() / "Tickora QR Code.png";
        if (view_->codeImage().save(QString::fromStdString(file.string()), "PNG"))
            items.push_back(ShareItem::fileItem(file));
    }
    // Weak references keep the panel's callbacks from holding the model or the panel's own
    // controller alive; shareFinished runs only if the model still exists.
    std::weak_ptr<QuickShareQRViewModel> model = model_;
    auto* panel = new ShareSheetView(SharePanelModel(std::move(items), std::nullopt, true),
                                     [model](const std::optional<std::string>&, bool, const std::optional<Error>&) {
                                         if (auto shown = model.lock()) shown->shareFinished();
                                     });
    auto controller = std::make_shared<HostingController>(panel);
    // adjustSize runs before sizeHint is read, so the sheet's preferred content size is its
    // laid-out size.
    panel->adjustSize();
    controller->setPreferredContentSize(panel->sizeHint());
    // No control to point at on a tablet: a small sheet in the middle.
    controller->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    std::weak_ptr<HostingController> weak = controller;
    // Close dismisses the panel's controller only while that controller is still alive.
    panel->setClose([weak] {
        if (auto shown = weak.lock()) shown->dismiss(true);
    });
    return controller;
}

void QuickShareQRHostingController::showFullScreen() {
    TapForFullScreenView* small = view_->codeView();
    // This runs after the tap has flipped the flag, so a tap that turned full screen off does
    // nothing here.
    if (!small->isFullscreen()) return;
    auto* large = new TapForFullScreenView;
    large->setImage(view_->codeImage());
    large->setFullscreen(true);
    // The large copy keeps the 200-pixel minimum but drops the fixed maximum and expands to fill
    // its page.
    large->setMinimumSize(TapForFullScreenView::kSide, TapForFullScreenView::kSide);
    large->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    large->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto page = std::make_shared<HostingController>(large);
    std::weak_ptr<HostingController> weakPage = page;
    QPointer<TapForFullScreenView> smallView = small;
    // Tapping the large picture first resets the small view's flag, so the next tap on it opens
    // full screen again. The QPointer skips this if the small view is gone. The page then leaves
    // the way it came: popped with the bar shown again, or dismissed.
    large->onTap = [weakPage, smallView] {
        if (smallView) smallView->setFullscreen(false);
        auto shown = weakPage.lock();
        if (!shown) return;
        if (auto* navigation = shown->navigationController()) {
            navigation->setNavigationBarHidden(false);
            navigation->popViewControllerAnimated(true);
        } else {
            shown->dismiss(true);
        }
    };
    // Set before leaving, so the viewWillAppear that comes with the return skips onAppear and
    // keeps the generated link and code.
    returningFromFullScreen_ = true;
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(page, true);
        // The bar is hidden after the push so the picture fills the page; the large view's tap
        // handler shows it again before popping.
        navigation->setNavigationBarHidden(true);
    } else {
        page->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
        present(page, true);
    }
}

std::shared_ptr<ViewController> QuickShareQRInterface::makeQuickShareQRView(std::function<void()> dismiss,
                                                                            const std::string& stringToEncode,
                                                                            const std::string& shortURL,
                                                                            bool allowGenerate,
                                                                            const std::string& messageText,
                                                                            const std::string& title) {
    auto model =
        std::make_shared<QuickShareQRViewModel>(stringToEncode, shortURL, allowGenerate, messageText, title);
    auto content = std::make_shared<QuickShareQRHostingController>(model);
    // The info button opens, through the coordinator, the help page stored under the QR screen's
    // key.
    auto info = BarButtonItem::withImage("info.circle", BarButtonItem::Style::Plain, [] {
        Coordinator::shared().openWebPageWithUrlString(HelpPages::urlString(QuickShareQRViewModel::kHelpPageKey));
    });
    info->setIdentifier("infoButton");
    NavigationModifier navigation{std::move(dismiss), info, model->navigationTitle()};
    // Without a dismiss action the controller is returned bare, with the title and info button on
    // its own navigation item. With one, the shared chrome wraps it and the result is a 540 by 760
    // form sheet.
    if (!navigation.dismiss) {
        // Embedded (pushed by the menu page): the title and info button on the host's own bar.
        if (navigation.title) content->setTitle(*navigation.title);
        content->navigationItem().setRightBarButtonItem(info);
        return content;
    }
    auto shown = navigation.body(content);
    shown->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    shown->setPreferredContentSize(QSize(540, 760));
    return shown;
}

}  // namespace tickora
