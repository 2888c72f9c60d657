#include "practice/log/views/PracticeLogReportViewer.h"

#include <QBuffer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QVBoxLayout>

namespace tickora {

namespace {

thread_local int refusedResources = 0;

// A document that never reaches outside itself for images, style sheets or links.
class ResourceFreeDocument : public QTextDocument {
  public:
    using QTextDocument::QTextDocument;

  protected:
    QVariant loadResource(int, const QUrl&) override {
        ++refusedResources;
        return {};
    }
};

}  // namespace

PracticeLogReportViewer::PracticeLogReportViewer(std::filesystem::path file, std::function<void()> onClose)
    : file_(std::move(file)), onClose_(std::move(onClose)) {}

PracticeLogReportViewer::~PracticeLogReportViewer() = default;

int PracticeLogReportViewer::pageCount() const {
    return document_ ? document_->pageCount() : 0;
}

void PracticeLogReportViewer::loadView() {
    auto* root = new QWidget();
    root->setObjectName("practiceLogReportViewer");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(8, 4, 8, 4);
    close_ = new QPushButton("Close", root);
    close_->setObjectName("closeButton");
    QObject::connect(close_, &QPushButton::clicked, [this] {
        if (onClose_) onClose_();
    });
    bar->addWidget(close_);
    bar->addStretch(1);
    column->addLayout(bar);
    document_ = new QPdfDocument(root);
    document_->load(QString::fromStdString(file_.string()));
    pdfView_ = new QPdfView(root);
    pdfView_->setObjectName("pdfView");
    pdfView_->setDocument(document_);
    pdfView_->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    column->addWidget(pdfView_, 1);
    setView(root);
}

Result<Data> SafeHtmlPdfRenderer::pdfFromHtml(const std::string& html) {
    refusedResources = 0;
    // The document's layout starts timers: a worker thread that Qt did not start
    // gets an event dispatcher of its own from a (never run) event loop.
    { QEventLoop dispatcherForThisThread; }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return Error("PracticeLogReport", 2, "The PDF could not be written");
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(96);
        writer.setTitle("Practice Log");
        ResourceFreeDocument document;
        document.setUndoRedoEnabled(false);
        // The page first: the long table is laid out once, at its final width.
        document.setPageSize(QSizeF(writer.width(), writer.height()));
        document.setHtml(QString::fromStdString(html));
        document.print(&writer);
    }
    buffer.close();
    if (bytes.isEmpty()) return Error("PracticeLogReport", 2, "The PDF could not be written");
    return Data(bytes.begin(), bytes.end());
}

int SafeHtmlPdfRenderer::refusedResourceCount() {
    return refusedResources;
}

}  // namespace tickora
