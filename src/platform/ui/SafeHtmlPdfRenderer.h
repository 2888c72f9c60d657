// HTML laid out with QTextDocument and printed to PDF: the program's one
// HTML-to-PDF step (the practice-log report, the HTML-to-PDF converter).
//
// The HTML may carry texts from library files, so the document loads no
// resource at all: an image or style sheet named by a file or network address
// stays empty and nothing is read.
#pragma once

#include <QMarginsF>
#include <QSizeF>

#include <string>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

struct PdfPageSettings {
    // Portrait; sizes in PostScript points.
    QSizeF paperSize{595.22, 841.85};
    QMarginsF margins{36, 36, 36, 36};
    std::string title;
};

class SafeHtmlPdfRenderer {
  public:
    static constexpr const char* kErrorDomain = "HtmlPdfRenderer";

    // The PDF bytes of `html`; any thread.
    static Result<Data> pdfFromHtml(const std::string& html, const PdfPageSettings& settings = {});
    // How many resources the last document on this thread asked for (tests).
    static int refusedResourceCount();
};

}  // namespace tickora
