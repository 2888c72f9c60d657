/*
 * Describes the stored object model in code and builds it once. buildModel declares eight
 * entities, each with a factory for its class, its attributes and relationships that name a target
 * entity and that entity's inverse key, then finalises the model. TickoraModel::model keeps the
 * result in a function-local static, so the first caller builds it and every later caller gets the
 * same immutable model. Each relationship here has its inverse declared on the other entity under
 * the same pair of names, and the delete rules decide what goes with a deleted object.
 */
#include "store/TickoraModel.h"

#include "store/GoalRecord.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora {

namespace {

// Entity and key names are strings that the rest of the store looks up by. A key renamed here must
// also be renamed in each accessor and predicate that uses it. Each entity name must match its
// class's kEntityName, which TickoraEntity passes to insertNewObject.
std::shared_ptr<const ManagedObjectModel> buildModel() {
    auto model = std::make_shared<ManagedObjectModel>("Tickora");
    // The factory makes the concrete Preset, so an object the context inserts for this entity can
    // be static_pointer_cast to Preset by TickoraEntity. After the type, each attribute takes a
    // default value ({} for none) and a flag that is set here only on name and dateCreated.
    EntityDescription preset("Preset", [] { return std::make_shared<Preset>(); });
    // Deleting a preset cascades to its rhythm lines and practice events. Its tags, its setlist
    // item and any item it was the original for only lose the link. metronomes carries a trailing
    // true that only Setlist's setlistSongs shares.
    preset.attribute("name", AttributeType::String, {}, true)
        .attribute("firstLetter", AttributeType::String)
        .attribute("dateCreated", AttributeType::Date, {}, true)
        .attribute("dateCreatedSectionTitle", AttributeType::String)
        .attribute("dateModified", AttributeType::Date)
        .attribute("dateModifiedSectionTitle", AttributeType::String)
        .attribute("tempo", AttributeType::Integer16)
        .attribute("tempoDecimal", AttributeType::Integer16)
        .attribute("repeats", AttributeType::Integer16)
        .attribute("timerStartSeconds", AttributeType::Integer16)
        .attribute("timeSigString", AttributeType::String)
        .attribute("numberOfMetronomes", AttributeType::Integer16)
        .attribute("metronomeWithLongestPattern", AttributeType::Integer32)
        .attribute("secondsInLongestPattern", AttributeType::Float)
        .attribute("type", AttributeType::Integer16)
        .attribute("isStandAlonePreset", AttributeType::Boolean)
        .attribute("createdBySetlist", AttributeType::Boolean)
        .attribute("isSong", AttributeType::Boolean)
        .attribute("songLength", AttributeType::Integer16)
        .attribute("songKey", AttributeType::String)
        .attribute("songLyrics", AttributeType::String)
        .attribute("notes", AttributeType::String)
        .attribute("linkedDoc", AttributeType::String)
        .attribute("archived", AttributeType::Boolean)
        .attribute("overlayLinkSwing", AttributeType::Integer16)
        .attribute("overlayLinkMute", AttributeType::Integer16)
        .attribute("metMuteLink", AttributeType::Integer16)
        .attribute("tapsBeforePlaybackStarts", AttributeType::Integer16)
        .attribute("tempoBracketingEnabled", AttributeType::Boolean)
        .attribute("currentPresetPreferredMinTempo", AttributeType::Integer16)
        .attribute("currentPresetPreferredMaxTempo", AttributeType::Integer16)
        .attribute("onlineDescription", AttributeType::String)
        .attribute("onlineID", AttributeType::String)
        .attribute("onlineUserName", AttributeType::String)
        .attribute("onlineImported", AttributeType::Boolean)
        .attribute("onlineIsOwner", AttributeType::Boolean)
        .attribute("onlineVersionNumber", AttributeType::Integer16)
        .attribute("statsLastPlayed", AttributeType::Date)
        .attribute("statsLeastPlayedBpm", AttributeType::Integer16)
        .attribute("statsMostPlayedBpm", AttributeType::Integer16)
        .attribute("statsTotalTime", AttributeType::Integer32)
        .attribute("transcribeID", AttributeType::String)
        .attribute("transcribeData", AttributeType::Binary)
        .attribute("localContentReference", AttributeType::Transformable)
        .toMany("metronomes", "Metronome", "preset", DeleteRule::Cascade, true)
        .toMany("practiceEvents", "PracticeEvent", "preset", DeleteRule::Cascade)
        .toMany("presetHasTags", "Tag", "tagHasPresets", DeleteRule::Nullify)
        .toOne("songInSetlists", "SetlistSong", "preset", DeleteRule::Nullify)
        .toMany("presetWasMasterForSetlistSong", "SetlistSong", "originalPreset", DeleteRule::Nullify);
    model->addEntity(std::move(preset));
    // Only Metronome gives attributes non-empty defaults: count volume 100, pans 50, and zero for
    // pattern length, mute probability and random type. A new rhythm line holds these before any
    // setter runs.
    EntityDescription metronome("Metronome", [] { return std::make_shared<Metronome>(); });
    // The preset link only nullifies, so deleting one line leaves its preset in place with one
    // line fewer, the state the repair tests treat as a corrupt preset.
    metronome.attribute("timeSignatureTop", AttributeType::Integer16)
        .attribute("timeSignatureBottom", AttributeType::Integer16)
        .attribute("rateList", AttributeType::Transformable)
        .attribute("rateListNoteRates", AttributeType::Transformable)
        .attribute("numberOf16thsInPattern", AttributeType::Integer16)
        .attribute("numberOfBars", AttributeType::Float)
        .attribute("lengthInSecondsOfPattern", AttributeType::Float, 0.0)
        .attribute("customRudimentA", AttributeType::Transformable)
        .attribute("customRudimentB", AttributeType::Transformable)
        .attribute("customAccents", AttributeType::Transformable)
        .attribute("sounds", AttributeType::Transformable)
        .attribute("accentVolumeLevel", AttributeType::Integer16)
        .attribute("countMainVolumeLevel", AttributeType::Integer16, 100)
        .attribute("countMainVolumeLevelB", AttributeType::Integer16)
        .attribute("countMainPanA", AttributeType::Integer16, 50)
        .attribute("countMainPanB", AttributeType::Integer16, 50)
        .attribute("accentResetType", AttributeType::Integer16)
        .attribute("rudimentResetType", AttributeType::Integer16)
        .attribute("detachedAccents", AttributeType::Integer16)
        .attribute("autoCountingOnLine", AttributeType::Integer16)
        .attribute("containsAccentsDiddlesTiesEtc", AttributeType::Integer16)
        .attribute("useKonnakolDrum", AttributeType::Integer16)
        .attribute("swingType", AttributeType::Integer16)
        .attribute("swingValue", AttributeType::Float)
        .attribute("muteProbability", AttributeType::Integer16, 0)
        .attribute("randomType", AttributeType::Integer16, 0)
        .toOne("preset", "Preset", "metronomes", DeleteRule::Nullify);
    model->addEntity(std::move(metronome));
    EntityDescription setlist("Setlist", [] { return std::make_shared<Setlist>(); });
    // Deleting a setlist cascades to its items, and since an item's preset link is Cascade as
    // well, the items' own presets go with them; playlist tags only lose the link.
    setlist.attribute("name", AttributeType::String, {}, true)
        .attribute("firstLetter", AttributeType::String)
        .attribute("notes", AttributeType::String)
        .attribute("dateCreated", AttributeType::Date, {}, true)
        .attribute("dateCreatedSectionTitle", AttributeType::String)
        .attribute("dateModified", AttributeType::Date)
        .attribute("dateModifiedSectionTitle", AttributeType::String)
        .attribute("autoAdvance", AttributeType::Boolean)
        .attribute("autoAdvanceContinuePlaying", AttributeType::Boolean)
        .attribute("autoAdvanceLoopingEnabled", AttributeType::Boolean)
        .attribute("autoAdvanceLoopNumber", AttributeType::Integer32)
        .attribute("autoAdvanceLoopNumberEnabled", AttributeType::Boolean)
        .attribute("bpmChange", AttributeType::Integer16)
        .attribute("bpmChangeEnabled", AttributeType::Boolean)
        .attribute("isHidden", AttributeType::Boolean)
        .attribute("onlineID", AttributeType::Integer16)
        .attribute("onlineImported", AttributeType::Boolean)
        .attribute("onlineUsername", AttributeType::String)
        .attribute("onlineDescription", AttributeType::String)
        .attribute("setLength", AttributeType::Integer16)
        .toMany("setlistSongs", "SetlistSong", "setlist", DeleteRule::Cascade, true)
        .toMany("playlistHasTags", "TagForPlaylists", "tagHasPlaylists", DeleteRule::Nullify);
    model->addEntity(std::move(setlist));
    EntityDescription setlistSong("SetlistSong", [] { return std::make_shared<SetlistSong>(); });
    // Each item has two preset links. preset is its own and is deleted with it. originalPreset
    // only loses the link. preset and songInSetlists are to-one on both sides, so a preset belongs
    // to at most one item.
    setlistSong.attribute("isSectionItemOfType", AttributeType::Integer32)
        .attribute("overrideTempo", AttributeType::Integer32)
        .attribute("overrideTempoEnabled", AttributeType::Boolean)
        .attribute("overrideRepeats", AttributeType::Integer32)
        .attribute("overrideRepeatsEnabled", AttributeType::Boolean)
        .attribute("overrideTimer", AttributeType::Integer16)
        .attribute("overrideTimerEnabled", AttributeType::Boolean)
        .attribute("notes", AttributeType::String)
        .attribute("overrideNotesEnabled", AttributeType::Boolean)
        .attribute("calculatedAppropriateNote", AttributeType::String)
        .attribute("calculatedAppropriateNoteType", AttributeType::Integer32)
        .attribute("calculatedSectionLength", AttributeType::Integer32)
        .toOne("preset", "Preset", "songInSetlists", DeleteRule::Cascade)
        .toOne("originalPreset", "Preset", "presetWasMasterForSetlistSong", DeleteRule::Nullify)
        .toOne("setlist", "Setlist", "setlistSongs", DeleteRule::Nullify);
    model->addEntity(std::move(setlistSong));
    EntityDescription tag("Tag", [] { return std::make_shared<Tag>(); });
    // Tag labels presets and TagForPlaylists labels setlists. Both hold a tagName, flagged like
    // the other key attributes, and a firstLetter, and both only nullify their links.
    tag.attribute("tagName", AttributeType::String, {}, true)
        .attribute("firstLetter", AttributeType::String)
        .toMany("tagHasPresets", "Preset", "presetHasTags", DeleteRule::Nullify);
    model->addEntity(std::move(tag));
    EntityDescription tagForPlaylists("TagForPlaylists", [] { return std::make_shared<TagForPlaylists>(); });
    tagForPlaylists.attribute("tagName", AttributeType::String, {}, true)
        .attribute("firstLetter", AttributeType::String)
        .toMany("tagHasPlaylists", "Setlist", "playlistHasTags", DeleteRule::Nullify);
    model->addEntity(std::move(tagForPlaylists));
    EntityDescription practiceEvent("PracticeEvent", [] { return std::make_shared<PracticeEvent>(); });
    // Declares the model's only index, a compound one over the preset relationship, timeStamp and
    // bpm. Deleting an event only unlinks it from its preset.
    practiceEvent.attribute("timeStamp", AttributeType::Date, {}, true)
        .attribute("timeStampEnd", AttributeType::Date)
        .attribute("seconds", AttributeType::Integer32)
        .attribute("bpm", AttributeType::Integer16, {}, true)
        .attribute("star", AttributeType::Integer16)
        .attribute("note", AttributeType::String)
        .attribute("presetName", AttributeType::String)
        .attribute("setlistName", AttributeType::String)
        .attribute("dateCreatedSectionTitle", AttributeType::String)
        .toOne("preset", "Preset", "practiceEvents", DeleteRule::Nullify)
        .index({"preset", "timeStamp", "bpm"});
    model->addEntity(std::move(practiceEvent));
    EntityDescription goalRecord("GoalRecord", [] { return std::make_shared<GoalRecord>(); });
    // GoalRecord has no relationships and refers to its owner only through ownerName, ownerType
    // and dateCreatedOfOwner. It is also the only entity with Integer64 attributes.
    goalRecord.attribute("uid", AttributeType::String, {}, true)
        .attribute("timestamp", AttributeType::Date)
        .attribute("dateCreatedSectionTitle", AttributeType::String)
        .attribute("ownerName", AttributeType::String)
        .attribute("ownerType", AttributeType::Integer64)
        .attribute("dateCreatedOfOwner", AttributeType::Date)
        .attribute("numberOfGoals", AttributeType::Integer64)
        .attribute("completedGoals", AttributeType::Integer64)
        .attribute("dayGoalSecs", AttributeType::Integer64)
        .attribute("dayGoalFractionComplete", AttributeType::Float)
        .attribute("targetSecs", AttributeType::Float)
        .attribute("targetFractionComplete", AttributeType::Float)
        .attribute("note", AttributeType::String);
    model->addEntity(std::move(goalRecord));
    // Comes after the last addEntity. Relationships name their targets by string, and several
    // targets (Metronome, SetlistSong, Tag) are added after the entity that points at them.
    model->finalise();
    return model;
}

}  // namespace

std::shared_ptr<const ManagedObjectModel> TickoraModel::model() {
    // C++ initialises this local static exactly once, even with concurrent first callers. Each
    // call returns another shared_ptr to the same const model, so no caller can change it after
    // finalise.
    static const std::shared_ptr<const ManagedObjectModel> model = buildModel();
    return model;
}

}  // namespace tickora
