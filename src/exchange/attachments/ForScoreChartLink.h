// A sheet-music reader's chart link taken from the clipboard: either a
// "forscore://" link as it is, or a bare chart name (no ":" or "/", no
// extension or ".pdf") made into "forscore://open?path=" + the name + ".pdf".
// The name is percent-encoded in the link, so "My Chart" opens as
// "forscore://open?path=My%20Chart.pdf"; the title keeps it as typed.
#pragma once

#include <optional>
#include <string>

namespace tickora {

struct ForScoreChartLink {
    static constexpr const char* kLinkPrefix = "forscore://open?path=";
    static constexpr const char* kScheme = "forscore://";
    static constexpr const char* kPathItem = "path";
    // Longer clipboard texts are no chart name or link.
    static constexpr std::size_t kMaximumTextBytes = 4096;

    std::string link;
    std::optional<std::string> title;

    // None for an empty or unsuitable text.
    static std::optional<ForScoreChartLink> fromClipboardText(const std::optional<std::string>& text);
};

}  // namespace tickora
