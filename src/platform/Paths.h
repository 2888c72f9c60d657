// Where the application keeps its files. Every path goes through here so that
// tests can move the whole tree into a temporary folder with one call.
#pragma once

#include <filesystem>
#include <string>

namespace tickora {

class Paths {
public:
    // $XDG_DATA_HOME/tickora, or ~/.local/share/tickora.
    static std::filesystem::path root();
    static std::filesystem::path documents();           // log.txt, backups, exports
    static std::filesystem::path applicationSupport();  // the store, attachments
    static std::filesystem::path cloudDrive();          // stand-in for the cloud drive's folder
    static std::filesystem::path temporary();           // private, mode 0700
    // The user's music folder (XDG_MUSIC_DIR, else ~/Music), never created here;
    // "Music" inside the test root while one is set.
    static std::filesystem::path music();
    // $XDG_CONFIG_HOME/tickora, for credentials kept outside the data tree.
    static std::filesystem::path configuration();
    // Read-only resources shipped with the application (sounds, fonts, plists).
    static std::filesystem::path resources();

    // Redirects root (and configuration) for tests; an empty path restores the default.
    static void setRootForTesting(const std::filesystem::path& root);

    // `name` as one path component inside `folder`, or empty when it would leave it
    // (separators, "..", ".", empty, NUL). For names that come from outside.
    static std::filesystem::path safeChild(const std::filesystem::path& folder, const std::string& name);
};

// A temporary folder removed with its contents when the object goes; for tests and tools.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tickora
