/*
 * Resolves the application's folders from the XDG variables and HOME, creating most of them on
 * demand. A mutex-guarded test root redirects root, the folders under it, configuration and music.
 * safeChild checks that a single name stays inside a folder, and TemporaryDirectory owns an
 * mkdtemp folder that it deletes when destroyed.
 */
#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace tickora {

namespace fs = std::filesystem;

namespace {

std::mutex gPathsMutex;
fs::path gRootOverride;

fs::path homeFolder() {
    const char* home = std::getenv("HOME");
    // HOME unset or empty falls back to the system temporary directory.
    return home && *home ? fs::path(home) : fs::temp_directory_path();
}

// The default rights are 0755, owner full and others read and search.
fs::path ensure(const fs::path& p, fs::perms perms = fs::perms::owner_all | fs::perms::group_read |
                                                     fs::perms::group_exec | fs::perms::others_read |
                                                     fs::perms::others_exec) {
    std::error_code ec;
    // Rights are set only when the folder is created, so an existing folder keeps its own. Errors
    // are ignored, so the path is answered even when it could not be made.
    if (!fs::exists(p, ec)) {
        fs::create_directories(p, ec);
        fs::permissions(p, perms, ec);
    }
    return p;
}

}  // namespace

fs::path Paths::root() {
    {
        std::lock_guard lock(gPathsMutex);
        if (!gRootOverride.empty()) return ensure(gRootOverride);
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base = xdg && *xdg ? fs::path(xdg) : homeFolder() / ".local" / "share";
    return ensure(base / "tickora");
}

fs::path Paths::documents() {
    return ensure(root() / "Documents");
}
fs::path Paths::applicationSupport() {
    return ensure(root() / "Application Support");
}
fs::path Paths::cloudDrive() {
    return ensure(root() / "CloudDrive");
}

fs::path Paths::temporary() {
    fs::path p = root() / "tmp";
    ensure(p, fs::perms::owner_all);
    // The folder may predate us with looser rights; temporary files must stay
    // private. A link in its place is left as it is, never followed to change
    // the rights of what it points at.
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) fs::permissions(p, fs::perms::owner_all, ec);
    return p;
}

fs::path Paths::configuration() {
    {
        std::lock_guard lock(gPathsMutex);
        // Under a test root, configuration becomes <root>/config with mode 0700.
        if (!gRootOverride.empty()) return ensure(gRootOverride / "config", fs::perms::owner_all);
    }
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path base = xdg && *xdg ? fs::path(xdg) : homeFolder() / ".config";
    return ensure(base / "tickora", fs::perms::owner_all);
}

fs::path Paths::music() {
    {
        std::lock_guard lock(gPathsMutex);
        // Returned without ensure, so the music folder is never created.
        if (!gRootOverride.empty()) return gRootOverride / "Music";
    }
    // Only an absolute value is used; a relative one falls through to the user-dirs file.
    if (const char* env = std::getenv("XDG_MUSIC_DIR"); env && *env == '/') return fs::path(env);
    // The desktop's user-dirs file: XDG_MUSIC_DIR="$HOME/Music".
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::ifstream dirs((xdg && *xdg ? fs::path(xdg) : homeFolder() / ".config") / "user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_MUSIC_DIR=\"";
        // A line counts only when it starts with the key and ends with a quote. For example,
        // XDG_MUSIC_DIR="$HOME/Music" gives the value $HOME/Music, substr(5) gives "/Music", and
        // relative_path gives "Music", so the result is <home>/Music.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) return homeFolder() / fs::path(value.substr(5)).relative_path();
        // Other values are skipped. A missing file ends the loop at once and leads to the ~/Music
        // default.
        if (!value.empty() && value.front() == '/') return fs::path(value);
    }
    return homeFolder() / "Music";
}

fs::path Paths::resources() {
    // Tests point at the source tree; an installed program finds its resources
    // in the share folder of its prefix (bin/tickora beside share/tickora), and a
    // program run from its build tree reads those of the source tree.
    if (const char* env = std::getenv("TICKORA_RESOURCES"); env && *env) return fs::path(env);
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "tickora";
        // The prefix's share folder counts only when DefaultPreferences.plist is in it.
        if (fs::is_regular_file(installed / "DefaultPreferences.plist", ec)) return installed;
    }
#ifdef TICKORA_DEFAULT_RESOURCES_DIR
    return fs::path(TICKORA_DEFAULT_RESOURCES_DIR);
#else
    // When read_symlink failed, exe is empty and this gives the relative path "resources".
    return exe.parent_path() / "resources";
#endif
}

void Paths::setRootForTesting(const fs::path& root) {
    std::lock_guard lock(gPathsMutex);
    gRootOverride = root;
}

fs::path Paths::safeChild(const fs::path& folder, const std::string& name) {
    // Only whole-name dot entries are refused, so "..." passes while "a/b" and ".." do not.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return {};
    return folder / name;
}

TemporaryDirectory::TemporaryDirectory() {
    std::string templ = (fs::temp_directory_path() / "tickora-XXXXXX").string();
    // mkdtemp replaces XXXXXX inside the string in place, so `templ` then holds the created
    // folder's name.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ec;
    // Errors are ignored, so the destructor never throws.
    fs::remove_all(path_, ec);
}

}  // namespace tickora
