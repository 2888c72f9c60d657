/*
 * Turns clipboard text into a chart link for the sheet-music reader. The text is trimmed first. A
 * text that starts with the scheme is kept whole, and the value of its path query item, minus any
 * extension, becomes the title. Any other text must be a bare name with no ":" or "/" and either
 * no extension or a pdf one. That name, with ".pdf" added, is percent-encoded after the link
 * prefix. The helpers work on file-name strings only.
 */
#include "exchange/attachments/ForScoreChartLink.h"

#include <algorithm>
#include <cctype>

#include "platform/URLComponents.h"

namespace tickora {

namespace {

// Strips ASCII whitespace from both ends, so "\nMy Chart.pdf\t" gives "My Chart.pdf". An all-blank
// text gives an empty string, which the caller refuses.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The extension of the name's last component, as a file name has it (a
// leading dot does not start one).
std::string pathExtension(const std::string& name) {
    // Only the last component counts, so "a/b.PDF" gives "PDF" and ".pdf" alone gives nothing.
    const auto slash = name.find_last_of('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto dot = last.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return {};
    return last.substr(dot + 1);
}

// Drops the extension and its dot ("My Chart.pdf" gives "My Chart"); a name without one comes back
// unchanged.
std::string withoutPathExtension(const std::string& name) {
    const std::string extension = pathExtension(name);
    return extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
}

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<ForScoreChartLink> ForScoreChartLink::fromClipboardText(const std::optional<std::string>& text) {
    // The size limit applies to the untrimmed text, padding included.
    if (!text || text->size() > kMaximumTextBytes) return std::nullopt;
    const std::string chart = trimmed(*text);
    if (chart.empty()) return std::nullopt;

    if (chart.rfind(kScheme, 0) == 0) {
        ForScoreChartLink found{chart, std::nullopt};
        if (const auto parts = URLComponents::parse(chart))
            if (const auto path = parts->value(kPathItem); path && !path->empty())
                found.title = withoutPathExtension(*path);
        return found;
    }
    // Other URLs and paths are not chart names.
    if (chart.find(':') != std::string::npos || chart.find('/') != std::string::npos) return std::nullopt;
    const std::string extension = lowercased(pathExtension(chart));
    if (!extension.empty() && extension != "pdf") return std::nullopt;
    const std::string name = withoutPathExtension(chart);
    // The extension is always written as lower-case ".pdf", so "a.PDF" gives link "...path=a.pdf"
    // and title "a"; the title stays unencoded.
    return ForScoreChartLink{kLinkPrefix + URLComponents::percentEncode(name + ".pdf"), name};
}

}  // namespace tickora
