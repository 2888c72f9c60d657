// The clipboard preset: a system preset that holds a copy of the settings of the
// preset it was copied from, and remembers that source by its creation date.
#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "store/PlaylistItemPresets.h"

namespace tickora {

namespace {

// What the clipboard does not take from its source: identity, statistics and links.
const std::vector<std::string>& clipboardExclusions() {
    // Unlike the undo list, this one lets songLength, notes, tempoDecimal, linkedDoc and the
    // transcribe fields go into the clipboard preset.
    static const std::vector<std::string> keys = {"dateCreated",
                                                  "dateCreatedSectionTitle",
                                                  "practiceEvents",
                                                  "songInSetlists",
                                                  "name",
                                                  "firstLetter",
                                                  "currentPresetPreferredMinTempo",
                                                  "currentPresetPreferredMaxTempo",
                                                  "onlineID",
                                                  "onlineVersionNumber",
                                                  "createdBySetlist",
                                                  "localContentReference",
                                                  "statsLeastPlayed",
                                                  "statsLeastPlayedBPM",
                                                  "statsMostPlayedBPM",
                                                  "statsTotalTime"};
    return keys;
}

}  // namespace

void AppData::putInClipboardPreset(const Preset& preset) {
    auto clipboard = clipboardPreset();
    if (!clipboard) return;
    copyPresetAttributes(preset, *clipboard, clipboardExclusions());
    // The statsLastPlayed field of the clipboard preset is reused to hold the source's creation
    // date; clipboardPresetIsCurrentPreset matches on it.
    clipboard->setStatsLastPlayed(preset.dateCreated());
    Preset::setNameForPreset(nameForClipboardUsingPreset(preset), *clipboard);
    // The retrieved playlist is not used here; the call is made for its emptying.
    if (auto context = managedObjectContext()) Setlist::emptyAndRetrieveClipboardPlaylistInMoc(*context);
}

std::string AppData::nameForClipboardUsingPreset(const Preset& preset) {
    // Example: a preset named Groove gives "Clipboard:Groove", with no space after the colon.
    return "Clipboard:" + preset.name();
}

bool AppData::clipboardPresetIsCurrentPreset() {
    auto clipboard = clipboardPreset();
    // Empty when there is no store or the clipboard preset was never filled, and then the method
    // returns false.
    const auto source = clipboard ? clipboard->statsLastPlayed() : std::nullopt;
    devlog("Clipboard preset date modified = %s",
           source ? std::to_string(source->timeIntervalSinceReferenceDate).c_str() : "(null)");
    // May fetch the default preset if nothing was loaded before.
    auto loaded = currentlyLoadedPreset();
    return source && loaded && source == loaded->dateCreated();
}

}  // namespace tickora
