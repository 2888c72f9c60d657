// An item's record inside a library file (its attributes and its own preset's
// record) and the items made from such records and from another metronome app's
// setlist songs.
#include "platform/DevLog.h"
#include "store/LibraryArchive.h"
#include "store/Preset.h"
#include "store/RegistryFixFlag.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

// Records come from outside: a value of the wrong kind for its attribute is left out
// rather than stored under a type the column does not hold.
bool fitsAttribute(const Value& value, AttributeType type) {
    switch (type) {
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
        case AttributeType::Float:
        case AttributeType::Double:
        case AttributeType::Boolean:
            return value.isNumber() || value.isBool();
        case AttributeType::String:
            return value.isString();
        default:
            return false;
    }
}

SetlistSong::Ptr newItemIn(ManagedObjectContext& context, const std::shared_ptr<Setlist>& setlist) {
    auto item = SetlistSong::newInstanceInManagedObjectContext(context);
    if (setlist) {
        setlist->addSetlistSongsObject(item);
    } else {
        DevLog::write("What the fuck - why no setlist?");
    }
    return item;
}

// An item's own preset copy is matched by creation date like any preset, but
// it must never take over a library or system preset that happens to share
// that date (a hand-made or hostile file): such a copy gets a fresh date of its
// own and is stored as a new playlist copy.
Dictionary itemPresetRecord(const Dictionary& record, ManagedObjectContext& context) {
    const auto values = record.find(kArchivePresetDict);
    if (values == record.end() || !values->second.asDictionary()) return record;
    const auto created = values->second.asDictionary()->find("dateCreated");
    if (created == values->second.asDictionary()->end() || !created->second.toDate()) return record;
    const Date date = *created->second.toDate();
    const auto stored = Preset::getPresetCreatedOnDate(date, context);
    // System presets are never an item's own, so this also keeps them whole.
    if (!stored || stored->songInSetlists()) return record;
    Date fresh = Date::now();
    while (Preset::getPresetCreatedOnDate(fresh, context)) fresh = fresh.addingTimeInterval(0.001);
    Dictionary copy = record;
    (*copy[kArchivePresetDict].asDictionary())["dateCreated"] = Value(fresh);
    DevLog::write("Playlist item preset stored as a new copy: its date belongs to another preset");
    return copy;
}

}  // namespace

std::optional<Dictionary> SetlistSong::getArchiveDictForExport() const {
    const auto own = preset();
    std::optional<Dictionary> presetRecord = own ? own->getArchiveDictForExport() : std::nullopt;
    if (!presetRecord) {
        flagStoreForRegistryFix();
        return std::nullopt;
    }
    return Dictionary{{kArchiveSetlistSongDict, Value(getNSDictionaryOfValues())},
                      {kArchiveSetlistSongPresetDict, Value(std::move(*presetRecord))}};
}

Dictionary SetlistSong::getNSDictionaryOfValues() const {
    return attributeValuesOf(*this);
}

void SetlistSong::setValuesFromImportedDictionary(const Dictionary& values) {
    for (const AttributeDescription& attribute : entity().attributes()) {
        const auto it = values.find(attribute.name);
        if (it == values.end() || it->second.isNull() || !fitsAttribute(it->second, attribute.type)) continue;
        setValueForKey(attribute.name, it->second);
    }
}

SetlistSong::Ptr SetlistSong::importSetlistSongFromZippedData(const Dictionary& record,
                                                              ManagedObjectContext& context,
                                                              std::int64_t importAction,
                                                              const std::shared_ptr<Setlist>& setlist) {
    const auto presetEntry = record.find(kArchiveSetlistSongPresetDict);
    if (presetEntry == record.end() || !presetEntry->second.asDictionary()) return nullptr;
    // An item without its preset would only be removed again by the repairs.
    Error ignoredStatus;
    auto preset = Preset::importPresetFromZippedData(itemPresetRecord(*presetEntry->second.asDictionary(), context),
                                                     context, static_cast<std::uint64_t>(importAction), {},
                                                     ignoredStatus);
    if (!preset) return nullptr;
    auto item = newItemIn(context, setlist);
    preset->setCreatedBySetlistValue(true);
    item->setPreset(preset);
    const auto values = record.find(kArchiveSetlistSongDict);
    if (values != record.end() && values->second.asDictionary())
        item->setValuesFromImportedDictionary(*values->second.asDictionary());
    return item;
}

SetlistSong::Ptr SetlistSong::importSetlistSongFromTempoAdvanceSong(const TempoAdvanceSongPlayback& song,
                                                                    const std::shared_ptr<Preset>& preset,
                                                                    ManagedObjectContext& context,
                                                                    const std::shared_ptr<Setlist>& setlist) {
    auto item = newItemIn(context, setlist);
    if (preset) {
        preset->setCreatedBySetlistValue(true);
        item->setPreset(preset);
        preset->updateAutoAdvanceActionWhenReached(1);
        preset->setIsStandAlonePresetValue(true);
    }
    item->setOverrideRepeatsEnabledValue(true);
    item->setOverrideRepeatsValue(0);
    if (song.trackerState != 0 && song.stopAtCountEnd != 0) {
        if (song.trackerState == 2) {
            item->setOverrideRepeatsEnabledValue(false);
            item->setOverrideTimerEnabledValue(true);
            item->setOverrideTimerValue(
                static_cast<std::int16_t>(std::clamp<std::int64_t>(song.timerMax, 1, INT16_MAX)));
        } else if (song.trackerState == 1) {
            item->setOverrideRepeatsValue(
                static_cast<std::uint16_t>(std::clamp<std::int64_t>(song.barTotal, 0, UINT16_MAX)));
        }
    }
    item->setOverrideTempoValue(
        static_cast<std::uint16_t>(std::clamp<std::int64_t>(song.tempo, 0, UINT16_MAX)));
    item->setOverrideTempoEnabledValue(true);
    return item;
}

SetlistSong::Ptr SetlistSong::importSetlistSongFromTempoAdvanceSong(const TempoAdvanceSong& song,
                                                                    ManagedObjectContext& context,
                                                                    const std::shared_ptr<Setlist>& setlist) {
    return importSetlistSongFromTempoAdvanceSong(
        song.playback, Preset::importPresetFromTempoAdvanceSong(song, context), context, setlist);
}

}  // namespace tickora
