// HTML turned into a PDF file in the temporary folder ("practiceLog" becomes
// "practiceLog.pdf"), on pages of 595.22 × 841.85 points with 36-point margins,
// by the program's one HTML-to-PDF step (SafeHtmlPdfRenderer), which loads no
// resource the HTML names. The HTML itself can also be saved and offered at
// once in the share panel.
//
// The file name is one path component: a "/" or ":" in it is dropped, so a name
// never reaches a folder of its own or outside the temporary folder. The work
// runs on a worker; the completion comes back on the main queue.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/Error.h"
#include "platform/ui/SafeHtmlPdfRenderer.h"

namespace tickora {

class ViewController;

class HtmlPdfConverter {
  public:
    static constexpr const char* kErrorDomain = "HtmlPdfConverter";
    static constexpr const char* kDefaultFileName = "document";

    using Completion =
        std::function<void(const std::optional<std::string>& path, const std::optional<Error>& error)>;

    HtmlPdfConverter() = default;

    static PdfPageSettings pageSettings();
    // The file in the temporary folder for a name and an extension (".pdf").
    static std::filesystem::path destinationFor(const std::string& fileName, const std::string& extension);

    // Renders and writes "<fileName>.pdf" at once, on the calling thread: the
    // step both the asynchronous conversion and the practice log's report take.
    static Result<std::filesystem::path> writePdf(const std::string& html, const std::string& fileName);

    void convertHtmlPdf(const std::string& html, const std::string& fileName, Completion completion) const;
    void convertHtmlToPdf(const std::string& html, const std::string& fileName, Completion completion) const {
        convertHtmlPdf(html, fileName, std::move(completion));
    }
    // Writes "<name>.html" and offers it in the share panel; a failed write is only logged.
    void saveHtmlAndPresentShareSheet(const std::string& html, const std::string& fileName,
                                      ViewController* from) const;

    // The practice log's report renders through this converter's pages.
    static void installPracticeLogRenderer();
};

}  // namespace tickora
