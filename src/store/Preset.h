// A saved metronome setup: the library's presets, playlist items' own copies, count-ins,
// links and the system records.
// This file holds the stored attributes and relationships; behaviour lives beside them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/TickoraManagedObject.h"

namespace tickora {

class Metronome;
class PracticeEvent;
class SetlistSong;
class Tag;

class Preset : public TickoraEntity<Preset> {
  public:
    static constexpr const char* kEntityName = "Preset";

    std::string name() const { return stringForKey("name"); }
    void setName(std::string value) { setValueForKey("name", std::move(value)); }
    std::string firstLetter() const { return stringForKey("firstLetter"); }
    void setFirstLetter(std::string value) { setValueForKey("firstLetter", std::move(value)); }
    std::optional<Date> dateCreated() const { return dateForKey("dateCreated"); }
    void setDateCreated(std::optional<Date> value) { setOptionalDate("dateCreated", value); }
    std::string dateCreatedSectionTitle() const { return stringForKey("dateCreatedSectionTitle"); }
    void setDateCreatedSectionTitle(std::string value) {
        setValueForKey("dateCreatedSectionTitle", std::move(value));
    }
    std::optional<Date> dateModified() const { return dateForKey("dateModified"); }
    void setDateModified(std::optional<Date> value) { setOptionalDate("dateModified", value); }
    std::string dateModifiedSectionTitle() const { return stringForKey("dateModifiedSectionTitle"); }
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
    void setTimerStartSeconds(Value value) { setValueForKey("timerStartSeconds", std::move(value)); }
    std::int16_t timerStartSecondsValue() const {
        return static_cast<std::int16_t>(integerForKey("timerStartSeconds"));
    }
    void setTimerStartSecondsValue(std::int16_t value) { setValueForKey("timerStartSeconds", value); }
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
};

}  // namespace tickora
