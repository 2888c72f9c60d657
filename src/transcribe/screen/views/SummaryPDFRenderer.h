// Writes a view as a one-page PDF: 600 points wide, as tall as the view plus
// 50 points above and below, the view drawn 50 points in from the top left.
// The document is written under a new name and then renamed over the target,
// so a reader never sees half a file; an earlier document at the target is
// removed first, so a failure never leaves an older summary (perhaps another
// song's) to be shown in its place.
#pragma once

#include <QWidget>

#include <filesystem>
#include <string>

#include "platform/Error.h"

namespace tickora {

class SummaryPDFRenderer {
  public:
    static constexpr double kPageWidth = 600;
    static constexpr double kMargin = 50;
    static constexpr const char* kFileName = "summary.pdf";
    static constexpr const char* kErrorDomain = "SummaryPDF";

    // Lays `content` out at the page's inner width and writes it to `target`.
    static Result<std::string> render(QWidget& content, const std::filesystem::path& target);
    // The target in the program's private temporary folder.
    static std::filesystem::path defaultTarget();
};

}  // namespace tickora
