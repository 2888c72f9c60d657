/*
 * Implements the backup name helpers with no shared state. Stamps are written and read with one
 * fixed pattern and locale. The contents tag is cut into pieces at underscores and read back as
 * counts. The device is found by counting "-_" dividers.
 */
#include "exchange/files/BackupFileName.h"

#include <cctype>
#include <charconv>
#include <regex>
#include <vector>

#include "platform/Locale.h"

namespace tickora {

namespace {

constexpr const char* kPosixLocale = "en_US_POSIX";

void removeAll(std::string& text, const std::string& what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// A piece that is not a whole decimal number counts 0.
std::int64_t countIn(const std::string& piece) {
    std::int64_t value = 0;
    // from_chars accepts a leading minus, so "-3" counts -3, while "8x" and "" count 0.
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    return error == std::errc() && end == piece.data() + piece.size() && !piece.empty() ? value : 0;
}

// Removes the prefix wherever it occurs, not only at the start.
std::string withoutPrefix(std::string piece, const std::string& prefix) {
    removeAll(piece, prefix);
    return piece;
}

}  // namespace

std::string BackupFileName::stringForDate(Date date) {
    return Locale::formatDate(date, kStampPattern, kPosixLocale);
}

std::string BackupFileName::displayStringForDate(Date date) {
    return Locale::formatDate(date, "E d MMM YYYY");
}

std::string BackupFileName::fileNameKeyStringForPresetCount(std::int64_t presets, std::int64_t playlists,
                                                            std::int64_t practiceEvents) {
    return "PR-" + std::to_string(presets) + "_PL-" + std::to_string(playlists) + "_PRA-" +
           std::to_string(practiceEvents);
}

std::optional<std::string> BackupFileName::systemDateStringFromFileName(const std::string& name) {
    // ASCII digits only: std::regex's \d follows the C locale.
    static const std::regex kStamp("[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}");
    std::smatch match;
    // Only the first stamp-shaped run of digits counts; a name with none yields nothing.
    if (!std::regex_search(name, match, kStamp)) return std::nullopt;
    return match.str();
}

std::optional<Date> BackupFileName::dateFromFileName(const std::string& name) {
    const auto stamp = systemDateStringFromFileName(name);
    if (!stamp) return std::nullopt;
    return Locale::parseDate(*stamp, kStampPattern, kPosixLocale);
}

std::string BackupFileName::descriptionOfBackupFromFileNameWithFileName(const std::string& name) {
    const auto start = name.find("PR-");
    // The tag runs from the first "PR-" to the end of the name, with "_PL-" and
    // "_PRA-" after it in that order.
    const auto pl = start == std::string::npos ? std::string::npos : name.find("_PL-", start + 3);
    const auto pra = pl == std::string::npos ? std::string::npos : name.find("_PRA-", pl + 4);
    // When "PR-" is missing the later searches are skipped too, so a name lacking any of the three
    // markers gets the fixed text.
    if (pra == std::string::npos) return kUnknownContents;

    // Splits the text from "PR-" on at underscores, dropping empty pieces, and reads the first
    // three by position. For "PR-120_PL-8_PRA-950-_Studio Desk-9F3C-_.zef" the pieces are
    // "PR-120", "PL-8", "PRA-950-", "Studio Desk-9F3C-" and ".zef".
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : name.substr(start)) {
        if (c != '_') {
            piece += c;
        } else if (!piece.empty()) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    auto pieceAt = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string(); };

    const std::int64_t presets = countIn(withoutPrefix(pieceAt(0), "PR-"));
    const std::int64_t playlists = countIn(withoutPrefix(pieceAt(1), "PL-"));
    // The third piece keeps the "-" of the divider after it ("PRA-950-"), so every "-" is removed
    // as well, leaving "950".
    const std::int64_t events = countIn(withoutPrefix(withoutPrefix(pieceAt(2), "PRA-"), "-"));
    return std::to_string(presets) + " Presets, " + std::to_string(playlists) + " Playlists, " +
           std::to_string(events) + " Practice Events";
}

std::optional<std::string> BackupFileName::getBackupDeviceFromFileName(const std::string& name) {
    const std::string divider = _div_();
    std::vector<std::string::size_type> dividers;
    for (auto at = name.find(divider); at != std::string::npos; at = name.find(divider, at + divider.size()))
        dividers.push_back(at);
    if (dividers.size() < 4) return std::nullopt;  // four parts or fewer
    // In the header's example the dividers follow "Tickora", the stamp, "950" and "9F3C", so the
    // device is "Studio Desk-9F3C". Any divider after the fourth is ignored.
    const auto begin = dividers[2] + divider.size();
    return name.substr(begin, dividers[3] - begin);
}

std::string BackupFileName::cleanedFileName(const std::string& name) {
    std::string cleaned = name;
    // ".zef" goes first so that removing the dots cannot leave "zef" behind. "a.b.zef" becomes
    // "ab" and then "ab.zef", where removing the dots first would give "abzef.zef".
    removeAll(cleaned, ".zef");
    removeAll(cleaned, ".");
    removeAll(cleaned, "/");
    return cleaned + ".zef";
}

}  // namespace tickora
