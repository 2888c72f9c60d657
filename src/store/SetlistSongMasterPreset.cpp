// The link between an item's own preset and the library preset ("master") it was
// made from: finding the master, copying either way, and making a master for an
// item that has none.
#include "platform/DevLog.h"
#include "store/PlaylistItemPresets.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"
#include "store/StoreServices.h"
#include "store/Tag.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

namespace {

// Replaces the target's labels wholesale, so it ends up with exactly the source's tags and keeps
// none of its own.
void giveLabelsOf(const Preset& from, Preset& to) {
    std::vector<ManagedObjectPtr> labels;
    for (const auto& tag : from.presetHasTags()) labels.push_back(tag);
    to.setObjectsForKey("presetHasTags", labels);
}

}  // namespace

// Matched against attribute names as they stand: four of them name no attribute
// (the attributes are spelt onlineUserName, statsLastPlayed, statsLeastPlayedBpm and
// statsMostPlayedBpm), so those four attributes are copied, as they always were.
const std::vector<std::string>& SetlistSong::masterCopyExclusions() {
    static const std::vector<std::string> list{
        "dateCreated",      "dateCreatedSectionTitle", "practiceEvents",      "songInSetlists",
        "onlineID",         "onlineVersionNumber",     "onlineImported",      "onlineUsername",
        "createdBySetlist", "statsLeastPlayed",        "statsLeastPlayedBPM", "statsMostPlayedBPM",
        "statsTotalTime"};
    return list;
}

// Returns the stored link when one is set. Otherwise it looks up a library preset by the exact,
// untrimmed name of the item's own preset and stores any match as a side effect. Returns null when
// nothing matches.
std::shared_ptr<Preset> SetlistSong::masterPreset() {
    if (auto master = originalPreset()) return master;
    const auto own = preset();
    if (!own || !managedObjectContext()) return nullptr;
    if (auto found = libraryPresetWithName(own->name(), *managedObjectContext())) setOriginalPreset(found);
    return originalPreset();
}

// Does nothing when either preset is null. The labels are copied as well as the attributes, and
// the tempo goes into the item's override rather than onto its preset.
void SetlistSong::updateFromMasterPreset(const std::shared_ptr<Preset>& master, bool includingTempo) {
    const auto own = preset();
    if (!master || !own) return;
    copyPresetAttributes(*master, *own, masterCopyExclusions());
    giveLabelsOf(*master, *own);
    if (includingTempo) setOverrideTempoValue(static_cast<std::uint16_t>(master->tempoValue()));
}

void SetlistSong::updateFromOriginalPresetIncludingTempo(bool includingTempo) {
    updateFromMasterPreset(masterPreset(), includingTempo);
}

// Works in the reverse direction: own preset to master. Labels are not copied back, and the
// master's tempo comes from the item's override tempo.
void SetlistSong::updateOriginalPresetFromSetlistPresetIncludingTempo(bool includingTempo) {
    const auto master = masterPreset();
    const auto own = preset();
    if (!master || !own) return;
    copyPresetAttributes(*own, *master, masterCopyExclusions());
    if (includingTempo) master->setTempoValue(static_cast<std::int16_t>(overrideTempoValue()));
}

bool SetlistSong::itemExistsInPresetLibrary() const {
    const auto own = preset();
    if (!own || !managedObjectContext()) return false;
    // Unlike masterPreset, this trims the name before the lookup. For example, "Song " is looked
    // up as "Song".
    const std::string name = PrettyName::trimmedName(own->name()).value_or(std::string());
    return libraryPresetWithName(name, *managedObjectContext()) != nullptr;
}

// Returns null when there is no own preset, when the library already has that name, or for an
// empty preset or a count-in. Otherwise the own preset is marked linked, and a new library preset
// takes its values, override tempo and tags plus the optional tag, and becomes the master.
std::shared_ptr<Preset> SetlistSong::createParentInPresetLibraryWithTag(const std::shared_ptr<Tag>& tag) {
    const auto own = preset();
    if (!own) return nullptr;
    if (itemExistsInPresetLibrary()) {
        devlog("%s exists in Library already", own->name().c_str());
        return nullptr;
    }
    if (own->isAnEmptyPreset() || isACountIn()) return nullptr;
    own->setIsStandAlonePresetValue(false);
    const std::optional<ObjectID> loaded = StoreServices::loadedPresetID();
    // Compares object IDs, because the loaded preset is known only by its ID.
    if (loaded && *loaded == own->objectID()) PlaylistServices::notifyLoadedPresetBecameLinked();

    auto parent = createNewPresetWithValues(own->name(), *own, overrideTempoValue());
    for (const auto& label : own->presetHasTags()) parent->addPresetHasTagsObject(label);
    if (tag) parent->addPresetHasTagsObject(tag);
    setOriginalPreset(parent);
    return parent;
}

// Finds playlist items whose master itself belongs to a playlist, meaning songInSetlists is set.
// It clears that link, so a later masterPreset call falls back to a name lookup.
void SetlistSong::unhookSetlistSongsThatReferencePlaylistPresetsAsParentInManagedObjectContext(
    ManagedObjectContext& context) {
    const Predicate predicate =
        Predicate::notEquals("setlist", ObjectID{}) && Predicate::notEquals("originalPreset", ObjectID{});
    for (const auto& item : getAllSetlistSongsInManagedObjectContext(context, predicate)) {
        const auto master = item->originalPreset();
        if (master && master->objectIDForKey("songInSetlists").isValid()) {
            DevLog::write(
                "We have a playlist Preset that is referencing another playlist preset as it's original");
            item->setOriginalPreset(nullptr);
        }
    }
}

}  // namespace tickora
