#include "store/PlaylistItemPresets.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SystemTags.h"
#include "store/Tag.h"

namespace tickora {

namespace {

// What a copy never takes from its source: its identity and its online and
// playlist bookkeeping.
const std::vector<std::string>& copyExclusions() {
    static const std::vector<std::string> list{
        "dateCreated",    "dateCreatedSectionTitle", "onlineID",      "onlineVersionNumber",
        "onlineImported", "createdBySetlist",        "statsTotalTime"};
    return list;
}

// Values of the new-preset list: a new library preset gets its own name and identity.
const std::vector<std::string>& newPresetExclusions() {
    static const std::vector<std::string> list{"dateCreated",
                                               "dateCreatedSectionTitle",
                                               "name",
                                               "firstLetter",
                                               "currentPresetPreferredMinTempo",
                                               "currentPresetPreferredMaxTempo",
                                               "onlineID",
                                               "onlineVersionNumber",
                                               "createdBySetlist",
                                               "localContentReference",
                                               "statsTotalTime"};
    return list;
}

std::shared_ptr<Preset> newPresetDatedNow(ManagedObjectContext& context) {
    return Preset::getOrCreatePresetCreatedOnDate(Date::now(), context);
}

// Left for the next save, as a fresh copy is the user's own and not an import.
void markAsOwnedAndNotImported(Preset& preset) {
    preset.setOnlineIsOwnerValue(true);
    preset.setOnlineImportedValue(false);
    preset.setValueForKey("onlineID", Value());
}

}  // namespace

bool presetIsACountIn(const Preset& preset) {
    // Read from the preset's own labels, so that asking creates no tag.
    const auto tags = preset.presetHasTags();
    return preset.isOldStyleCountIn() ||
           std::any_of(tags.begin(), tags.end(), [](const std::shared_ptr<Tag>& tag) {
               return tag->isSystemTag() && tag->tagName() == kTag_CountInSystemTag;
           });
}

void copyPresetAttributes(const Preset& from, Preset& to, const std::vector<std::string>& excludingKeys) {
    for (const AttributeDescription& attribute : from.entity().attributes()) {
        if (std::find(excludingKeys.begin(), excludingKeys.end(), attribute.name) != excludingKeys.end())
            continue;
        to.setValueForKey(attribute.name, from.valueForKey(attribute.name));
    }
    auto fromLines = from.metronomes();
    auto toLines = to.metronomes();
    for (std::size_t i = 0; i < std::min<std::size_t>({fromLines.size(), toLines.size(), 2}); ++i)
        Metronome::copyMetronomeAttributesFromMetronome(*fromLines[i], *toLines[i], {});
    to.forceReloadOfDictionaryOfExtraProperties();
}

std::shared_ptr<Preset> createCopyOfPreset(const Preset& source) {
    ManagedObjectContext& context = *source.managedObjectContext();
    auto copy = newPresetDatedNow(context);
    copyPresetAttributes(source, *copy, copyExclusions());
    copy->setDateModified(Date::now());
    (void)context.save();
    markAsOwnedAndNotImported(*copy);
    return copy;
}

std::shared_ptr<Preset> createPlaylistLinkPresetForPlaylist(const Setlist& setlist) {
    ManagedObjectContext& context = *setlist.managedObjectContext();
    const Date now = Date::now();
    auto preset =
        Preset::getOrCreatePresetWithPredicate(Predicate::equals("dateCreated", Value(now)), context);
    preset->setDateCreated(now);
    preset->setName(setlist.nameToUseForPlaylistLink());
    preset->setStatsLastPlayed(setlist.dateCreated());
    preset->setCreatedBySetlistValue(true);
    const std::optional<Date> linked = preset->statsLastPlayed();
    devlog("statsLastPlayed date = %s",
           linked ? std::to_string(linked->timeIntervalSince1970()).c_str() : "(null)");
    return preset;
}

std::shared_ptr<Setlist> linkedSetlistOfPreset(const Preset& preset) {
    if (!preset.isLinkToAPlaylist()) return nullptr;
    const std::optional<Date> date = preset.statsLastPlayed();
    if (!date || !preset.managedObjectContext()) return nullptr;
    return Setlist::getSetlistCreatedOnDate(*date, *preset.managedObjectContext());
}

std::shared_ptr<Preset> createCountInPreset(std::int64_t repeats, const std::shared_ptr<Preset>& base,
                                            ManagedObjectContext& context) {
    auto preset = newPresetDatedNow(context);
    preset->setName("Count-in (" + (base ? base->name() : std::string()) + ")");
    if (auto tag = Tag::getOrCreateSystemTagWithName(std::string(kTag_CountInSystemTag), context))
        preset->addPresetHasTagsObject(tag);
    preset->setCreatedBySetlistValue(true);
    preset->setRepeatsValue(static_cast<std::int16_t>(repeats));

    std::int64_t top = 4, bottom = 4;
    if (base) {
        if (auto line = base->met0()) {
            top = line->timeSignatureTopValue();
            bottom = line->timeSignatureBottomValue();
        }
    }
    auto line = preset->met0();
    if (!line) return preset;
    if (line->isEmpty()) line->setDefaultValuesForMetronomeWithTimeSigTop(top, bottom);
    line->useOverlaySoundSet(1);
    line->changeVolForStickingLetter(10, 100.0);
    if (bottom >= 9) {
        line->changeVolForStickingLetters({11, 12, 13}, 80.0);
    } else if (bottom >= 5) {
        line->changeVolForStickingLetter(12, 80.0);
    }
    return preset;
}

std::shared_ptr<Preset> libraryPresetWithName(const std::string& name, ManagedObjectContext& context) {
    // A preset without the playlist flag is a library preset, as a stored NO would be.
    return Preset::getPresetWithPredicate(
        Predicate::equals("name", name) && Predicate::notEquals("createdBySetlist", true) &&
            Predicate::greater("dateCreated", Value(Date::fromTimeIntervalSince1970(0))),
        context);
}

std::shared_ptr<Preset> createNewPresetWithValues(const std::string& name, const Preset& source,
                                                  std::int64_t tempo) {
    ManagedObjectContext& context = *source.managedObjectContext();
    auto preset = newPresetDatedNow(context);
    copyPresetAttributes(source, *preset, newPresetExclusions());
    Preset::setNameForPreset(name, *preset);
    preset->setDateModified(Date::now());
    preset->resetAppropriateExtraInfo();
    preset->setTempoValue(static_cast<std::int16_t>(tempo));
    (void)context.save();
    markAsOwnedAndNotImported(*preset);
    return preset;
}

}  // namespace tickora
