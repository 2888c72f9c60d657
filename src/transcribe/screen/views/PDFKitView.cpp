#include "transcribe/screen/views/PDFKitView.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

#include "exchange/attachments/FilePicker.h"
#include "platform/DevLog.h"

namespace tickora {

PDFKitView::PDFKitView(std::optional<std::filesystem::path> url, QWidget* parent) : QWidget(parent) {
    setObjectName("pdfKitView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    document_ = new QPdfDocument(this);
    pdfView_ = new QPdfView(this);
    pdfView_->setObjectName("summaryPdfView");
    pdfView_->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView_->setZoomMode(QPdfView::ZoomMode::FitInView);
    pdfView_->setDocument(document_);
    layout->addWidget(pdfView_);
    updateDocument(std::move(url));
}

void PDFKitView::updateDocument(std::optional<std::filesystem::path> url) {
    DevLog::write("CREATING SUMMARY PDF!");
    showsFallback_ = false;
    if (url && load(*url)) return;
    if (url) DevLog::write("!! can't read summary PDF " + url->string());
    showsFallback_ = true;
    const auto fallback = FilePicker::resourceURL(kFallbackName, "pdf");
    if (!fallback.empty() && load(fallback)) return;
    DevLog::write("!! no fallback summary PDF");
    document_->close();
    shownFile_.clear();
}

bool PDFKitView::load(const std::filesystem::path& file) {
    if (document_->load(QString::fromStdString(file.string())) != QPdfDocument::Error::None ||
        document_->pageCount() < 1) {
        return false;
    }
    shownFile_ = file;
    // Fit the first page in view again for the new document.
    pdfView_->setZoomMode(QPdfView::ZoomMode::FitInView);
    return true;
}

}  // namespace tickora
