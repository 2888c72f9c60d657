// One dictionary of settings kept in a property-list file: the persistent half of
// the user defaults and the whole of the cloud key-value store's local stand-in.
//
// Changes are written back on a worker queue after a short delay, so a burst of
// changes (a fader moving at 60 Hz) becomes one file write; the write replaces
// the file atomically. Every open domain is flushed when the process exits.
// Safe to use from any thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/DispatchQueue.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

class PersistentDomain : public std::enable_shared_from_this<PersistentDomain> {
  public:
    struct Options {
        std::filesystem::path file;
        // Where delayed writes run; empty means a shared background serial queue.
        std::shared_ptr<DispatchQueue> writeQueue;
        double coalesceSeconds = 0.5;
    };

    // Reads the file when it exists. A file that cannot be read is moved aside to
    // "<name>.corrupt", or "<name>.corrupt.<n>" when earlier copies are there (so
    // the next write cannot destroy what may be recovered), and the domain starts
    // empty; `loadError()` tells why. At most kMaxCorruptCopies are kept.
    static std::shared_ptr<PersistentDomain> open(Options options);
    static constexpr const char* kCorruptSuffix = ".corrupt";
    static constexpr std::size_t kMaxCorruptCopies = 5;
    ~PersistentDomain();
    PersistentDomain(const PersistentDomain&) = delete;
    PersistentDomain& operator=(const PersistentDomain&) = delete;

    Value objectForKey(const std::string& key) const;
    bool contains(const std::string& key) const;
    // Both return whether the stored value changed. A value the file cannot
    // hold (see PropertyList::canHold) is refused and changes nothing.
    bool set(const std::string& key, Value value);
    bool remove(const std::string& key);
    Dictionary snapshot() const;

    // Writes pending changes now.
    Status flush();
    // File writes made so far, for tests and benchmarks of the coalescing.
    std::size_t fileWriteCount() const { return writeCount_.load(); }
    const std::optional<Error>& loadError() const { return loadError_; }
    const std::filesystem::path& file() const { return options_.file; }

    // Flushes every open domain; run at exit, callable earlier.
    static void flushAll();

  private:
    explicit PersistentDomain(Options options);
    void load();
    void scheduleWrite();
    // Renames `file` to its next numbered copy and drops copies beyond the cap;
    // returns the copy's path.
    static std::filesystem::path setAside(const std::filesystem::path& file);

    Options options_;
    std::optional<Error> loadError_;

    mutable std::mutex mutex_;  // guards values_, dirty_, writeScheduled_
    Dictionary values_;
    bool dirty_ = false;
    bool writeScheduled_ = false;

    std::mutex writeMutex_;  // one file write at a time, newest snapshot last
    std::atomic<std::size_t> writeCount_{0};
};

}  // namespace tickora
