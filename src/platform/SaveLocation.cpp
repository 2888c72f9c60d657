/*
 * Turns the name of a file the application made into one a person would write, and picks the
 * folder a save dialog opens in. readableFileName percent-decodes the name, strips brace tags and
 * bracketed version marks, and tidies spaces and underscores; suggestedPath joins that name to
 * startingFolder. rememberChosen records the folder of each chosen file under gMutex.
 * startingFolder offers that folder until it stops being a directory, then the home folder, which
 * resetForTesting can override.
 */
#include "platform/SaveLocation.h"

#include <cstdlib>
#include <mutex>
#include <regex>

#include "platform/URLComponents.h"

namespace tickora::savelocation {

namespace fs = std::filesystem;

namespace {

std::mutex gMutex;
fs::path gLastFolder;
fs::path gHomeForTesting;

fs::path homeFolder() {
    {
        std::lock_guard lock(gMutex);
        if (!gHomeForTesting.empty()) return gHomeForTesting;
    }
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the process's current directory.
    return home && *home ? fs::path(home) : fs::current_path();
}

// Runs of spaces and underscores become one space, then spaces and hyphens are trimmed from both
// ends: "_ -My__Presets- " gives "My Presets". Text made only of those characters gives "".
std::string collapsed(std::string text) {
    text = std::regex_replace(text, std::regex("[ _]+"), " ");
    const auto first = text.find_first_not_of(" -");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" -");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string readableFileName(const std::string& fileName) {
    bool ok = false;
    std::string name = URLComponents::percentDecode(fileName, &ok);
    // A malformed escape such as a lone "%" leaves the name exactly as given rather than half
    // decoded.
    if (!ok) name = fileName;
    std::string extension;
    // The extension starts at the last dot ("a.tar.gz" keeps ".gz"); a leading dot, as in ".zef",
    // counts as part of the name.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        extension = name.substr(dot);
        name.erase(dot);
    }
    // Source tags in braces and version marks in brackets ("[v010]", "[v2.41.15]").
    name = std::regex_replace(name, std::regex("\\{[A-Za-z]*\\}"), " ");
    name = std::regex_replace(name, std::regex("\\[v[0-9.]*\\]"), " ");
    name = collapsed(name);
    if (name.empty()) name = "Tickora";
    return name + extension;
}

fs::path startingFolder() {
    fs::path last;
    {
        std::lock_guard lock(gMutex);
        last = gLastFolder;
    }
    std::error_code error;
    if (!last.empty() && fs::is_directory(last, error)) return last;
    return homeFolder();
}

fs::path suggestedPath(const fs::path& made) {
    return startingFolder() / readableFileName(made.filename().string());
}

fs::path withExtensionOf(const fs::path& chosen, const fs::path& made) {
    // "/tmp/list" with "x.zef" gives "/tmp/list.zef"; a path ending in a separator has no file
    // name and is returned unchanged.
    if (chosen.has_extension() || !made.has_extension() || !chosen.has_filename()) return chosen;
    fs::path named = chosen;
    named += made.extension();
    return named;
}

void rememberChosen(const fs::path& chosenFile) {
    // A bare file name leaves the remembered folder as it was.
    if (!chosenFile.has_parent_path()) return;
    std::lock_guard lock(gMutex);
    gLastFolder = chosenFile.parent_path();
}

void resetForTesting(const fs::path& home) {
    std::lock_guard lock(gMutex);
    gLastFolder.clear();
    gHomeForTesting = home;
}

}  // namespace tickora::savelocation
