// What the preset-level rhythm tools ask of subsystems built after them: the
// library's base-preset creation, the analytics log, and the store's paste of
// chosen line attributes between presets. The owners install their parts at
// start-up; until then the fallback named beside each entry answers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tickora {

class ManagedObjectContext;
class Preset;
class Setlist;
class SetlistSong;
class Tag;

struct RhythmPresetServices {
    using Configure = std::function<void(const std::shared_ptr<Preset>&)>;

    // Makes a preset of that name at 4/4 and tempo 120, in the library or as a
    // new item of the playlist at the index, and runs `configure` on the
    // preset to set up (the item's own copy in a playlist). Fallback: logs
    // that presets cannot be made yet and makes none.
    std::function<void(const std::string& name, const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                       const std::vector<std::shared_ptr<Tag>>& tags, ManagedObjectContext& context,
                       const Configure& configure)>
        createBasePreset;
    // Logs an analytics event. Fallback: nothing is logged.
    std::function<void(const std::string& event)> logEvent;
    // Copies the chosen attributes of one line of `source` onto that line of
    // every target. Fallback: only the overlay sounds ("kOverlaySounds") are
    // copied, from the source's first line onto both lines of each target that
    // is not a playlist section header.
    std::function<void(const std::shared_ptr<Preset>& source, int sourceLine,
                       const std::vector<std::shared_ptr<Preset>>& targets, int targetLine,
                       const std::vector<std::string>& keys)>
        pasteFromPreset;

    // PresetHelpers' duplicate into a playlist: a stand-alone copy of `preset`
    // named `name`, as a new item after row `index` (-1 appends); the item, or
    // null. Fallback: the store's own item copy made the same way, saved.
    std::function<std::shared_ptr<SetlistSong>(const std::shared_ptr<Preset>& preset,
                                               const std::shared_ptr<Setlist>& playlist,
                                               const std::string& name, std::int64_t index)>
        duplicatePresetIntoPlaylist;

    static void install(RhythmPresetServices services);
    // A copy of what is installed, for an owner adding its entries to others'.
    static RhythmPresetServices installed();
    static void resetForTesting() { install({}); }

    static void createBase(const std::string& name, const std::shared_ptr<Setlist>& playlist,
                           std::int64_t index, const std::vector<std::shared_ptr<Tag>>& tags,
                           ManagedObjectContext& context, const Configure& configure);
    static void log(const std::string& event);
    static std::shared_ptr<SetlistSong> duplicateIntoPlaylist(const std::shared_ptr<Preset>& preset,
                                                              const std::shared_ptr<Setlist>& playlist,
                                                              const std::string& name, std::int64_t index);
    static void paste(const std::shared_ptr<Preset>& source, int sourceLine,
                      const std::vector<std::shared_ptr<Preset>>& targets, int targetLine,
                      const std::vector<std::string>& keys);
    // The overlay sounds of `source` onto `target` (line 0 both ways).
    static void pasteOverlaySoundsFromPreset(const std::shared_ptr<Preset>& source,
                                             const std::shared_ptr<Preset>& target);
};

inline constexpr const char* kOverlaySounds = "kOverlaySounds";

}  // namespace tickora
