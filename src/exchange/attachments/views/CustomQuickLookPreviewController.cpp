/*
 * Shows one attachment file in a stacked widget of three kinds of page: a picture page, a page
 * with the file name and Open, and a PDF page that is added only when the media module provides
 * one. showDocument picks the page from the file's content type. It falls back to the name page
 * when a PDF or picture cannot be read, and it records both the kind shown and the file.
 * reloadData asks previewItem for the path, while refreshCurrentPreviewItem reuses shownFile_. The
 * shared alive_ flag lets queued and connected callbacks check that the controller still exists
 * before they touch it.
 */
#include "exchange/attachments/views/CustomQuickLookPreviewController.h"

#include <QApplication>
#include <QLabel>
#include <QMimeDatabase>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "exchange/attachments/views/PickedQImage.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/mediawidgets/MediaWidgetsModule.h"
#include "platform/ui/Application.h"

namespace tickora {

namespace {

// A picture drawn as large as fits, centred, on black.
class AttachmentImagePage : public QWidget {
  public:
    explicit AttachmentImagePage(QWidget* parent) : QWidget(parent) {}
    void setImage(QImage image) {
        image_ = std::move(image);
        update();
    }
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (image_.isNull()) return;
        // KeepAspectRatio gives the largest size that fits inside the widget: a 400×200 image in a
        // 300×300 widget becomes 300×150, placed at y = (300−150)/2 = 75.
        const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_);
    }

  private:
    QImage image_;
};

}  // namespace

CustomQuickLookPreviewController::~CustomQuickLookPreviewController() {
    // The PDF view renders on a thread of its own: let go of the document now,
    // even when the view itself goes later.
    if (pdfView_) pdf_->close();
}

void CustomQuickLookPreviewController::loadView() {
    auto* view = new QWidget;
    view->setObjectName("quickLookPreview");
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::black);
    view->setPalette(palette);
    stack_ = new QStackedWidget(view);

    imagePage_ = new AttachmentImagePage(stack_);
    imagePage_->setObjectName("quickLookImage");
    stack_->addWidget(imagePage_);

    // This is the fallback page. showDocument selects it through otherName_'s parent, so the label
    // must stay a direct child of this widget.
    auto* other = new QWidget(stack_);
    auto* otherLayout = new QVBoxLayout(other);
    otherName_ = new QLabel(other);
    otherName_->setObjectName("quickLookFileName");
    otherName_->setAlignment(Qt::AlignCenter);
    otherName_->setWordWrap(true);
    QPalette light = otherName_->palette();
    light.setColor(QPalette::WindowText, Qt::white);
    otherName_->setPalette(light);
    openButton_ = new QPushButton("Open", other);
    openButton_->setObjectName("quickLookOpenButton");
    otherLayout->addStretch();
    otherLayout->addWidget(otherName_);
    otherLayout->addWidget(openButton_, 0, Qt::AlignHCenter);
    otherLayout->addStretch();
    stack_->addWidget(other);
    // shownFile_ is read when the button is clicked, so Open acts on the file shown last, not on
    // the file at connect time.
    QObject::connect(openButton_, &QPushButton::clicked, openButton_,
                     [this] { Application::openLocalItem(shownFile_); });

    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    setView(view);

    // Focus taken anywhere in the viewer asks for the key commands.
    std::weak_ptr<bool> alive = alive_;
    // The view is the connection's context, so the connection ends with the view, and alive covers
    // a controller that goes first. focusChanged fires for every focus move in the application, so
    // only moves into this view or its descendants lead anywhere.
    QObject::connect(qApp, &QApplication::focusChanged, view, [this, alive, view](QWidget*, QWidget* now) {
        if (alive.lock() && now && (now == view || view->isAncestorOf(now))) keyCommands();
    });
}

void CustomQuickLookPreviewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    // Copying the handler first keeps it alive even if it reassigns didDismiss while it runs.
    if (auto dismissed = didDismiss) dismissed();
}

// Each call queues its own delayed callback, so three focus moves within 0.2 s lead to three calls
// of onKeyCommandsRequested.
std::vector<std::string> CustomQuickLookPreviewController::keyCommands() {
    if (onKeyCommandsRequested) {
        std::weak_ptr<bool> alive = alive_;
        DispatchQueue::main().asyncAfter(kKeyCommandsDelay, [this, alive] {
            if (alive.lock() && onKeyCommandsRequested) onKeyCommandsRequested();
        });
    }
    return {};
}

void CustomQuickLookPreviewController::reloadData() {
    // Without a data source, reloadData leaves the current page as it is.
    if (previewItem) showDocument(previewItem());
}

void CustomQuickLookPreviewController::refreshCurrentPreviewItem() {
    showDocument(shownFile_);
}

int CustomQuickLookPreviewController::pdfPageCount() const {
    // This is 0 until a PDF view exists. After that it reports the view's loaded document, even
    // while a picture or name page is in front.
    return pdfView_ ? pdf_->pageCount() : 0;
}

void CustomQuickLookPreviewController::showDocument(const std::filesystem::path& file) {
    // Calling this makes stack_ and the pages exist when a file is shown before the view has
    // appeared.
    loadViewIfNeeded();
    // The file is recorded before its kind is known, so Open and refresh use it even when it falls
    // back to the name page.
    shownFile_ = file;
    const QString path = QString::fromStdString(file.string());
    // The kind comes from the bytes, not from the name.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    if (type.inherits("application/pdf")) {
        // The PDF view is built once and kept, and every later PDF reuses it.
        if (!pdfView_) {
            // Without the media module the file shows by its name, as any other.
            if (const auto module = MediaWidgetsModule::load(); module.ok()) {
                pdf_ = module.value()->makePdfPagesView(stack_);
                pdfView_ = pdf_->widget();
                pdfView_->setObjectName("quickLookPdfView");
                pdf_->setFit(PdfPagesView::Fit::toWidth);
                stack_->addWidget(pdfView_);
            }
        }
        if (pdfView_ && pdf_->load(file.string())) {
            stack_->setCurrentWidget(pdfView_);
            shown_ = Shown::pdf;
            return;
        }
        // This line is reached when the module is missing or the file fails to load, and the name
        // page below is shown instead.
        DevLog::write("QL: could not read PDF " + file.filename().string());
    } else if (type.name().startsWith("image/")) {
        // A null result from readLimited falls through to the name page.
        QImage image = PickedQImage::readLimited(path);
        if (!image.isNull()) {
            // loadView created imagePage_ as an AttachmentImagePage, which is what this downcast
            // relies on.
            static_cast<AttachmentImagePage*>(imagePage_.data())->setImage(std::move(image));
            stack_->setCurrentWidget(imagePage_);
            shown_ = Shown::image;
            return;
        }
    }
    otherName_->setText(QString::fromStdString(file.filename().string()));
    stack_->setCurrentWidget(otherName_->parentWidget());
    shown_ = Shown::other;
}

}  // namespace tickora
