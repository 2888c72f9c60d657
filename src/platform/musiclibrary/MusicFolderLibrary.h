// The desktop's music library: the audio files of the user's music folder
// (Paths::music()), read with TagLib for title, artist, album and duration.
//
// The folder is walked off the main thread, once, when the library is first
// asked or told to start; a query made before the walk has ended waits for it.
// Links are never followed (neither to files nor to folders), so the index
// stays inside the folder, and at most kMaximumFiles audio files are read. A
// song's persistent id is a 64-bit FNV-1a hash of its path relative to the
// folder, so it is the same on every run while the file stays where it is.
#pragma once

#include <filesystem>
#include <future>
#include <mutex>
#include <string>

#include "platform/musiclibrary/MusicLibrary.h"

namespace tickora {

class MusicFolderLibrary : public MusicLibrary {
  public:
    static constexpr std::size_t kMaximumFiles = 50000;

    explicit MusicFolderLibrary(std::filesystem::path root);
    ~MusicFolderLibrary() override;

    // Starts the walk on a worker queue; later calls do nothing.
    void startIndexing();
    std::vector<MusicLibraryItem> items(const MusicLibraryQuery& query) override;

    // Walks `root` on the calling thread (the worker's job; tests call it directly).
    static std::vector<MusicLibraryItem> scan(const std::filesystem::path& root,
                                              std::size_t maximumFiles = kMaximumFiles);
    // The id of a file at `relativePath` inside the folder.
    static std::uint64_t persistentIDForRelativePath(const std::filesystem::path& relativePath);
    // Whether a file's extension is one the library reads.
    static bool isAudioFileName(const std::filesystem::path& file);
    // Tests: the tag reader's module is this file from the next walk on (empty:
    // the usual places).
    static void setTagModuleFileForTesting(const std::string& file);

  private:
    const std::filesystem::path root_;
    std::mutex mutex_;
    std::shared_future<std::vector<MusicLibraryItem>> index_;
};

}  // namespace tickora
