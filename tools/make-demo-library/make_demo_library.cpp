// Writes the demo library a new user's first launch installs: a few presets
// that show what a line can be (common metres, a compound metre, an odd metre)
// and one playlist, "Playlists Introduction", that plays through some of them.
// It makes them in a throw-away store with the program's own entities and
// writes them with the program's own library-file writer, so the files read
// back exactly as an export would. The presets carry the built-in demo dates
// (1000 s after 1970 on), which the importer gives demo presets anyway; the
// playlist's items own copies of their presets, dated outside that range, as a
// playlist's items always do. A run gives the same records each time.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

using namespace tickora;

namespace {

struct DemoPreset {
    const char* name;
    int top;
    int bottom;
    int tempo;
    const char* notes;
};

const DemoPreset kPresets[] = {
    {"Four On The Floor", 4, 4, 100, "A plain bar of 4/4: start here and change the tempo to taste."},
    {"Waltz", 3, 4, 138, "Three beats to the bar, the first one accented."},
    {"Jig In Six", 6, 8, 112, "Compound time: two groups of three eighths."},
    {"Five Four", 5, 4, 120, "An odd metre, counted 3 + 2."},
    {"Slow Practice", 4, 4, 60, "For working a passage up slowly."},
};

bool write(const std::string& path, const Data& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_library <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    auto queue = ManualMainQueue::install();
    TemporaryDirectory scratch;
    Paths::setRootForTesting(scratch.path());
    auto view = CoreDataManager::sharedManager().viewContext();

    Preset::List presets;
    for (const DemoPreset& demo : kPresets) {
        auto preset = Preset::newInstanceInManagedObjectContext(*view);
        preset->setName(demo.name);
        preset->setNotes(demo.notes);
        preset->setTempoValue(static_cast<std::int16_t>(demo.tempo));
        for (int i = 0; i < 2; ++i)
            preset->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(*view));
        preset->met0()->setDefaultValuesForMetronomeWithTimeSigTop(demo.top, demo.bottom);
        presets.push_back(preset);
    }
    // The built-in demo range starts at 1000 s after 1970; the item copies are
    // dated from 2025-01-01, and the playlist's own date is the importer's to set.
    auto playlist = Setlist::createSetlistInManagedObjectContext(*view);
    playlist->setName("Playlists Introduction");
    Preset::List itemPresets;
    for (std::size_t i = 0; i < 3; ++i) {
        auto copy = Preset::newInstanceInManagedObjectContext(*view);
        for (int line = 0; line < 2; ++line)
            copy->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(*view));
        Preset::copyPresetAttributesFromPreset(*presets[i], *copy, Preset::copyExclusions());
        auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
        item->setPreset(copy);
        item->setOverrideRepeatsEnabledValue(true);
        item->setOverrideRepeatsValue(4);
        playlist->addSetlistSongsObject(item);
        itemPresets.push_back(copy);
    }
    Preset::preparePresetsForDemoExport(presets);
    Setlist::prepareSetlistsForDemoExport({playlist});
    for (std::size_t i = 0; i < presets.size(); ++i)
        presets[i]->setDateCreated(Date::fromTimeIntervalSince1970(1000 + static_cast<double>(i)));
    for (std::size_t i = 0; i < itemPresets.size(); ++i)
        itemPresets[i]->setDateCreated(Date::fromTimeIntervalSince1970(1735689600 + static_cast<double>(i)));
    playlist->setDateCreated(Date::fromTimeIntervalSince1970(1735689700));
    if (!view->save()) {
        std::fprintf(stderr, "the scratch store did not save\n");
        return 1;
    }

    const auto presetBytes = Preset::zipPresets(presets, std::nullopt, 0);
    const auto playlistBytes = Setlist::zipSetlists({playlist}, std::nullopt, 0);
    if (!presetBytes || !playlistBytes) {
        std::fprintf(stderr, "the records did not archive\n");
        return 1;
    }
    const bool ok = write(folder + "/presetsDemo.zef", *presetBytes) &&
                    write(folder + "/playlistsDemo.zef", *playlistBytes);
    view.reset();
    CoreDataManager::resetSharedManagerForTesting();
    Paths::setRootForTesting({});
    if (!ok) std::fprintf(stderr, "could not write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
