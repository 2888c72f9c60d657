/*
 * Turns HTML into files in the temporary folder. writePdf renders HTML to a PDF with fixed page
 * settings and writes it atomically. convertHtmlPdf runs writePdf on a background queue and
 * reports the result on the main queue. saveHtmlAndPresentShareSheet writes the HTML itself and
 * opens the share panel. Both kinds of file get their names from destinationFor, and
 * installPracticeLogRenderer gives writePdf to the practice log's services.
 */
#include "backup/views/HtmlPdfConverter.h"

#include "backup/views/ShareSheetView.h"
#include "exchange/files/FileManagerHelpers.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"
#include "platform/ui/ViewController.h"
#include "practice/log/PracticeLogServices.h"

namespace tickora {

PdfPageSettings HtmlPdfConverter::pageSettings() {
    // Page size in points, close to A4, with 36-point (half-inch) margins on every side.
    return PdfPageSettings{QSizeF(595.22, 841.85), QMarginsF(36, 36, 36, 36), {}};
}

std::filesystem::path HtmlPdfConverter::destinationFor(const std::string& fileName,
                                                       const std::string& extension) {
    std::string name = FileManagerHelpers::sanitizedFileName(fileName);
    // Falls back to kDefaultFileName when sanitizing leaves nothing, or leaves a name that would
    // mean the folder itself or its parent.
    if (name.empty() || name == "." || name == "..") name = kDefaultFileName;
    // Room for the extension within one component's length.
    if (name.size() + extension.size() > FileManagerHelpers::kMaxNameBytes)
        name.resize(FileManagerHelpers::kMaxNameBytes - extension.size());
    // Callers treat an empty path from here as having no usable name.
    return Paths::safeChild(Paths::temporary(), name + extension);
}

Result<std::filesystem::path> HtmlPdfConverter::writePdf(const std::string& html, const std::string& fileName) {
    const std::filesystem::path destination = destinationFor(fileName, ".pdf");
    // Each step runs only if the previous one succeeded. The first failure becomes the error,
    // which is logged and returned in place of the path. Mode 0600 limits the file to its owner.
    std::optional<Error> error;
    if (destination.empty()) {
        error = Error(kErrorDomain, 1, "\"" + fileName + "\" cannot name a file.");
    } else if (auto pdf = SafeHtmlPdfRenderer::pdfFromHtml(html, pageSettings()); !pdf) {
        error = pdf.error();
    } else if (pdf.value().empty()) {
        error = Error(kErrorDomain, 2, "The PDF is empty");
    } else if (const Status written = AtomicFile::write(destination, pdf.value(), 0600); !written) {
        error = written.error();
    }
    if (!error) return destination;
    devlog("Failed to create PDF: %s", error->localizedDescription.c_str());
    return *error;
}

void HtmlPdfConverter::convertHtmlPdf(const std::string& html, const std::string& fileName,
                                      Completion completion) const {
    // html and fileName are copied into the task. The result moves to the main queue, and the
    // completion gets either the path string or the error, never both.
    DispatchQueue::global().async([html, fileName, completion = std::move(completion)] {
        auto written = writePdf(html, fileName);
        DispatchQueue::main().async([completion, written = std::move(written)] {
            // Without a completion the file is still written; only the report is skipped.
            if (!completion) return;
            if (!written)
                completion(std::nullopt, written.error());
            else
                completion(written.value().string(), std::nullopt);
        });
    });
}

void HtmlPdfConverter::saveHtmlAndPresentShareSheet(const std::string& html, const std::string& fileName,
                                                    ViewController* from) const {
    const std::filesystem::path destination = destinationFor(fileName, ".html");
    const Status written = destination.empty()
                               ? Status(Error(kErrorDomain, 1, "No file name"))
                               : AtomicFile::write(destination, Data(html.begin(), html.end()), 0600);
    // A failure is only logged: no share panel appears and the caller is not told.
    if (!written) {
        devlog("Failed to save HTML: %s", written.error().localizedDescription.c_str());
        return;
    }
    // The anchor is the presenting controller's view and its full rect, or none at all when there
    // is no controller.
    QWidget* anchor = from ? from->view() : nullptr;
    ShareController::present({ShareItem::fileItem(destination)}, from, std::nullopt, anchor,
                             anchor ? std::optional<QRect>(anchor->rect()) : std::nullopt, nullptr, false);
}

void HtmlPdfConverter::installPracticeLogRenderer() {
    // Reads the installed services, swaps in writePdf and reinstalls them, so any other services
    // already set stay as they were.
    PracticeLogServices services = PracticeLogServices::installed();
    services.pdfFromHtml = &HtmlPdfConverter::writePdf;
    PracticeLogServices::install(std::move(services));
}

}  // namespace tickora
