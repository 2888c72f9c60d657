// A saved metronome setup: the library's presets, playlist items' own copies, count-ins,
// links and the system records.
// This file holds the stored attributes and relationships and declares the preset's
// behaviour, which lives beside it one concern per file (PresetSystemRecords.cpp,
// PresetNaming.cpp, PresetRhythmLines.cpp, PresetExtraProperties.cpp and the
// files named after the extra properties they serve).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rhythm/tools/PolyRhythmStoredSettings.h"
#include "store/TickoraManagedObject.h"

namespace tickora {

class Metronome;
class PracticeEvent;
class Setlist;
class SetlistSong;
class Tag;
struct TempoAdvanceSong;

// The name and notes of the preset that keeps the practice events of deleted presets.
inline constexpr const char* kDeletedPracticeEventsPresetName = "\U0001F5D1";
inline constexpr const char* kDeletedPracticeEventsPresetNotes =
    "This Preset is created automatically whenever you delete Presets.\n\nAny Practice Events from the "
    "deleted Presets are attached to this Preset so that your total practice time in the Practice Log "
    "isn't affected.\n\nIf you delete this Preset, those practice events will be deleted too.";

// Keys of the preset's extra properties (the JSON dictionary in onlineDescription).
inline constexpr const char* preset_tempo_multiplier = "preset_tempo_multiplier";
inline constexpr const char* preset_tempo_multiplier_custom_values = "preset_tempo_multiplier_custom_values";
inline constexpr const char* preset_delayAmountType = "preset_delayAmountType";
inline constexpr const char* presetKey_delayMet0 = "presetKey_delayMet0";
inline constexpr const char* presetKey_delayMet1 = "presetKey_delayMet1";
inline constexpr const char* presetKey_delayLink = "presetKey_delayLink";
inline constexpr const char* presetKey_swingLink = "presetKey_swingLink";
inline constexpr const char* presetKey_strokeGuideState = "presetKey_strokeGuideState";
inline constexpr const char* presetKey_MoreInfoURL = "presetKey_MoreInfoURL";
inline constexpr const char* presetKey_MoreInfoYouTubeCode = "presetKey_MoreInfoYouTubeCode";
inline constexpr const char* presetKey_ISRC = "presetKey_ISRC";
inline constexpr const char* presetKey_AppleID = "presetKey_AppleID";
inline constexpr const char* presetKey_SpotifyID = "presetKey_SpotifyID";
inline constexpr const char* presetKey_cueSoundIndex = "presetKey_cueSoundIndex";
inline constexpr const char* presetKey_cueText = "presetKey_cueText";
inline constexpr const char* preset_autoAdvStopPlaying = "preset_autoAdvStopPlaying";
inline constexpr const char* preset_countDownAlarmState = "preset_countDownAlarmState";
inline constexpr const char* presetKey_CountDownTimerAlarmSound = "presetKey_CountDownTimerAlarmSound";
inline constexpr const char* presetKey_zoomDictMet0 = "presetKey_zoomDictMet0";
inline constexpr const char* presetKey_zoomDictMet1 = "presetKey_zoomDictMet1";
inline constexpr const char* presetKey_scales = "presetKey_scales";
inline constexpr const char* presetKey_shuffleLockValues = "presetKey_shuffleLockValues";
inline constexpr const char* presetKey_polyrhythmValues = "presetKey_polyrhythmValues";
inline constexpr const char* presetKey_KonnakolChains = "presetKey_KonnakolChains";
inline constexpr const char* presetKey_setlistSongSmallEyeFontSize = "presetKey_setlistSongSmallEyeFontSize";
inline constexpr const char* presetKey_setlistSongLargeEyeFontSize = "presetKey_setlistSongLargeEyeFontSize";
inline constexpr const char* preset_hideInPDF = "preset_hideInPDF";
inline constexpr const char* presetKey_Goal = "presetKey_Goal";
// Where text in onlineDescription that could not be read is kept when another
// extra property is written, so that writing one setting never loses the others.
inline constexpr const char* presetKey_unreadableExtraProperties = "presetKey_unreadableExtraProperties";

// Help-page keys stored as the website address of the default and template presets.
inline constexpr const char* kURL_HelpDefaultPreset = "URL_HelpDefaultPreset";
inline constexpr const char* kURL_HelpTemplatePreset = "URL_HelpTemplatePreset";

// Keys of a preset's record in a library file.
inline constexpr const char* kArchivePresetDict = "kArchivePresetDict";
inline constexpr const char* kArchiveMet0Dict = "kArchiveMet0Dict";
inline constexpr const char* kArchiveMet1Dict = "kArchiveMet1Dict";
inline constexpr const char* kArchivePresetSystemTags = "kArchivePresetSystemTags";
inline constexpr const char* kArchivePresetUserTags = "kArchivePresetUserTags";

class Preset : public TickoraEntity<Preset> {
  public:
    static constexpr const char* kEntityName = "Preset";

    std::string name() const { return stringForKey("name"); }
    // Stores the name with its index letter; an empty name changes nothing.
    void setName(std::string value);
    std::string firstLetter() const { return stringForKey("firstLetter"); }
    void setFirstLetter(std::string value) { setValueForKey("firstLetter", std::move(value)); }
    std::optional<Date> dateCreated() const { return dateForKey("dateCreated"); }
    // Also stores the section title of the new date.
    void setDateCreated(std::optional<Date> value);
    // "Default" for the system and built-in presets, else the date in the library's section format.
    std::string dateCreatedSectionTitle() const;
    void setDateCreatedSectionTitle(std::string value) {
        setValueForKey("dateCreatedSectionTitle", std::move(value));
    }
    std::optional<Date> dateModified() const { return dateForKey("dateModified"); }
    // Also stores the section title of the new date.
    void setDateModified(std::optional<Date> value);
    std::string dateModifiedSectionTitle() const;
    void setDateModifiedSectionTitle(std::string value) {
        setValueForKey("dateModifiedSectionTitle", std::move(value));
    }
    const Value& tempo() const { return valueForKey("tempo"); }
    void setTempo(Value value) { setValueForKey("tempo", std::move(value)); }
    std::int16_t tempoValue() const { return static_cast<std::int16_t>(integerForKey("tempo")); }
    void setTempoValue(std::int16_t value) { setValueForKey("tempo", value); }
    const Value& tempoDecimal() const { return valueForKey("tempoDecimal"); }
    void setTempoDecimal(Value value) { setValueForKey("tempoDecimal", std::move(value)); }
    std::int16_t tempoDecimalValue() const {
        return static_cast<std::int16_t>(integerForKey("tempoDecimal"));
    }
    void setTempoDecimalValue(std::int16_t value) { setValueForKey("tempoDecimal", value); }
    const Value& repeats() const { return valueForKey("repeats"); }
    void setRepeats(Value value) { setValueForKey("repeats", std::move(value)); }
    std::int16_t repeatsValue() const { return static_cast<std::int16_t>(integerForKey("repeats")); }
    void setRepeatsValue(std::int16_t value) { setValueForKey("repeats", value); }
    const Value& timerStartSeconds() const { return valueForKey("timerStartSeconds"); }
    // A number is held to the stored range (see clampedInt16).
    void setTimerStartSeconds(Value value) {
        setValueForKey("timerStartSeconds",
                       value.isNumber() ? Value(clampedInt16(value.toInt())) : std::move(value));
    }
    std::int16_t timerStartSecondsValue() const { return clampedInt16(integerForKey("timerStartSeconds")); }
    void setTimerStartSecondsValue(std::int64_t value) {
        setValueForKey("timerStartSeconds", clampedInt16(value));
    }
    std::string timeSigString() const { return stringForKey("timeSigString"); }
    void setTimeSigString(std::string value) { setValueForKey("timeSigString", std::move(value)); }
    const Value& numberOfMetronomes() const { return valueForKey("numberOfMetronomes"); }
    void setNumberOfMetronomes(Value value) { setValueForKey("numberOfMetronomes", std::move(value)); }
    std::int16_t numberOfMetronomesValue() const {
        return static_cast<std::int16_t>(integerForKey("numberOfMetronomes"));
    }
    void setNumberOfMetronomesValue(std::int16_t value) { setValueForKey("numberOfMetronomes", value); }
    const Value& metronomeWithLongestPattern() const { return valueForKey("metronomeWithLongestPattern"); }
    void setMetronomeWithLongestPattern(Value value) {
        setValueForKey("metronomeWithLongestPattern", std::move(value));
    }
    std::uint16_t metronomeWithLongestPatternValue() const {
        return static_cast<std::uint16_t>(integerForKey("metronomeWithLongestPattern"));
    }
    void setMetronomeWithLongestPatternValue(std::uint16_t value) {
        setValueForKey("metronomeWithLongestPattern", value);
    }
    const Value& secondsInLongestPattern() const { return valueForKey("secondsInLongestPattern"); }
    void setSecondsInLongestPattern(Value value) {
        setValueForKey("secondsInLongestPattern", std::move(value));
    }
    float secondsInLongestPatternValue() const {
        return static_cast<float>(doubleForKey("secondsInLongestPattern"));
    }
    void setSecondsInLongestPatternValue(float value) { setValueForKey("secondsInLongestPattern", value); }
    const Value& type() const { return valueForKey("type"); }
    void setType(Value value) { setValueForKey("type", std::move(value)); }
    std::int64_t typeValue() const { return static_cast<std::int64_t>(integerForKey("type")); }
    void setTypeValue(std::int64_t value) { setValueForKey("type", static_cast<std::int16_t>(value)); }
    const Value& isStandAlonePreset() const { return valueForKey("isStandAlonePreset"); }
    void setIsStandAlonePreset(Value value) { setValueForKey("isStandAlonePreset", std::move(value)); }
    bool isStandAlonePresetValue() const { return boolForKey("isStandAlonePreset"); }
    void setIsStandAlonePresetValue(bool value) { setValueForKey("isStandAlonePreset", value); }
    const Value& createdBySetlist() const { return valueForKey("createdBySetlist"); }
    void setCreatedBySetlist(Value value) { setValueForKey("createdBySetlist", std::move(value)); }
    bool createdBySetlistValue() const { return boolForKey("createdBySetlist"); }
    void setCreatedBySetlistValue(bool value) { setValueForKey("createdBySetlist", value); }
    const Value& isSong() const { return valueForKey("isSong"); }
    void setIsSong(Value value) { setValueForKey("isSong", std::move(value)); }
    bool isSongValue() const { return boolForKey("isSong"); }
    void setIsSongValue(bool value) { setValueForKey("isSong", value); }
    const Value& songLength() const { return valueForKey("songLength"); }
    void setSongLength(Value value) { setValueForKey("songLength", std::move(value)); }
    std::int16_t songLengthValue() const { return static_cast<std::int16_t>(integerForKey("songLength")); }
    void setSongLengthValue(std::int16_t value) { setValueForKey("songLength", value); }
    std::string songKey() const { return stringForKey("songKey"); }
    void setSongKey(std::string value) { setValueForKey("songKey", std::move(value)); }
    std::string songLyrics() const { return stringForKey("songLyrics"); }
    void setSongLyrics(std::string value) { setValueForKey("songLyrics", std::move(value)); }
    std::string notes() const { return stringForKey("notes"); }
    void setNotes(std::string value) { setValueForKey("notes", std::move(value)); }
    std::string linkedDoc() const { return stringForKey("linkedDoc"); }
    void setLinkedDoc(std::string value) { setValueForKey("linkedDoc", std::move(value)); }
    const Value& archived() const { return valueForKey("archived"); }
    void setArchived(Value value) { setValueForKey("archived", std::move(value)); }
    bool archivedValue() const { return boolForKey("archived"); }
    void setArchivedValue(bool value) { setValueForKey("archived", value); }
    const Value& overlayLinkSwing() const { return valueForKey("overlayLinkSwing"); }
    void setOverlayLinkSwing(Value value) { setValueForKey("overlayLinkSwing", std::move(value)); }
    std::int16_t overlayLinkSwingValue() const {
        return static_cast<std::int16_t>(integerForKey("overlayLinkSwing"));
    }
    void setOverlayLinkSwingValue(std::int16_t value) { setValueForKey("overlayLinkSwing", value); }
    const Value& overlayLinkMute() const { return valueForKey("overlayLinkMute"); }
    void setOverlayLinkMute(Value value) { setValueForKey("overlayLinkMute", std::move(value)); }
    std::int16_t overlayLinkMuteValue() const {
        return static_cast<std::int16_t>(integerForKey("overlayLinkMute"));
    }
    void setOverlayLinkMuteValue(std::int16_t value) { setValueForKey("overlayLinkMute", value); }
    const Value& metMuteLink() const { return valueForKey("metMuteLink"); }
    void setMetMuteLink(Value value) { setValueForKey("metMuteLink", std::move(value)); }
    std::int16_t metMuteLinkValue() const { return static_cast<std::int16_t>(integerForKey("metMuteLink")); }
    void setMetMuteLinkValue(std::int16_t value) { setValueForKey("metMuteLink", value); }
    const Value& tapsBeforePlaybackStarts() const { return valueForKey("tapsBeforePlaybackStarts"); }
    void setTapsBeforePlaybackStarts(Value value) {
        setValueForKey("tapsBeforePlaybackStarts", std::move(value));
    }
    std::int16_t tapsBeforePlaybackStartsValue() const {
        return static_cast<std::int16_t>(integerForKey("tapsBeforePlaybackStarts"));
    }
    void setTapsBeforePlaybackStartsValue(std::int16_t value) {
        setValueForKey("tapsBeforePlaybackStarts", value);
    }
    const Value& tempoBracketingEnabled() const { return valueForKey("tempoBracketingEnabled"); }
    void setTempoBracketingEnabled(Value value) {
        setValueForKey("tempoBracketingEnabled", std::move(value));
    }
    bool tempoBracketingEnabledValue() const { return boolForKey("tempoBracketingEnabled"); }
    void setTempoBracketingEnabledValue(bool value) { setValueForKey("tempoBracketingEnabled", value); }
    const Value& currentPresetPreferredMinTempo() const {
        return valueForKey("currentPresetPreferredMinTempo");
    }
    void setCurrentPresetPreferredMinTempo(Value value) {
        setValueForKey("currentPresetPreferredMinTempo", std::move(value));
    }
    std::int16_t currentPresetPreferredMinTempoValue() const {
        return static_cast<std::int16_t>(integerForKey("currentPresetPreferredMinTempo"));
    }
    void setCurrentPresetPreferredMinTempoValue(std::int16_t value) {
        setValueForKey("currentPresetPreferredMinTempo", value);
    }
    const Value& currentPresetPreferredMaxTempo() const {
        return valueForKey("currentPresetPreferredMaxTempo");
    }
    void setCurrentPresetPreferredMaxTempo(Value value) {
        setValueForKey("currentPresetPreferredMaxTempo", std::move(value));
    }
    std::int16_t currentPresetPreferredMaxTempoValue() const {
        return static_cast<std::int16_t>(integerForKey("currentPresetPreferredMaxTempo"));
    }
    void setCurrentPresetPreferredMaxTempoValue(std::int16_t value) {
        setValueForKey("currentPresetPreferredMaxTempo", value);
    }
    std::string onlineDescription() const { return stringForKey("onlineDescription"); }
    void setOnlineDescription(std::string value) { setValueForKey("onlineDescription", std::move(value)); }
    std::string onlineID() const { return stringForKey("onlineID"); }
    void setOnlineID(std::string value) { setValueForKey("onlineID", std::move(value)); }
    std::string onlineUserName() const { return stringForKey("onlineUserName"); }
    void setOnlineUserName(std::string value) { setValueForKey("onlineUserName", std::move(value)); }
    const Value& onlineImported() const { return valueForKey("onlineImported"); }
    void setOnlineImported(Value value) { setValueForKey("onlineImported", std::move(value)); }
    bool onlineImportedValue() const { return boolForKey("onlineImported"); }
    void setOnlineImportedValue(bool value) { setValueForKey("onlineImported", value); }
    const Value& onlineIsOwner() const { return valueForKey("onlineIsOwner"); }
    void setOnlineIsOwner(Value value) { setValueForKey("onlineIsOwner", std::move(value)); }
    bool onlineIsOwnerValue() const { return boolForKey("onlineIsOwner"); }
    void setOnlineIsOwnerValue(bool value) { setValueForKey("onlineIsOwner", value); }
    const Value& onlineVersionNumber() const { return valueForKey("onlineVersionNumber"); }
    void setOnlineVersionNumber(Value value) { setValueForKey("onlineVersionNumber", std::move(value)); }
    std::int16_t onlineVersionNumberValue() const {
        return static_cast<std::int16_t>(integerForKey("onlineVersionNumber"));
    }
    void setOnlineVersionNumberValue(std::int16_t value) { setValueForKey("onlineVersionNumber", value); }
    std::optional<Date> statsLastPlayed() const { return dateForKey("statsLastPlayed"); }
    void setStatsLastPlayed(std::optional<Date> value) { setOptionalDate("statsLastPlayed", value); }
    const Value& statsLeastPlayedBpm() const { return valueForKey("statsLeastPlayedBpm"); }
    void setStatsLeastPlayedBpm(Value value) { setValueForKey("statsLeastPlayedBpm", std::move(value)); }
    std::int16_t statsLeastPlayedBpmValue() const {
        return static_cast<std::int16_t>(integerForKey("statsLeastPlayedBpm"));
    }
    void setStatsLeastPlayedBpmValue(std::int16_t value) { setValueForKey("statsLeastPlayedBpm", value); }
    const Value& statsMostPlayedBpm() const { return valueForKey("statsMostPlayedBpm"); }
    void setStatsMostPlayedBpm(Value value) { setValueForKey("statsMostPlayedBpm", std::move(value)); }
    std::int16_t statsMostPlayedBpmValue() const {
        return static_cast<std::int16_t>(integerForKey("statsMostPlayedBpm"));
    }
    void setStatsMostPlayedBpmValue(std::int16_t value) { setValueForKey("statsMostPlayedBpm", value); }
    const Value& statsTotalTime() const { return valueForKey("statsTotalTime"); }
    void setStatsTotalTime(Value value) { setValueForKey("statsTotalTime", std::move(value)); }
    std::int32_t statsTotalTimeValue() const {
        return static_cast<std::int32_t>(integerForKey("statsTotalTime"));
    }
    void setStatsTotalTimeValue(std::int32_t value) { setValueForKey("statsTotalTime", value); }
    std::string transcribeID() const { return stringForKey("transcribeID"); }
    void setTranscribeID(std::string value) { setValueForKey("transcribeID", std::move(value)); }
    Data transcribeData() const { return dataForKey("transcribeData"); }
    void setTranscribeData(Data value) { setValueForKey("transcribeData", std::move(value)); }
    const Value& localContentReference() const { return valueForKey("localContentReference"); }
    void setLocalContentReference(Value value) { setValueForKey("localContentReference", std::move(value)); }
    std::vector<std::shared_ptr<Metronome>> metronomes() const;
    std::size_t metronomesCount() const { return countForKey("metronomes"); }
    void addMetronomesObject(const std::shared_ptr<Metronome>& value);
    void removeMetronomesObject(const std::shared_ptr<Metronome>& value);
    void insertObjectInMetronomesAtIndex(const std::shared_ptr<Metronome>& value, std::size_t index);
    void removeObjectFromMetronomesAtIndex(std::size_t index) {
        removeObjectAtIndexForKey("metronomes", index);
    }
    void setMetronomes(const std::vector<std::shared_ptr<Metronome>>& values);
    std::vector<std::shared_ptr<PracticeEvent>> practiceEvents() const;
    std::size_t practiceEventsCount() const { return countForKey("practiceEvents"); }
    void addPracticeEventsObject(const std::shared_ptr<PracticeEvent>& value);
    void removePracticeEventsObject(const std::shared_ptr<PracticeEvent>& value);
    std::vector<std::shared_ptr<Tag>> presetHasTags() const;
    std::size_t presetHasTagsCount() const { return countForKey("presetHasTags"); }
    void addPresetHasTagsObject(const std::shared_ptr<Tag>& value);
    void removePresetHasTagsObject(const std::shared_ptr<Tag>& value);
    std::shared_ptr<SetlistSong> songInSetlists() const;
    void setSongInSetlists(const std::shared_ptr<SetlistSong>& value);
    std::vector<std::shared_ptr<SetlistSong>> presetWasMasterForSetlistSong() const;
    std::size_t presetWasMasterForSetlistSongCount() const {
        return countForKey("presetWasMasterForSetlistSong");
    }
    void addPresetWasMasterForSetlistSongObject(const std::shared_ptr<SetlistSong>& value);
    void removePresetWasMasterForSetlistSongObject(const std::shared_ptr<SetlistSong>& value);

    // ---------------------------------------------------------------- identity and system presets
    // System presets live at fixed creation dates, in whole seconds after 1970.
    static constexpr double kImportPresetSeconds = -3;
    static constexpr double kClipboardPresetSeconds = -2;
    static constexpr double kDailyLogPresetSeconds = -1;
    static constexpr double kUndoPresetSeconds = 0;
    static constexpr double kDefaultPresetSeconds = 1;
    static constexpr double kTemplatePresetSeconds = 3;
    static constexpr double kDefaultPolyrhythmPresetSeconds = 10;
    static constexpr double kStartOfDemoPresetsSeconds = 1000;
    static constexpr double kArchivePresetSeconds = 2998;
    static constexpr double kTrashPresetSeconds = 2999;
    static constexpr double kEndOfDemoPresetsSeconds = 3000;

    static Date dateForDefaultPreset() { return Date::fromTimeIntervalSince1970(kDefaultPresetSeconds); }
    static Date dateForDeletedPracticeLogPreset() {
        return Date::fromTimeIntervalSince1970(kTrashPresetSeconds);
    }
    static Date dateForStartOfDemoPresets() {
        return Date::fromTimeIntervalSince1970(kStartOfDemoPresetsSeconds);
    }
    static Date dateForEndOfDemoPresets() {
        return Date::fromTimeIntervalSince1970(kEndOfDemoPresetsSeconds);
    }

    // The earliest created match; logs when there are several, or no predicate.
    static Ptr getPresetWithPredicate(const std::optional<Predicate>& predicate,
                                      ManagedObjectContext& context);
    static Ptr getPresetCreatedOnDate(Date date, ManagedObjectContext& context);
    static Ptr retrievePresetCreatedOnDate(Date date, ManagedObjectContext& context) {
        return getPresetCreatedOnDate(date, context);
    }
    // A match, or a new preset with two empty rhythm lines (its creation date is the caller's).
    static Ptr getOrCreatePresetWithPredicate(const Predicate& predicate, ManagedObjectContext& context);
    static Ptr getOrCreatePresetCreatedOnDate(Date date, ManagedObjectContext& context);
    static Ptr getDefaultPresetInMoc(ManagedObjectContext& context);
    static Ptr getTemplatePresetInMoc(ManagedObjectContext& context);
    static Ptr getOrCreateDailyLogPresetInManagedObjectContext(ManagedObjectContext& context);
    static Ptr getOrCreateArchivePresetInMoc(ManagedObjectContext& context);
    static Ptr getArchivePresetInMoc(ManagedObjectContext& context);
    static Ptr getTrashPresetInMoc(ManagedObjectContext& context);
    // The preset that keeps the practice events of deleted presets, named and
    // explained each time it is fetched.
    static Ptr getOrCreateTrashPresetInMoc(ManagedObjectContext& context);
    // The built-in preset of that exact name.
    static Ptr getDefaultPresetWithName(const std::string& name, ManagedObjectContext& context);
    static List getAllDemoPresetsInManagedObjectContext(ManagedObjectContext& context);
    static Date getNextAvailableDefaultPresetDateInManagedObjectContext(ManagedObjectContext& context);

    // ---------------------------------------------------------------- naming
    static void setNameForPreset(const std::string& name, Preset& preset);
    // The name without the markers of imports, libraries and links.
    std::string cleanedName() const;
    static std::string cleanedPresetName(const std::string& name);
    void addSpaceToEndOfName();
    static std::string titleForArrayOfPresets(const List& presets);
    // The name after the document symbol, as rich text for a label (StoreServices).
    std::string presetNameWithIcon() const;

    // ---------------------------------------------------------------- flags
    std::shared_ptr<Metronome> met0() const;
    std::shared_ptr<Metronome> met1() const;
    // Two rhythm lines; a preset without them is flagged for repair at the next launch.
    bool isValidPreset() const;
    bool isCurrentlyLoaded() const;
    bool isLooping() const;
    bool isTranscribePreset() const;
    bool isDefaultPreset() const;
    bool isDefaultPolyRhythmPreset() const;
    bool isArchivePreset() const;
    bool isTrashPreset() const;
    bool isImportPreset() const;
    bool isDemoPreset() const;
    bool isInAPlaylist() const;
    bool isLibraryPreset() const { return !isInAPlaylist(); }
    bool hasTextNotes() const;
    bool isAnEmptyPreset() const;
    bool isDurationCalculation() const;
    bool isWebsiteLink() const;
    bool isLinkToAPlaylist() const;
    bool isOldStyleCountIn() const;
    bool containsFlamsOrDrags() const;
    // Not for the playlist's system rows (repeat marks, alternate endings) or website links.
    bool allowsEditing() const;
    // Not for the default presets or the playlist's system rows.
    bool allowsRename() const;

    // ---------------------------------------------------------------- rhythm lines
    std::int64_t numberOf16thsInLongestPattern() const;
    std::shared_ptr<Metronome> longestMetronme() const;
    double secondsInOneRepeatAtTempo(std::int64_t tempo) const;
    std::int64_t longestLatencyRequired() const;
    std::int64_t num16thsForFlashPlayPulse() const;
    void updateTimeSig();
    void updateThingsThatMightNeedUpdating() { updateTimeSig(); }
    void ensureHiddenFaderVolIsMax();
    void muteLine2IfUnusedAndNoVoice() {}
    void resetToDefaults();
    void clearPreset();
    void applyDefaultSettingsIfEmpty();
    void applyDefaultSounds();
    void setSoundsFromPreset(const Preset& other);

    // ================================================================ factories and attribute copying
    // (PresetFactories.cpp). Each new preset is dated now, in the source's context.

    // The attributes a new preset from another's values, and a copy, do not take.
    static const std::vector<std::string>& newPresetExclusions();
    static const std::vector<std::string>& copyExclusions();
    // Every attribute not listed, as stored; then line 1 to line 1 and line 2 to line 2.
    static void copyPresetAttributesFromPreset(const Preset& from, Preset& to,
                                               const std::vector<std::string>& excludingKeys);
    static void copyPresetAttributesFromPreset(const Preset& from, Preset& to);
    // The copy list's attributes and exactly the master's labels; the tempo once
    // more when asked.
    void updateFromMasterPreset(const Preset& master, bool includingTempo);
    // The song length is not used: the new preset takes the source's. Saves the context.
    static Ptr createNewPresetWithName(const std::string& name, const Preset& values, std::int64_t tempo,
                                       std::int64_t songLength, bool shouldSanitizeName = false);
    // Keeps the name; owned and not imported; saves the context.
    static Ptr createCopyOfPreset(const Preset& preset);
    // A playlist's title row: empty lines, created by the playlist.
    static Ptr createEmptyTitlePresetWithName(const std::string& name, ManagedObjectContext& context);
    static Ptr createPlaylistLinkPresetForPlaylist(const Setlist& playlist);
    // The playlist a link preset stands for, while it exists.
    std::shared_ptr<Setlist> linkedSetlist() const;
    std::string displayTitleForLinkedPlaylist() const;
    // The flag is not used.
    static Ptr createCountInPresetWithRepeats(std::int64_t repeats, const Ptr& basedOnPreset,
                                              bool asSystemSkippableCountIn, ManagedObjectContext& context);
    // An old-style count-in, or one carrying the count-in system tag.
    bool isACountIn() const;
    // The preset at the date, reset and rebuilt in that time signature and tempo.
    static Ptr createOrUpdateWithDateCreated(Date date, const std::string& name, std::int64_t top,
                                             std::int64_t bottom, std::int64_t tempo,
                                             ManagedObjectContext& context);

    // ================================================================ archive record (PresetArchive.cpp)
    // The preset's record in library files and backups: its attributes, its two
    // lines' attributes and its label names. Records are read as outside input:
    // one that is not whole and well formed is refused and changes nothing.
    enum ImportActionToTake : std::uint64_t {
        kImportWhenNewer = 1,  // replace an existing preset when the file's copy is newer
        kImportAlwaysReplace = 2,
        kImportAlwaysSkip = 3,
    };
    // Every attribute by name, null where it has no value.
    Dictionary getNSDictionaryOfValues() const;
    // Nothing for a preset without its two lines.
    std::optional<Dictionary> getArchiveDictForExport() const;
    // A keyed archive of the valid presets' records; nothing for no presets. An
    // empty or missing group label is written as kNoGroupTag.
    static std::optional<Data> zipPresets(const List& presets, const std::optional<std::string>& groupTag,
                                          std::int64_t includingFiles);
    // The matched or created preset (also when skipped), or nothing for bad data.
    // `importStatus` is always written (ImportStatus.h).
    static Ptr importPresetFromZippedData(const Dictionary& record, ManagedObjectContext& context,
                                          std::uint64_t importAction,
                                          const std::vector<std::shared_ptr<Tag>>& addTags,
                                          Error& importStatus);
    // Writes the record's attributes as stored values, except the online and
    // statistics ones that stay with this store; nulls leave a value alone.
    void setValuesFromImportedDictionary(const Dictionary& values);
    // Replaces this preset's values with a record's, without matching; a broken
    // record changes nothing. The labels are not applied.
    void setPresetDataFromDict(const Dictionary& record, ManagedObjectContext& context);
    // New creation dates one second apart from now, and "🖥" as the only user label.
    static void preparePresetsForDemoExport(const List& presets);
    // The name made one file-name component, then ".zef".
    std::string getExportFileName() const;
    // The whole record checked: the three attribute dictionaries, the lines'
    // lists, the label names, and a creation date to match by.
    static Status checkArchiveRecord(const Dictionary& record);

    // ================================================================ pasting between lines
    // (PresetPasting.cpp) Whole-preset and sound keys the paste editor offers beside the line keys.
    static constexpr const char* kPresetTempo = "kPresetTempo";
    static constexpr const char* kPreset_LoopOrTimer = "kPreset_LoopOrTimer";
    static constexpr const char* kMetronomeSounds = "kMetronomeSounds";
    static constexpr const char* kOverlaySounds = "kOverlaySounds";
    static constexpr const char* kOverlayVolumes = "kOverlayVolumes";
    static constexpr const char* kOverlayMarker = "kOverlayMarker";
    // The 28 names that cover a rhythm line: its 26 attributes, "kMet_timeSig"
    // (the time signature as one unit) and "kMet_zoomAmount" (its display zoom).
    static const std::vector<std::string>& lineKeys();
    // Copies the chosen parts of one line of `source` onto a line of each target;
    // playlist section headers are left alone.
    static void pasteFromPreset(const Preset& source, std::int64_t metNumber0or1, const List& toPresets,
                                std::int64_t metronomeNumber0or1,
                                const std::vector<std::string>& includingKeys);
    // Every line attribute but the excluded ones, onto every target.
    static void pasteFromPresetExcludingKeys(const Preset& source, std::int64_t metNumber0or1,
                                             const List& toPresets, std::int64_t metronomeNumber0or1,
                                             const std::vector<std::string>& excludingKeys);
    static void pasteFromPresetExcludingKeys(const Preset& source, std::int64_t metNumber0or1,
                                             Preset& toPreset, std::int64_t metronomeNumber0or1,
                                             const std::vector<std::string>& excludingKeys);
    // The rhythms change places; the overlay settings stay with the first position.
    void swapSequencers();
    // Line 2 becomes the stroke guide of line 1; the completion gets the result
    // (Metronome::StrokeGuideResult) and whether line 1's pattern will shift.
    void createStrokeGuideForMet2FromMet1withCompletion(
        const std::function<void(std::int64_t result, bool willShift)>& completion);
    bool canBeMadeLeftie() const;
    void makeLeftieWithCompletion(const std::function<void(bool mirrored)>& completion);

    // ================================================================ other app's songs
    // (PresetTempoAdvanceSong.cpp) Name, multiplier, both lines' sounds and beats from the song; not its
    // tempo.
    void setValuesFromTempoAdvanceSong(const TempoAdvanceSong& song);
    // A new preset dated now, labelled with the song's import label.
    static Ptr importPresetFromTempoAdvanceSong(const TempoAdvanceSong& song, ManagedObjectContext& context);

    // ---------------------------------------------------------------- extra properties
    // The parsed dictionary, read from onlineDescription once and cached.
    const Dictionary& dictionaryOfExtraProperties() const;
    // Caches the dictionary and stores it as JSON; a dictionary with no JSON form
    // (none given, or holding data, dates or non-finite numbers) changes nothing.
    void updateDictionaryOfExtraPropertiesTo(const std::optional<Dictionary>& dictionary);
    // A null value removes the key.
    void updateDictOfExtraPropertiesValue(Value value, const std::string& key);
    void forceReloadOfDictionaryOfExtraProperties();
    // An empty string removes the key.
    void extraInfoSetString(const std::optional<std::string>& text, const std::string& key);

    std::int64_t tempoMultiplierType() const;
    void updateTempoMultiplierToType(std::int64_t type);
    std::optional<Array> customMultiplierComponents() const;
    void updateCustomMultiplierComponentsTo(const std::optional<Array>& components);
    std::int64_t delayAmountType() const;
    void updateDelayAmountToType(std::int64_t type);
    std::int64_t delayForMet(std::int64_t met) const;
    void updateDelayForMet(std::int64_t met, std::int64_t percent);
    bool delayLink() const;
    void delayLinkIsOn(bool on);
    bool swingLink() const;
    void swingLinkIsOn(bool on);
    bool strokeGuideIsOn() const;
    void turnStrokeGuideOn(bool on);
    std::optional<std::string> extraInfoWebsiteURL() const;
    void updateExtraInfoWebsiteURLto(const std::optional<std::string>& url);
    std::optional<std::string> extraInfoYouTubeCode() const;
    void updateExtraInfoYoutubeCodeto(const std::optional<std::string>& code);
    std::optional<std::string> extraInfoISRC() const;
    void updateExtraInfoISRCto(const std::optional<std::string>& isrc);
    std::optional<std::string> extraInfoAppleMusicID() const;
    void updateExtraInfoAppleMusicIDto(const std::optional<std::string>& id);
    std::optional<std::string> extraInfoSpotifyID() const;
    void updateExtraInfoSpotifyIDto(const std::optional<std::string>& id);
    std::int64_t cueSoundIndex() const;
    void updateCueSoundIndexTo(std::int64_t index);
    std::optional<std::string> cueText() const;
    void updateCueTextTo(const std::optional<std::string>& text);
    std::int64_t autoAdvanceActionWhenReached() const;
    void updateAutoAdvanceActionWhenReached(std::int64_t action);
    std::int64_t countDownAlarmState() const;
    void updateCountDownAlarmStateTo(std::int64_t state);
    std::int64_t countDownAlarmSoundIndex() const;
    void setCountDownAlarmSoundIndex(std::int64_t index);
    float eyeNotesSmallFontSize() const;
    void updateEyeNotesSmallFontSize(float size);
    float eyeNotesLargeFontSize() const;
    void updateEyeNotesLargeFontSize(float size);
    bool hideInPDF() const;
    void updateHideInPDF(bool hide);
    std::optional<Dictionary> shuffleLockDict() const;
    void updateShuffleLockToDict(const Dictionary& locks);
    Array konnakolChains() const;
    void setKonnakolChains(const std::optional<Array>& chains);

    // Tempo multiplier (PresetTempoMultiplier.cpp).
    float tempoMultiplierFloatValue() const;
    float customMultiplierValue() const;
    std::string nestedTupletParentString() const;
    std::string tempoMultiplierNoteLabel() const;
    // The note symbol of a tempo-multiplier type: "q", "q.", "e" ... "C" for custom, "?" for none.
    static std::string symbolForTempoMultiplier(std::int64_t type);
    void setDefaultMultiplierForTimeSigTop(std::int64_t top, std::int64_t bottom);
    void useTempoDetailsFromPreset(const Preset& other);

    // Countdown alarm, zoom, scales and polyrhythm (PresetDisplaySettings.cpp).
    bool countDownAlarmIsOn() const;
    void updatezoomForMet(std::int64_t met, std::int64_t layoutState, float value);
    float zoomForMet(std::int64_t met, std::int64_t layoutState) const;
    std::optional<Dictionary> allZoomStatesForMet(std::int64_t met) const;
    void setAllZoomStatesForMet(std::int64_t met, const std::optional<Dictionary>& zoomDict);
    void mirrorZoomFromMet(std::int64_t fromMet, std::int64_t toMet);
    std::optional<Array> met0Scale() const;
    std::optional<Array> met1Scale() const;
    void setMet0Scale(const Array& scale);
    void setMet1Scale(const Array& scale);
    void setScaleForMet(std::int64_t met, std::int64_t keyIndex, std::int64_t scaleIndex);
    std::optional<Dictionary> polyrhythmDict() const;
    void updatePolyrhythmSettingsToDict(const Dictionary& settings);
    bool isPolyrhythm() const { return polyrhythmDict().has_value(); }
    // The stored settings; none for a preset that is no polyrhythm.
    std::optional<PolyRhythmStoredSettings> polyrhythmSettings() const;
    // A polyrhythm whose settings use a custom time signature with a top above 1.
    bool is3WayPolyrhythm() const;

    // Links, video and goal (PresetLinks.cpp).
    // The 11-character video code that stands for "no video".
    static constexpr const char* kPlaceholderVideoCode = "00000000000";
    using VideoURLCompletion = std::function<void(bool changed, const std::string& message, Preset* preset)>;
    void updateSingleLinkToButtonTitle(const std::string& title, const std::string& url);
    void resetAppropriateExtraInfo();
    std::optional<std::string> youTubeVideoID() const;
    bool isYouTubeVideo() const;
    void addVideoURL(const std::string& url, const VideoURLCompletion& completion);
    bool hasGoal() const;
    // The practice goal as the JSON text its goal object reads and writes.
    std::optional<std::string> goalJSONString() const;
    std::optional<std::string> optionalGoalJSONString();
    // Stores a goal's JSON text (none wipes the goal); both date the preset as modified
    // and bring its goal labels (the goal system tag and "🎯") into line.
    void setGoalJSONString(const std::optional<std::string>& goalJSON);
    void wipeGoal();

    // ================================================================ queries, renaming and labels
    // (PresetQueries.cpp, PresetRenaming.cpp, PresetTags.cpp, PresetPracticeEvents.cpp)
    // Names match exactly, through bound equality: "*" and "?" in a name are plain
    // characters, so one name never reaches another preset or its practice events.
    // "Dated after 1970" leaves out the system presets at -3 s to 0 s.

    // Dated after 1970, by name; nothing for a missing name.
    static Ptr getPresetWithName(const std::optional<std::string>& name, ManagedObjectContext& context);
    // ... and linked (not stand-alone).
    static Ptr getLinkedPresetWithName(const std::optional<std::string>& name, ManagedObjectContext& context);
    // ... and in the library (not a playlist item's own copy).
    static Ptr getNonePlaylistPresetWithName(const std::optional<std::string>& name,
                                             ManagedObjectContext& context);

    static std::optional<List> getAllPresetsInManagedObjectContext(
        ManagedObjectContext& context, const std::optional<Predicate>& matchingPredicate);
    // Dated after 1970.
    static std::optional<List> getAllPresetsInManagedObjectContext(ManagedObjectContext& context);
    static std::optional<List> getAllTranscribePresetsInManagedObjectContext(ManagedObjectContext& context);
    // The library and the daily-log preset.
    static std::optional<List> getAllNonePlaylistPresetsInManagedObjectContext(ManagedObjectContext& context);
    static std::optional<List> getAllNonePlaylistPresetsWithEmptyTimeSigInManagedObjectContext(
        ManagedObjectContext& context);
    static std::optional<List> getNullPresetsInMoc(ManagedObjectContext& context);
    // Presets with fewer than two rhythm lines.
    static std::optional<List> getEmptyPresetsInMoc(ManagedObjectContext& context);
    // Nothing for a missing name and when nothing matches.
    static std::optional<List> getAllPresetsWithName(const std::optional<std::string>& name,
                                                     ManagedObjectContext& context);
    static std::optional<List> getAllLinkedPresetsWithName(const std::optional<std::string>& name,
                                                           ManagedObjectContext& context);
    static std::optional<List> getAllPlaylistPresetsWithName(const std::optional<std::string>& name,
                                                             ManagedObjectContext& context);
    static std::optional<List> getAllPresetsWithFileAttachmentsInManagedObjectContext(
        ManagedObjectContext& context);

    // By label (a missing label carries no preset).
    static std::optional<List> getAllPresetsWithTag(const std::shared_ptr<Tag>& tag,
                                                    ManagedObjectContext& context);
    // Presets carrying every one of the labels; nothing for no labels.
    static std::optional<List> getAllPresetsWithTags(const std::vector<std::shared_ptr<Tag>>& tags,
                                                     ManagedObjectContext& context);
    static std::optional<List> getAllPresetsNotHavingTag(const std::shared_ptr<Tag>& tag,
                                                         ManagedObjectContext& context);
    static std::optional<List> getAllNonSetlistPresetsNotHavingTag(const std::shared_ptr<Tag>& tag,
                                                                   ManagedObjectContext& context);
    static std::optional<List> getAllNonSetlistPresetsHavingTag(const std::shared_ptr<Tag>& tag,
                                                                ManagedObjectContext& context);
    static std::optional<List> getSoundSetsPresetsWithTag(const std::shared_ptr<Tag>& tag,
                                                          ManagedObjectContext& context);
    static std::optional<List> getAllMetSoundSetsInContext(ManagedObjectContext& context);
    static std::optional<List> getAllSeqSoundSetsInContext(ManagedObjectContext& context);
    static std::optional<List> presetsWithGoalsInManagedObjectContext(ManagedObjectContext& context);
    static std::optional<List> presetsWithoutGoalsInManagedObjectContext(ManagedObjectContext& context);

    // Whether any preset uses the attachment. A file used only by the clipboard
    // preset is taken from it (so that the file can be deleted) and counts as unused.
    static bool attachedfileNameIsInUse(const std::string& fileName, ManagedObjectContext& context);
    void removedLinkedDoc() { setLinkedDoc(std::string()); }

    // Presets of the same name, less this one.
    std::int64_t numberOfSiblings() const;
    static std::int64_t numberOfPracticeEventsForPresets(const List& presets);
    static std::int64_t numberOfPracticeEventsForSetlistSongs(
        const std::vector<std::shared_ptr<SetlistSong>>& items);
    // Points the items of every playlist copy of this preset's name back at this preset.
    void hookUpPlaylistOrphans();
    static void fixNilPresetsInManagedObjectContext(ManagedObjectContext& context);
    // Among presets sharing the creation date: all but the one to keep (most practice
    // events, the most recently modified on a tie); nothing for fewer than two.
    static std::optional<List> getDuplicatePresetsCreatedOnDate(Date date, ManagedObjectContext& context);
    // Leaves one preset at the creation date: the others' practice events move to
    // the one kept (as above) and they are deleted, except a playlist row's own
    // preset, which goes only with its row. Returns the one kept (null when there
    // is none); `removed`, when given, receives the deleted ones.
    static Ptr mergePresetsCreatedOnDate(Date date, ManagedObjectContext& context, List* removed = nullptr);
    // Renames the preset and, for a linked library preset, its linked copies and all
    // their practice events; returns how many other copies took the new name.
    static std::int64_t renamePreset(Preset& preset, const std::string& newName);

    // Labels of this preset, sorted by name; system tags only when asked.
    std::vector<std::shared_ptr<Tag>> getTagsIncludingSystemTags(bool includingSystemTags) const;
    std::vector<std::shared_ptr<Tag>> getAllUserTags() const { return getTagsIncludingSystemTags(false); }
    // Keeps the system tags and the user labels among `keep`; drops the other user labels.
    void removeAllUserTagsExcept(const std::vector<std::shared_ptr<Tag>>& keep);
    // Drops every user label but the reserved "🎯", "📚", "📥", "⚡️" and the music glyph.
    void removeAllUserTags();
    bool isAdminLink();
    void makeAdminLink(bool on);
    // The system tag kTag_GoalIsSet together with the user label "🎯".
    void setGoalTagState(bool on);
    void refreshGoalTags() { setGoalTagState(hasGoal()); }
    // Gives every preset with the goal system tag the user label "🎯".
    static void updateUserFacingGoalTagsInMOC(ManagedObjectContext& context);

    // Logs one sample practice event starting at `start`; returns its end.
    Date generateTestPracticeEventStartingAtTime(Date start);
    // Uniform in [low, high], both ends included.
    static std::int64_t getRandomNumberBetween(std::int64_t low, std::int64_t high);

  private:
    struct ExtraPropertiesCache {
        Dictionary dictionary;
        std::string sourceText;                     // onlineDescription the cache was read from
        std::optional<std::string> unreadableText;  // text that did not parse
    };
    mutable std::optional<ExtraPropertiesCache> dictionaryOfExtraPropertiesTransient_;
    mutable std::optional<std::optional<Dictionary>> cachedPolyrhythmDict_;
};

}  // namespace tickora
