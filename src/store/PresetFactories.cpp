// New presets made from others: copies, a new preset from another's values, the
// rows that playlists hold (section titles, count-ins, playlist links), a preset
// rebuilt at a fixed date, and the attribute copying they rest on.
//
// Every new preset is made from its creation date ("now" for the user's own),
// so it starts with two empty rhythm lines; the copying then fills them.
#include <algorithm>

#include "platform/DevLog.h"
#include "rhythm/tools/ClassicalTempo.h"
#include "rhythm/tools/TimeSignatureHelper.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SystemTags.h"
#include "store/Tag.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

namespace {

Preset::Ptr newPresetDatedNow(ManagedObjectContext& context) {
    return Preset::getOrCreatePresetCreatedOnDate(Date::now(), context);
}

// Left for the next save: a fresh copy is the user's own and not an import.
void markAsOwnedAndNotImported(Preset& preset) {
    preset.setOnlineIsOwnerValue(true);
    preset.setOnlineImportedValue(false);
    preset.setValueForKey("onlineID", Value());
}

void removeAll(std::string& text, const std::string& marker) {
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.erase(at, marker.size());
}

}  // namespace

// A new library preset gets its own name and identity.
const std::vector<std::string>& Preset::newPresetExclusions() {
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

// A copy never takes its source's identity or its online and playlist bookkeeping.
const std::vector<std::string>& Preset::copyExclusions() {
    static const std::vector<std::string> list{
        "dateCreated",    "dateCreatedSectionTitle", "onlineID",      "onlineVersionNumber",
        "onlineImported", "createdBySetlist",        "statsTotalTime"};
    return list;
}

// Raw stored values, so cached titles and the index letter travel as they are.
void Preset::copyPresetAttributesFromPreset(const Preset& from, Preset& to,
                                            const std::vector<std::string>& excludingKeys) {
    copyAttributeValues(from, to, excludingKeys);
    const auto fromLines = from.metronomes();
    const auto toLines = to.metronomes();
    for (std::size_t i = 0; i < std::min<std::size_t>({fromLines.size(), toLines.size(), 2}); ++i)
        Metronome::copyMetronomeAttributesFromMetronome(*fromLines[i], *toLines[i], {});
    to.forceReloadOfDictionaryOfExtraProperties();
}

void Preset::copyPresetAttributesFromPreset(const Preset& from, Preset& to) {
    copyPresetAttributesFromPreset(from, to, {});
}

// The copy list carries tempo and tempoDecimal whatever the flag; the flag only
// sets the tempo once more, as the screens' "Update Pattern & Tempo" expects.
void Preset::updateFromMasterPreset(const Preset& master, bool includingTempo) {
    copyPresetAttributesFromPreset(master, *this, copyExclusions());
    std::vector<ManagedObjectPtr> labels;
    for (const auto& tag : master.presetHasTags()) labels.push_back(tag);
    setObjectsForKey("presetHasTags", labels);
    if (includingTempo) setTempoValue(master.tempoValue());
}

Preset::Ptr Preset::createNewPresetWithName(const std::string& name, const Preset& values, std::int64_t tempo,
                                            std::int64_t /*songLength*/, bool shouldSanitizeName) {
    std::string newName = name;
    if (shouldSanitizeName) newName = PrettyName::trimmedAndCapitalizedName(name).value_or(std::string());
    ManagedObjectContext& context = *values.managedObjectContext();
    Ptr preset = newPresetDatedNow(context);
    copyPresetAttributesFromPreset(values, *preset, newPresetExclusions());
    setNameForPreset(newName, *preset);
    preset->setDateModified(Date::now());
    preset->resetAppropriateExtraInfo();
    preset->setTempoValue(static_cast<std::int16_t>(tempo));
    (void)context.save();
    markAsOwnedAndNotImported(*preset);
    return preset;
}

Preset::Ptr Preset::createCopyOfPreset(const Preset& preset) {
    ManagedObjectContext& context = *preset.managedObjectContext();
    Ptr copy = newPresetDatedNow(context);
    copyPresetAttributesFromPreset(preset, *copy, copyExclusions());
    copy->setDateModified(Date::now());
    (void)context.save();
    markAsOwnedAndNotImported(*copy);
    return copy;
}

Preset::Ptr Preset::createEmptyTitlePresetWithName(const std::string& name, ManagedObjectContext& context) {
    Ptr preset = newPresetDatedNow(context);
    setNameForPreset(name, *preset);
    preset->setCreatedBySetlistValue(true);
    return preset;
}

Preset::Ptr Preset::createPlaylistLinkPresetForPlaylist(const Setlist& playlist) {
    ManagedObjectContext& context = *playlist.managedObjectContext();
    const Date now = Date::now();
    Ptr preset = getOrCreatePresetWithPredicate(Predicate::equals("dateCreated", Value(now)), context);
    preset->setDateCreated(now);
    preset->setName(playlist.nameToUseForPlaylistLink());
    // The link itself: the linked playlist is found again by its creation date.
    preset->setStatsLastPlayed(playlist.dateCreated());
    preset->setCreatedBySetlistValue(true);
    const std::optional<Date> linked = preset->statsLastPlayed();
    devlog("statsLastPlayed date = %s",
           linked ? std::to_string(linked->timeIntervalSince1970()).c_str() : "(null)");
    return preset;
}

std::shared_ptr<Setlist> Preset::linkedSetlist() const {
    if (!isLinkToAPlaylist()) return nullptr;
    const std::optional<Date> date = statsLastPlayed();
    if (!date || !managedObjectContext()) return nullptr;
    return Setlist::getSetlistCreatedOnDate(*date, *managedObjectContext());
}

std::string Preset::displayTitleForLinkedPlaylist() const {
    std::string title = name();
    removeAll(title, "\u2949");
    return title;
}

// Read from the preset's own labels, so that asking creates no tag: a query that
// wrote to the store would make every list refresh dirty the context.
bool Preset::isACountIn() const {
    if (isOldStyleCountIn()) return true;
    const auto tags = presetHasTags();
    return std::any_of(tags.begin(), tags.end(), [](const std::shared_ptr<Tag>& tag) {
        return tag->isSystemTag() && tag->tagName() == kTag_CountInSystemTag;
    });
}

Preset::Ptr Preset::createCountInPresetWithRepeats(std::int64_t repeats, const Ptr& basedOnPreset,
                                                   bool /*asSystemSkippableCountIn*/,
                                                   ManagedObjectContext& context) {
    Ptr preset = newPresetDatedNow(context);
    preset->setName("Count-in (" + (basedOnPreset ? basedOnPreset->name() : std::string()) + ")");
    if (auto tag = Tag::getOrCreateSystemTagWithName(std::string(kTag_CountInSystemTag), context))
        preset->addPresetHasTagsObject(tag);
    preset->setCreatedBySetlistValue(true);
    preset->setRepeatsValue(static_cast<std::int16_t>(repeats));

    std::int64_t top = 4, bottom = 4;
    if (basedOnPreset) {
        if (auto line = basedOnPreset->met0()) {
            top = line->timeSignatureTopValue();
            bottom = line->timeSignatureBottomValue();
        }
    }
    auto line = preset->met0();
    if (!line) return preset;
    if (line->isEmpty()) line->setDefaultValuesForMetronomeWithTimeSigTop(top, bottom);
    line->useOverlaySoundSet(1);
    // The overlay's count-in clicks: the downbeat full, the subdivisions of
    // shorter beats softer.
    line->changeVolForStickingLetter(10, 100.0);
    if (bottom >= 9) {
        line->changeVolForStickingLetters({11, 12, 13}, 80.0);
    } else if (bottom >= 5) {
        line->changeVolForStickingLetter(12, 80.0);
    }
    return preset;
}

Preset::Ptr Preset::createOrUpdateWithDateCreated(Date date, const std::string& name, std::int64_t top,
                                                  std::int64_t bottom, std::int64_t tempo,
                                                  ManagedObjectContext& context) {
    Ptr preset = getOrCreatePresetCreatedOnDate(date, context);
    preset->resetToDefaults();
    setNameForPreset(name, *preset);
    preset->setDefaultMultiplierForTimeSigTop(top, bottom);
    if (!TimeSignatureHelper::isRegularDenominator(static_cast<int>(bottom))) {
        // An irregular bottom (6, 12 ...) plays as a tuplet of the nearest
        // regular note value.
        const int nearestBottom = bottom < 4 ? 2 : bottom > 8 ? 8 : 4;
        auto components = ClassicalTempo::calculatedCustomMultiplerArrayFromTopNumber(
            static_cast<int>(bottom), nearestBottom, 4);
        preset->updateTempoMultiplierToType(7);
        if (components) preset->updateCustomMultiplierComponentsTo(*components);
    }
    preset->setTempoValue(static_cast<std::int16_t>(tempo));
    if (auto line1 = preset->met0()) {
        line1->setTimeSignatureTopValue(static_cast<std::int16_t>(top));
        line1->setTimeSignatureBottomValue(static_cast<std::int16_t>(bottom));
        line1->setDefaultValuesForMetronomeWithTimeSigTop(top, bottom);
    }
    if (auto line2 = preset->met1()) {
        line2->setTimeSignatureTopValue(static_cast<std::int16_t>(top));
        line2->setTimeSignatureBottomValue(static_cast<std::int16_t>(bottom));
    }
    return preset;
}

}  // namespace tickora
