/*
 * Builds the widget side of a document preview that QuickLookPreviewModel drives through the
 * private Port overrides. make constructs the object under a shared_ptr before setUp runs, because
 * setUp puts weak_from_this into the controller's callbacks and the button, resize and file-watch
 * slots. Those slots reach the model or controller only while the preview still lives. An embedded
 * preview lays the controller's view over the host panel; a full-screen one places the buttons on
 * the controller's own view.
 */
#include "exchange/attachments/views/QuickLookPreview.h"

#include <QEvent>
#include <QPushButton>

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "ui/TKStyledCustomViews/TouchHelpers.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// Keeps the preview's view and buttons placed over the panel as it resizes.
class QuickLookHostResize : public QObject {
  public:
    // Parented to the watched widget, so it is destroyed along with it.
    QuickLookHostResize(QWidget* host, std::function<void()> relayout)
        : QObject(host), relayout_(std::move(relayout)) {
        host->installEventFilter(this);
    }

  protected:
    // Returns false so the watched widget still handles every event itself; only Resize and Show
    // cause a relayout.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) relayout_();
        return false;
    }

  private:
    std::function<void()> relayout_;
};

// A flat square button whose white symbol is inset 2 pixels on each side (a 40-pixel button gets a
// 36-pixel icon); a radius of size/2 makes the dark backing a circle.
QPushButton* symbolButton(QWidget* parent, const char* name, const char* symbol, int size) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setIcon(Image::systemName(symbol, Qt::white));
    button->setIconSize(QSize(size - 4, size - 4));
    button->setFixedSize(size, size);
    button->setCursor(Qt::PointingHandCursor);
    // A dark round backing keeps the white symbol visible over a white page.
    button->setStyleSheet(QString("QPushButton { background: rgba(0, 0, 0, 150); border-radius: %1px; }"
                                  "QPushButton:pressed { background: rgba(255, 255, 255, 90); }")
                              .arg(size / 2));
    return button;
}

}  // namespace

std::shared_ptr<QuickLookPreview> QuickLookPreview::make(std::optional<fs::path> fileURL,
                                                         std::weak_ptr<ViewController> vc, QWidget* host,
                                                         std::function<void()> closeHandler, bool fullScreen,
                                                         std::function<void()> onKeyCommandsRequested) {
    // The constructor is private, and weak_from_this is empty until a shared_ptr owns the object,
    // so setUp runs only after that.
    std::shared_ptr<QuickLookPreview> preview(new QuickLookPreview);
    preview->setUp(std::move(fileURL), std::move(vc), host, std::move(closeHandler), fullScreen,
                   std::move(onKeyCommandsRequested));
    return preview;
}

std::shared_ptr<QuickLookPreview> QuickLookPreview::make(const fs::path& fileURL,
                                                         const std::shared_ptr<ViewController>& vc,
                                                         std::function<void()> closeHandler, bool fullScreen,
                                                         std::function<void()> onKeyCommandsRequested) {
    // A null vc gives a null host, which matters only when embedded: setUp then stops before
    // making any buttons.
    return make(std::optional<fs::path>(fileURL), vc, vc ? vc->view() : nullptr, std::move(closeHandler),
                fullScreen, std::move(onKeyCommandsRequested));
}

void QuickLookPreview::setUp(std::optional<fs::path> fileURL, std::weak_ptr<ViewController> vc, QWidget* host,
                             std::function<void()> closeHandler, bool fullScreen,
                             std::function<void()> onKeyCommandsRequested) {
    // The model calls back through this Port into the overrides reloadData, setReloadButtonHidden,
    // presentFullScreen and hideEmbeddedViewer.
    QuickLookPreviewModel::Port& port = *this;
    model_ = std::make_unique<QuickLookPreviewModel>(port, std::move(fileURL), std::move(closeHandler), fullScreen);
    previewController_ = std::make_shared<CustomQuickLookPreviewController>();
    previewController_->onKeyCommandsRequested = std::move(onKeyCommandsRequested);
    vc_ = std::move(vc);
    host_ = host;

    std::weak_ptr<QuickLookPreview> self = weak_from_this();
    // Once the preview is gone, the controller gets an empty path for its item.
    previewController_->previewItem = [self] {
        auto preview = self.lock();
        return preview ? preview->model_->previewItem() : fs::path();
    };

    // With no parent for the buttons, setUp makes no buttons, watches or first load; only the
    // model and controller exist.
    QWidget* buttonsParent = fullScreen ? previewController_->view() : host;
    if (!buttonsParent) return;
    closeButton_ = new CloseButtonX(Qt::black, Qt::white, buttonsParent);
    closeButton_->setObjectName("quickLookCloseButton");
    closeButton_->setFixedSize(30, 30);
    closeButton_->whenButtonIsClickedWithAction([self] {
        auto preview = self.lock();
        if (!preview) return;
        // In full screen, closing dismisses the controller, and its didDismiss (set below) runs
        // the close handler; when embedded, the close handler runs directly.
        if (preview->model_->fullScreenMode())
            preview->previewController_->dismiss(true);
        else
            preview->performCloseHandler();
    });
    refreshButton_ = symbolButton(buttonsParent, "quickLookReloadButton", "arrow.clockwise.circle", kReloadButtonWidth);
    refreshButton_->hide();
    QObject::connect(refreshButton_, &QPushButton::clicked, refreshButton_, [self] {
        if (auto preview = self.lock()) preview->previewController_->reloadData();
    });
    fullScreenButton_ = symbolButton(buttonsParent, "quickLookPencilButton", "pencil", kFullScreenButtonSize);
    QObject::connect(fullScreenButton_, &QPushButton::clicked, fullScreenButton_, [self] {
        if (auto preview = self.lock()) preview->openInDefaultApplication();
    });

    // Embedded: the controller's view moves into the host and is laid out as the host resizes.
    // Full screen: closing goes through didDismiss, and the layout follows the controller's view.
    if (!fullScreen) {
        QWidget* view = previewController_->view();
        view->setParent(host);
        view->show();
        resizeWatch_ = new QuickLookHostResize(host, [self] {
            if (auto preview = self.lock()) preview->layoutButtons();
        });
    } else {
        previewController_->didDismiss = [self] {
            if (auto preview = self.lock()) preview->performCloseHandler();
        };
        resizeWatch_ = new QuickLookHostResize(previewController_->view(), [self] {
            if (auto preview = self.lock()) preview->layoutButtons();
        });
    }
    // Children added to a panel already on screen show only when told to.
    closeButton_->show();
    fullScreenButton_->show();
    layoutButtons();
    if (fullScreen)
        model_->showFile(model_->fileURL());
    else
        previewController_->reloadData();  // its first showing asks for the item
}

QuickLookPreview::~QuickLookPreview() {
    // These are QPointers, so a button already destroyed with its parent reads null and is
    // skipped.
    for (QWidget* widget : {static_cast<QWidget*>(closeButton_.data()), static_cast<QWidget*>(refreshButton_.data()),
                            static_cast<QWidget*>(fullScreenButton_.data())})
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
    if (resizeWatch_) resizeWatch_->deleteLater();
    if (fileWatch_) fileWatch_->deleteLater();
    // The controller is shared and presentFullScreen hands it to the view controller, so it can
    // outlive this object; clearing its callbacks keeps it from calling into a dead preview.
    if (previewController_) {
        previewController_->didDismiss = nullptr;
        previewController_->previewItem = nullptr;
        previewController_->onKeyCommandsRequested = nullptr;
        // The viewer's widget goes with the next turn of the event loop, never
        // inside the click that closed it.
        if (!model_->fullScreenMode() && previewController_->isViewLoaded()) {
            // Unparented so the host cannot delete it, and released by the controller, before it
            // is deleted later.
            QWidget* view = previewController_->view();
            view->hide();
            view->setParent(nullptr);
            previewController_->setView(nullptr);
            view->deleteLater();
        }
    }
}

void QuickLookPreview::layoutButtons() {
    const bool fullScreen = model_->fullScreenMode();
    QWidget* area = fullScreen ? previewController_->view() : host_.data();
    if (!area) return;
    // The viewer fills the host and is raised first, so the buttons raised after it stay on top.
    if (!fullScreen && previewController_->isViewLoaded()) {
        previewController_->view()->setGeometry(area->rect());
        previewController_->view()->raise();
    }
    // On a 400×300 area the inner rect spans x 8..391, so the 30-pixel close button goes to x =
    // 391-30+1-16 = 346 and ends 16 pixels short of the margin.
    const QRect inner = area->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (closeButton_) {
        // Clear of the PDF view's scroll bar along the right edge.
        closeButton_->move(inner.right() - closeButton_->width() + 1 - kScrollBarRoom, inner.top());
        closeButton_->raise();
    }
    if (refreshButton_) {
        // Centred on the whole area, not the inner rect: on 400×300 the 30-pixel button sits at
        // (185, 135).
        refreshButton_->move(area->width() / 2 - kReloadButtonWidth / 2, area->height() / 2 - kReloadButtonWidth / 2);
        refreshButton_->raise();
    }
    if (fullScreenButton_) {
        // The inner centre x of 8..391 is 199, because QRect rounds down, so 199-20+1 = 180 places
        // the 40-pixel button at 180..219.
        fullScreenButton_->move(inner.center().x() - kFullScreenButtonSize / 2 + 1, inner.top());
        fullScreenButton_->raise();
    }
}

void QuickLookPreview::showFile(const fs::path& fileURL) {
    model_->showFile(fileURL);
}

void QuickLookPreview::showFileNamed(const std::string& linkedDoc) {
    model_->showFileNamed(linkedDoc);
}

void QuickLookPreview::reloadData() {
    previewController_->reloadData();
}

// It is raised when shown so that it lies above the viewer laid out earlier.
void QuickLookPreview::setReloadButtonHidden(bool hidden) {
    if (!refreshButton_) return;
    refreshButton_->setHidden(hidden);
    if (!hidden) refreshButton_->raise();
}

// This does nothing once the calling view controller is gone.
void QuickLookPreview::presentFullScreen() {
    auto vc = vc_.lock();
    if (!vc) return;
    previewController_->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    vc->present(previewController_, true);
}

// isViewLoaded is checked so that view() is only called on a view that exists.
void QuickLookPreview::hideEmbeddedViewer() {
    if (previewController_->isViewLoaded()) previewController_->view()->hide();
}

void QuickLookPreview::openInDefaultApplication() {
    const fs::path file = model_->fileURL();
    std::error_code ec;
    // Only a regular file that the desktop agreed to open is watched.
    if (!fs::is_regular_file(file, ec) || !Application::openLocalItem(file)) return;
    watch(file);
}

void QuickLookPreview::watch(const fs::path& file) {
    // One watcher serves the whole preview. It has no QObject parent and is deleted later by the
    // destructor.
    if (!fileWatch_) {
        fileWatch_ = new QFileSystemWatcher;
        std::weak_ptr<QuickLookPreview> self = weak_from_this();
        QObject::connect(fileWatch_, &QFileSystemWatcher::fileChanged, fileWatch_, [self](const QString& path) {
            auto preview = self.lock();
            if (!preview) return;
            // Editors often save by replacing the file, which ends the watch.
            if (!preview->fileWatch_->files().contains(path)) preview->fileWatch_->addPath(path);
            // On every change the controller refreshes its current item, so edits made in the
            // other application appear.
            preview->previewController_->refreshCurrentPreviewItem();
        });
    }
    const QString path = QString::fromStdString(file.string());
    // A path that is already watched is not added again when the file is opened twice.
    if (!fileWatch_->files().contains(path)) fileWatch_->addPath(path);
}

void QuickLookPreview::performCloseHandler() {
    model_->performCloseHandler();
}

}  // namespace tickora
