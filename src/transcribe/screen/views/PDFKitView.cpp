/*
 * Shows a summary PDF through the media-widgets module, or a centred message with the module's
 * error when the module fails to load. updateDocument tries the given file first, then the bundled
 * fallback, and closes the pages view if neither loads. shownFile_ and showsFallback_ record which
 * of these happened.
 */
#include "transcribe/screen/views/PDFKitView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "exchange/attachments/FilePicker.h"
#include "platform/DevLog.h"
#include "platform/mediawidgets/MediaWidgetsModule.h"

namespace tickora {

PDFKitView::PDFKitView(std::optional<std::filesystem::path> url, QWidget* parent) : QWidget(parent) {
    setObjectName("pdfKitView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto module = MediaWidgetsModule::load();
    if (!module.ok()) {
        unavailable_ = new QLabel(QString::fromStdString(module.error().localizedDescription), this);
        unavailable_->setObjectName("summaryPdfUnavailable");
        unavailable_->setWordWrap(true);
        unavailable_->setAlignment(Qt::AlignCenter);
        layout->addWidget(unavailable_);
        // On failure the view shows only the message, and pages_ is never created.
        return;
    }
    pages_ = module.value()->makePdfPagesView(this);
    pagesWidget_ = pages_->widget();
    pagesWidget_->setObjectName("summaryPdfView");
    pages_->setFit(PdfPagesView::Fit::inView);
    layout->addWidget(pagesWidget_);
    updateDocument(std::move(url));
}

void PDFKitView::updateDocument(std::optional<std::filesystem::path> url) {
    if (!pages()) return;
    DevLog::write("CREATING SUMMARY PDF!");
    // The flag is reset first, so loading the given file clears a fallback shown earlier.
    showsFallback_ = false;
    if (url && load(*url)) return;
    if (url) DevLog::write("!! can't read summary PDF " + url->string());
    showsFallback_ = true;
    const auto fallback = FilePicker::resourceURL(kFallbackName, "pdf");
    // An empty resource path is not tried.
    if (!fallback.empty() && load(fallback)) return;
    DevLog::write("!! no fallback summary PDF");
    pages_->close();
    // With nothing loaded, shownFile_ is cleared while showsFallback_ stays true.
    shownFile_.clear();
}

bool PDFKitView::load(const std::filesystem::path& file) {
    // The pages view fits the new document's first page in view again.
    if (!pages_->load(file.string())) return false;
    // shownFile_ changes only when the load succeeds.
    shownFile_ = file;
    return true;
}

}  // namespace tickora
