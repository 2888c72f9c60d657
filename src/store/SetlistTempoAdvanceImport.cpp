// Another metronome app's setlist turned into playlists. Songs without tempo
// automation go, in order, into plain playlists that play through; each song with
// automation gets a looping playlist of its own whose loop settings reproduce the
// automation (a tempo step per loop, a number of loops). A plain song after an
// automated one starts a new plain playlist, so the setlist's order survives.
//
// The setlist is read and checked whole first (TempoAdvanceSetlist.h); from then
// on nothing can fail, so an import makes all of its playlists or none.
#include <algorithm>

#include "platform/DevLog.h"
#include "store/LibraryArchiveKeys.h"
#include "store/Preset.h"
#include "store/ReachedAction.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/TagForPlaylists.h"
#include "store/TempoAdvanceSetlist.h"

namespace tickora {

namespace {

using reached_action::kGoOn;

std::string numbered(const std::string& title, std::size_t number) {
    return title + " (" + std::to_string(number) + ")";
}

}  // namespace

void Setlist::setTitle(const std::string& name, const std::vector<std::string>& tags) {
    if (auto* context = managedObjectContext()) {
        for (const std::string& tag : tags) {
            if (tag.find(kNoGroupTag) != std::string::npos) continue;
            if (auto label = TagForPlaylists::getOrCreateTagWithName(tag, *context))
                addPlaylistHasTagsObject(label);
        }
    }
    setName(name);
    setDateModified(Date::now());
}

Setlist::Ptr Setlist::importAutomatedSetlistFromTempoAdvanceSong(const TempoAdvanceSong& song,
                                                                 ManagedObjectContext& context) {
    Ptr playlist = getOrCreateSetlistCreatedOnDate(Date::now(), context);
    playlist->setName("not named");
    playlist->setDateModified(Date::now());
    playlist->setAutoAdvanceValue(true);
    playlist->setAutoAdvanceContinuePlayingValue(true);
    playlist->setAutoAdvanceLoopingEnabledValue(true);

    auto item = SetlistSong::importSetlistSongFromTempoAdvanceSong(song, context, playlist);
    if (const auto preset = item->preset()) {
        preset->updateAutoAdvanceActionWhenReached(kGoOn);
        preset->setIsStandAlonePresetValue(true);
    }
    if (song.automatorState == 2) {
        item->setOverrideTimerEnabledValue(true);
        item->setOverrideRepeatsEnabledValue(false);
        item->setOverrideTimerValue(static_cast<std::int16_t>(song.autoStepTime));
    } else if (song.automatorState == 1) {
        item->setOverrideRepeatsEnabledValue(true);
        item->setOverrideTimerEnabledValue(false);
        item->setOverrideRepeatsValue(static_cast<std::uint16_t>(song.autoStepBars));
    }
    playlist->setBpmChangeEnabledValue(true);
    playlist->setBpmChangeValue(static_cast<std::int16_t>(song.autoStepBPM));
    playlist->setAutoAdvanceLoopNumberEnabledValue(true);
    // The count-in is passed over when the playlist loops while playing.
    if (song.countInBars >= 1) item->createCountInWithRepeats(song.countInBars, true);
    const std::int64_t loops = song.playback.stopAtCountEnd != 0 && song.autoStepBars != 0
                                   ? song.playback.barTotal / song.autoStepBars
                                   : 0;  // loops without end
    playlist->setAutoAdvanceLoopNumberValue(static_cast<std::uint16_t>(loops));
    context.processPendingChanges();
    return playlist;
}

Setlist::TempoAdvanceImport Setlist::importSetlistFromTempoAdvanceSetlist(const TempoAdvanceSetlist& setlist,
                                                                          ManagedObjectContext& context) {
    const std::string title = setlist.title.value_or("Unknown Setlist");
    const std::vector<std::string> labels{setlist.importTag.value_or("Unknown Source"), title};
    TempoAdvanceImport result;
    result.tagUsed = title;

    Ptr current;
    bool previousWasAutomated = false;
    std::string firstName;
    for (const TempoAdvanceSong& song : setlist.songs) {
        const std::size_t made = result.arrayOfSetlists.size();
        if (song.automatorState != 0) {
            const std::string base = made == 0 ? title : numbered(title, made + 1);
            Ptr playlist = importAutomatedSetlistFromTempoAdvanceSong(song, context);
            if (made == 0) firstName = numbered(title, 1) + " - " + song.title;
            playlist->setTitle(base + " - " + song.title, labels);
            result.arrayOfSetlists.push_back(playlist);
            current = playlist;
        } else {
            if (!current || previousWasAutomated) {
                Ptr playlist = getOrCreateSetlistCreatedOnDate(Date::now(), context);
                if (made == 0) firstName = numbered(title, 1);
                playlist->setTitle(made == 0 ? title : numbered(title, made + 1), labels);
                playlist->setAutoAdvanceValue(true);
                playlist->setAutoAdvanceContinuePlayingValue(true);
                result.arrayOfSetlists.push_back(playlist);
                current = playlist;
            }
            auto item = SetlistSong::importSetlistSongFromTempoAdvanceSong(song, context, current);
            if (song.countInBars >= 1) item->createCountInWithRepeats(song.countInBars, false);
        }
        previousWasAutomated = song.automatorState != 0;
    }
    context.processPendingChanges();

    const std::size_t count = result.arrayOfSetlists.size();
    // Numbered once it is known that more playlists followed the first.
    if (count > 1) result.arrayOfSetlists.front()->setName(firstName);
    if (count == 0) {
        result.descriptionOfImport = "Failed to import setlist";
    } else if (count == 1) {
        result.descriptionOfImport =
            "TempoAdv Setlist, " + title + ", has been imported into a single Tickora Playlist.";
    } else {
        result.descriptionOfImport = "'" + title +
                                     "', has been imported into multiple Tickora Playlists.\n\nItems with "
                                     "tempo automation are in their own "
                                     "Playlist. Automation is set in Playlist Settings.\n\nAll Playlists "
                                     "have been labelled with the setlist "
                                     "name for easy grouping.";
    }
    return result;
}

Result<Setlist::TempoAdvanceImport> Setlist::importSetlistFromTempoAdvanceSetlistDict(
    const Value& dictionary, ManagedObjectContext& context) {
    auto setlist = TempoAdvanceSetlist::initWithSetlist(dictionary);
    if (!setlist) return setlist.error();
    return importSetlistFromTempoAdvanceSetlist(*setlist, context);
}

Result<Setlist::TempoAdvanceImport> Setlist::importSetlistFromTempoAdvanceFile(
    const std::filesystem::path& file, ManagedObjectContext& context) {
    auto setlist = TempoAdvanceSetlist::readFile(file);
    if (!setlist) {
        DevLog::write("Setlist refused: " + setlist.error().localizedDescription);
        return setlist.error();
    }
    const auto insertedBefore = context.insertedObjects();
    TempoAdvanceImport result = importSetlistFromTempoAdvanceSetlist(*setlist, context);
    if (auto saved = context.save(); !saved) {
        // Everything the import made (playlists, items, their presets and new
        // labels) is taken out again, so that a later save cannot store half of it.
        for (const auto& playlist : result.arrayOfSetlists) {
            for (const auto& item : playlist->setlistSongs()) context.deleteObject(item);
            context.deleteObject(playlist);
        }
        for (const auto& object : context.insertedObjects())
            if (std::find(insertedBefore.begin(), insertedBefore.end(), object) == insertedBefore.end())
                context.deleteObject(object);
        return saved.error();
    }
    return result;
}

}  // namespace tickora
