#include "store/PlaylistServices.h"

#include <mutex>

namespace tickora {

namespace {

std::mutex& servicesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const PlaylistServices>& installed() {
    static std::shared_ptr<const PlaylistServices> services = std::make_shared<const PlaylistServices>();
    return services;
}

}  // namespace

void PlaylistServices::install(PlaylistServices services) {
    auto next = std::make_shared<const PlaylistServices>(std::move(services));
    std::lock_guard lock(servicesMutex());
    installed() = std::move(next);
}

std::shared_ptr<const PlaylistServices> PlaylistServices::current() {
    std::lock_guard lock(servicesMutex());
    return installed();
}

bool PlaylistServices::playing() {
    const auto s = current();
    return s->isPlaying && s->isPlaying();
}

std::optional<ObjectID> PlaylistServices::loadedSetlistID() {
    const auto s = current();
    return s->currentlyLoadedSetlistID ? s->currentlyLoadedSetlistID() : std::nullopt;
}

void PlaylistServices::notifyLoadedPresetBecameLinked() {
    const auto s = current();
    if (s->loadedPresetBecameLinked) s->loadedPresetBecameLinked();
}

std::optional<Dictionary> PlaylistServices::archiveRecordOf(const Preset& preset) {
    const auto s = current();
    return s->presetArchiveRecord ? s->presetArchiveRecord(preset) : std::nullopt;
}

std::shared_ptr<Preset> PlaylistServices::importPreset(const Dictionary& record,
                                                       ManagedObjectContext& context,
                                                       std::int64_t importAction) {
    const auto s = current();
    return s->importPresetRecord ? s->importPresetRecord(record, context, importAction) : nullptr;
}

Date PlaylistServices::generateTestPracticeEventFor(Preset& preset, Date start) {
    const auto s = current();
    return s->generateTestPracticeEvent ? s->generateTestPracticeEvent(preset, start) : start;
}

}  // namespace tickora
