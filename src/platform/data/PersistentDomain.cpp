/*
 * Keeps a settings dictionary in memory and writes it back to its property-list file in the
 * background. set and remove change the dictionary under mutex_ and mark it dirty, and
 * scheduleWrite then queues one delayed flush. flush copies the dictionary and writes the copy
 * atomically outside mutex_. Each opened domain is held by weak pointer in a process-wide registry
 * that flushAll walks at exit. A file that fails to load is renamed aside under a numbered name,
 * and only a bounded number of such copies is kept.
 */
#include "platform/data/PersistentDomain.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/DevLog.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/PlistConvert.h"
#include "platform/data/PropertyList.h"

namespace tickora {

namespace {

// Leaked on purpose: the exit handler runs after ordinary statics may be gone.
struct OpenDomains {
    std::mutex mutex;
    // Weak pointers, so the registry never keeps a domain alive; expired entries are pruned when a
    // domain is destroyed.
    std::vector<std::weak_ptr<PersistentDomain>> domains;
};

OpenDomains& openDomains() {
    static OpenDomains* registry = [] {
        auto* r = new OpenDomains;
        // Registered once, on the first open, so the exit handler exists whenever any domain does.
        std::atexit([] { PersistentDomain::flushAll(); });
        return r;
    }();
    return *registry;
}

std::shared_ptr<DispatchQueue> sharedWriteQueue() {
    static auto* queue =
        new std::shared_ptr<DispatchQueue>(DispatchQueue::makeSerial("tickora.defaults.write"));
    return *queue;
}

}  // namespace

std::shared_ptr<PersistentDomain> PersistentDomain::open(Options options) {
    if (!options.writeQueue) options.writeQueue = sharedWriteQueue();
    std::shared_ptr<PersistentDomain> domain(new PersistentDomain(std::move(options)));
    domain->load();
    auto& registry = openDomains();
    std::lock_guard lock(registry.mutex);
    registry.domains.push_back(domain);
    return domain;
}

PersistentDomain::PersistentDomain(Options options) : options_(std::move(options)) {}

PersistentDomain::~PersistentDomain() {
    // Writes the changes a still-pending delayed write would have written. That task holds only a
    // weak pointer, so it later finds the domain gone and does nothing.
    flush();
    auto& registry = openDomains();
    std::lock_guard lock(registry.mutex);
    // This domain's own entry has already expired here, so it is removed along with any others.
    std::erase_if(registry.domains, [](const auto& weak) { return weak.expired(); });
}

void PersistentDomain::load() {
    AtomicFile::removeLeftovers(options_.file);
    std::error_code ec;
    if (!std::filesystem::exists(options_.file, ec)) return;
    auto read = PropertyList::readFile(options_.file);
    if (read && read->isDictionary()) {
        values_ = std::move(*read->asDictionary());
        return;
    }
    loadError_ = read ? Error(kPropertyListErrorDomain, PropertyList::kMalformed,
                              "The settings file does not hold a dictionary.")
                      : read.error();
    const auto aside = setAside(options_.file);
    devlog("Settings file %s could not be read (%s); moved it to %s and started empty",
           options_.file.filename().c_str(), loadError_->localizedDescription.c_str(),
           aside.filename().c_str());
}

std::filesystem::path PersistentDomain::setAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    // The copies there are, by number: the first is "<name>.corrupt" itself.
    const std::string base = file.filename().string() + kCorruptSuffix;
    std::vector<unsigned long> numbers;
    std::error_code ec;
    // Iteration stops quietly at the first directory error, so a listing failure counts as no
    // earlier copies.
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == base) {
            numbers.push_back(1);
        } else if (name.size() > base.size() + 1 && name.compare(0, base.size() + 1, base + ".") == 0) {
            const std::string digits = name.substr(base.size() + 1);
            // Fewer than ten digits keeps stoul within range even where unsigned long is 32 bits.
            if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 10)
                numbers.push_back(std::stoul(digits));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    auto copy = [&](unsigned long n) {
        return file.parent_path() / (n == 1 ? base : base + "." + std::to_string(n));
    };
    const unsigned long next = numbers.empty() ? 1 : numbers.back() + 1;
    const fs::path aside = copy(next);
    fs::rename(file, aside, ec);
    numbers.push_back(next);
    // The first copy holds what the user had before anything went wrong and the
    // latest ones the most recent state; the ones between go first.
    while (numbers.size() > kMaxCorruptCopies) {
        fs::remove(copy(numbers[1]), ec);
        numbers.erase(numbers.begin() + 1);
    }
    return aside;
}

Value PersistentDomain::objectForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? Value() : it->second;
}

bool PersistentDomain::contains(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

bool PersistentDomain::set(const std::string& key, Value value) {
    // Checked here, at the one way in, so that no value can make every later
    // write of the file fail.
    if (!PropertyList::canHold(value) || !plistutil::isStorableString(key)) {
        devlog("Settings: refused a value for a key that a property list cannot hold");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        // An equal value is no change: nothing is marked dirty and no write is queued.
        if (it != values_.end() && it->second == value) return false;
        values_.insert_or_assign(key, std::move(value));
        dirty_ = true;
    }
    // Called after mutex_ is released, because scheduleWrite locks the same non-recursive mutex.
    scheduleWrite();
    return true;
}

bool PersistentDomain::remove(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        if (values_.erase(key) == 0) return false;
        dirty_ = true;
    }
    scheduleWrite();
    return true;
}

Dictionary PersistentDomain::snapshot() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void PersistentDomain::scheduleWrite() {
    {
        std::lock_guard lock(mutex_);
        // Coalescing: only the first change after a write queues a task. Later changes made within
        // coalesceSeconds are written by that same task.
        if (writeScheduled_) return;
        writeScheduled_ = true;
    }
    options_.writeQueue->asyncAfter(options_.coalesceSeconds, [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->mutex_);
            // Cleared before flushing, so a change made during the write queues another write
            // instead of being left unwritten.
            self->writeScheduled_ = false;
        }
        self->flush();
    });
}

Status PersistentDomain::flush() {
    // Held across the whole write, so the delayed task, an explicit flush and flushAll never write
    // the file at the same time. Each flush takes its snapshot only after acquiring this lock, so
    // the newest snapshot is written last.
    std::lock_guard writing(writeMutex_);
    Dictionary snapshot;
    {
        std::lock_guard lock(mutex_);
        if (!dirty_) return {};
        snapshot = values_;
        dirty_ = false;
    }
    // Binary, as the platform keeps its own defaults: reals and integers come back
    // exactly, and it is the compact form for a file rewritten often.
    auto bytes = PropertyList::serialize(Value(std::move(snapshot)), PropertyListFormat::Binary);
    Status written = bytes ? AtomicFile::write(options_.file, *bytes) : Status(bytes.error());
    if (!written) {
        std::lock_guard lock(mutex_);
        // Marked dirty again so that a later flush retries; no new write is queued here.
        dirty_ = true;
        devlog("Settings file %s could not be written: %s", options_.file.filename().c_str(),
               written.error().localizedDescription.c_str());
        return written;
    }
    ++writeCount_;
    return {};
}

void PersistentDomain::flushAll() {
    std::vector<std::shared_ptr<PersistentDomain>> live;
    {
        auto& registry = openDomains();
        std::lock_guard lock(registry.mutex);
        for (const auto& weak : registry.domains)
            if (auto d = weak.lock()) live.push_back(std::move(d));
    }
    for (const auto& d : live) d->flush();
}

}  // namespace tickora
