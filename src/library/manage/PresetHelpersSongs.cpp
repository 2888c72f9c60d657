// Presets made from songs the song lookup found. One lookup shares one index
// counter, so the songs taken there land one after the other in the playlist.
// The lookup screen belongs to the song-lookup subsystem, which installs how it
// opens (SongLookupServices).
#include "library/manage/PresetHelpers.h"

#include <limits>

#include "app/shell/Tracking.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora {

// Each call of the returned closure adds one and returns the new value, so index 5 yields 5, 6, 7;
// at the largest integer it stops counting and keeps returning that value. The counter lives
// behind a shared pointer, so every copy of the closure, including those copied into each posted
// task, advances the same count.
std::function<std::int64_t()> PresetHelpers::makeIndexCounter(std::int64_t setlistIndex) {
    // Starts one below the index and counts up before each use; the smallest
    // integer has no predecessor and starts at itself.
    auto counter = std::make_shared<std::int64_t>(
        setlistIndex == std::numeric_limits<std::int64_t>::min() ? setlistIndex : setlistIndex - 1);
    return [counter] {
        if (*counter < std::numeric_limits<std::int64_t>::max()) ++*counter;
        return *counter;
    };
}

void PresetHelpers::createPresetFromSongLookupWithCallingVC(const PromptCaller& caller,
                                                            const std::shared_ptr<Setlist>& setlist,
                                                            std::int64_t setlistIndex,
                                                            const std::optional<TagList>& tags,
                                                            ManagedObjectContext& moc,
                                                            PresetAddedHandler presetAddedHandler,
                                                            std::function<void()> doneHandler) {
    Tracking::logProductAnalyticsEventWithName("song lookup used", Dictionary{{"mode", Value("song_lookup")}});
    SongLookupContext context{&moc, tags, setlist, false, makeIndexCounter(setlistIndex),
                              std::move(presetAddedHandler)};
    // The installed services are read once per call; without a presenter the method logs and
    // returns without calling doneHandler or the added handler.
    const auto services = SongLookupServices::current();
    if (!services->presentSongLookup) {
        DevLog::write("No song lookup to open");
        return;
    }
    // The screen is told whether a playlist was given. Each song it hands back is posted to the
    // main queue and turned into a preset there, with the context copied by value into the task.
    services->presentSongLookup(
        caller, setlist != nullptr,
        [context](const OnlineSongLookUpReturnData& song) {
            DispatchQueue::main().async([context, song] { createPresetFromFoundSong(song, context); });
        },
        std::move(doneHandler));
}

// Does the same per-song work as the screen path but with no screen and no posting: the returned
// closure runs synchronously. The caller supplies the counter, so several closures given one
// counter place their songs in one run of indexes.
std::function<void(const OnlineSongLookUpReturnData&)> PresetHelpers::buildSongLookupClosureWithSetlist(
    const std::shared_ptr<Setlist>& setlist, bool useImportedTitle, const std::optional<TagList>& tags,
    ManagedObjectContext& moc, std::function<std::int64_t()> incrementingSetlistIdx,
    PresetAddedHandler completionHandler) {
    SongLookupContext context{&moc, tags, setlist, useImportedTitle, std::move(incrementingSetlistIdx),
                              std::move(completionHandler)};
    return [context](const OnlineSongLookUpReturnData& song) { createPresetFromFoundSong(song, context); };
}

void PresetHelpers::createPresetFromFoundSong(const OnlineSongLookUpReturnData& found,
                                              const SongLookupContext& lookup) {
    // Without a store context nothing is made and no handler hears of it.
    if (!lookup.moc) return;
    ManagedObjectContext& moc = *lookup.moc;
    const OnlineSongLookUpReturnData song = sanitizedFoundSong(found);
    const auto report = [&](bool success, const PresetPtr& preset) {
        if (lookup.presetAdded) lookup.presetAdded(success, preset);
    };

    // Only library presets get a name that avoids clashes; a playlist song keeps its found name,
    // since its library record is deleted below.
    const std::string name = song.inSetlist ? song.name : nameAvoidingLibraryCollision(song.name, moc);
    PresetPtr values = Preset::getTemplatePresetInMoc(moc);
    // Creation needs the store's template preset; without it, or without a creation date on the
    // result, the handler gets failure and no preset.
    PresetPtr made = values ? Preset::createNewPresetWithName(name, *values, song.tempo, 0, true) : nullptr;
    if (!made || !made->dateCreated()) {
        report(false, nullptr);
        return;
    }
    // The stored record is found or made by the new preset's creation date, which is why that date
    // is required above.
    PresetPtr preset =
        Preset::createOrUpdateWithDateCreated(*made->dateCreated(), name, song.timeSig, 4, song.tempo, moc);
    preset->setIsSongValue(true);
    preset->setSongLengthValue(static_cast<std::int16_t>(song.duration));
    preset->setSongKey(song.keyString.value_or(""));

    // Tags go only on library presets: each non-null tag of the lookup, then the song's import
    // tag.
    if (!song.inSetlist) {
        if (lookup.tags)
            for (const auto& tag : *lookup.tags)
                if (tag) preset->addPresetHasTagsObject(tag);
        if (song.importTag) preset->addPresetHasTagsObject(Tag::getOrCreateTagWithName(*song.importTag, moc));
    }

    if (song.spotifyID) preset->updateExtraInfoSpotifyIDto(song.spotifyID);
    if (song.appleMusicID) preset->updateExtraInfoAppleMusicIDto(song.appleMusicID);
    // An ISRC takes precedence: the preview address is stored as the website only when the song
    // has none.
    if (song.isrc)
        preset->updateExtraInfoISRCto(song.isrc);
    else if (song.previewUrl)
        preset->updateExtraInfoWebsiteURLto(song.previewUrl);

    // A playlist song without a playlist in the context falls through and is reported as a library
    // preset.
    if (song.inSetlist && lookup.setlist) {
        Setlist& setlist = *lookup.setlist;
        if (lookup.useImportedTitle) {
            Setlist::setNameForSetlist(song.playlistTitle.value_or(kSongImportTitle), setlist);
            if (song.importTag)
                setlist.addPlaylistHasTagsObject(TagForPlaylists::getOrCreateTagWithName(*song.importTag, moc));
        }
        // -1 is passed when the context has no counter.
        const std::int64_t index = lookup.nextIndex ? lookup.nextIndex() : -1;
        auto item = SetlistSong::createNewSetlistSongFor(lookup.setlist, preset, index);
        // The item keeps its own copy; the library record was only the way there.
        moc.deleteObject(preset);
        if (!item) {
            report(false, nullptr);
            return;
        }
        // The item's override tempo starts from the tempo of the preset the item holds.
        item->setOverrideTempoValue(static_cast<std::uint16_t>(item->preset()->tempoValue()));
        item->updateCalculatedNoteInfo();
        // The preset reported is the item's own, not the record deleted above.
        report(true, item->preset());
        return;
    }
    report(true, preset);
}

}  // namespace tickora
