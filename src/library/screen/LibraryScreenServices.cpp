/*
 * Holds the installed `LibraryScreenServices` and serves the playlist settings cache and label
 * filters, answering with process-wide fallbacks whenever the installed services leave them empty.
 * `install` and `current` pass straight through to `InstalledServices`. `resetForTesting` installs
 * an empty set and resets both fallbacks. `addPlaylistStateEntries` hands the global state lambdas
 * that look up the port on every call, so they follow whichever services are installed at that
 * moment.
 */
#include "library/screen/LibraryScreenServices.h"

#include "main/state/AppDataServices.h"
#include "platform/ServiceCensus.h"
#include "store/InstalledServices.h"

namespace tickora {

void LibraryScreenServices::install(LibraryScreenServices services) {
    InstalledServices<LibraryScreenServices>::install(std::move(services));
}

std::shared_ptr<const LibraryScreenServices> LibraryScreenServices::current() {
    return InstalledServices<LibraryScreenServices>::current();
}

namespace {

PlaylistStateCache& fallbackPlaylistState() {
    // A function-local static, made on first use and shared by every caller for the rest of the
    // process.
    static PlaylistStateCache cache;
    return cache;
}

std::shared_ptr<LibraryLabelFilters>& fallbackLabelFilters() {
    static std::shared_ptr<LibraryLabelFilters> filters = LibraryLabelFilters::inMemory();
    return filters;
}

}  // namespace

void LibraryScreenServices::resetForTesting() {
    install({});
    // The values are emptied in place, so references that `playlistStatePort` returned earlier
    // stay valid.
    fallbackPlaylistState().values = {};
    fallbackLabelFilters() = LibraryLabelFilters::inMemory();
}

std::shared_ptr<LibraryLabelFilters> LibraryScreenServices::labelFiltersPort() {
    auto services = current();
    return services->labelFilters ? services->labelFilters : fallbackLabelFilters();
}

PlaylistStatePort& LibraryScreenServices::playlistStatePort() {
    // The installed cache lives as long as its services stay installed.
    auto services = current();
    return services->playlistState ? *services->playlistState : fallbackPlaylistState();
}

void LibraryScreenServices::addPlaylistStateEntries(AppDataServices& services) {
    services.tempoBoundaryMin = [] { return playlistStatePort().settings().tempoBoundaryMin; };
    services.tempoBoundaryMax = [] { return playlistStatePort().settings().tempoBoundaryMax; };
    services.loopForever = [] {
        const auto& s = playlistStatePort().settings();
        // Looping for ever needs both looping enabled and a loop number of 0; looping with a loop
        // number of 3, for example, answers false.
        return s.setlistLoopingEnabled && s.loopNumber == 0;
    };
    services.playlistCues = [] {
        const auto& s = playlistStatePort().settings();
        // Only the four cue fields are copied; every other field of `PlaylistCues` keeps its
        // default.
        PlaylistCues cues;
        cues.autoVoiceCue = s.autoVoiceCue;
        cues.cue1Bar = s.cue1Bar;
        cues.playSoundWhenAdvancing = s.playSoundWhenAdvancing;
        cues.countInReps = s.countInReps;
        return cues;
    };
}

TICKORA_SERVICE_SLOTS(LibraryScreenServices, LibraryScreenServices::current());

}  // namespace tickora
