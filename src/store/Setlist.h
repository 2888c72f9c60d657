// A playlist: ordered items with the playlist's own playback settings and its labels.
// This file holds the stored attributes and relationships; behaviour lives beside them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/TickoraManagedObject.h"

namespace tickora {

class SetlistSong;
class TagForPlaylists;

class Setlist : public TickoraEntity<Setlist> {
  public:
    static constexpr const char* kEntityName = "Setlist";

    std::string name() const { return stringForKey("name"); }
    void setName(std::string value) { setValueForKey("name", std::move(value)); }
    std::string firstLetter() const { return stringForKey("firstLetter"); }
    void setFirstLetter(std::string value) { setValueForKey("firstLetter", std::move(value)); }
    std::string notes() const { return stringForKey("notes"); }
    void setNotes(std::string value) { setValueForKey("notes", std::move(value)); }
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
    const Value& autoAdvance() const { return valueForKey("autoAdvance"); }
    void setAutoAdvance(Value value) { setValueForKey("autoAdvance", std::move(value)); }
    bool autoAdvanceValue() const { return boolForKey("autoAdvance"); }
    void setAutoAdvanceValue(bool value) { setValueForKey("autoAdvance", value); }
    const Value& autoAdvanceContinuePlaying() const { return valueForKey("autoAdvanceContinuePlaying"); }
    void setAutoAdvanceContinuePlaying(Value value) {
        setValueForKey("autoAdvanceContinuePlaying", std::move(value));
    }
    bool autoAdvanceContinuePlayingValue() const { return boolForKey("autoAdvanceContinuePlaying"); }
    void setAutoAdvanceContinuePlayingValue(bool value) {
        setValueForKey("autoAdvanceContinuePlaying", value);
    }
    const Value& autoAdvanceLoopingEnabled() const { return valueForKey("autoAdvanceLoopingEnabled"); }
    void setAutoAdvanceLoopingEnabled(Value value) {
        setValueForKey("autoAdvanceLoopingEnabled", std::move(value));
    }
    bool autoAdvanceLoopingEnabledValue() const { return boolForKey("autoAdvanceLoopingEnabled"); }
    void setAutoAdvanceLoopingEnabledValue(bool value) { setValueForKey("autoAdvanceLoopingEnabled", value); }
    const Value& autoAdvanceLoopNumber() const { return valueForKey("autoAdvanceLoopNumber"); }
    void setAutoAdvanceLoopNumber(Value value) { setValueForKey("autoAdvanceLoopNumber", std::move(value)); }
    std::uint16_t autoAdvanceLoopNumberValue() const {
        return static_cast<std::uint16_t>(integerForKey("autoAdvanceLoopNumber"));
    }
    void setAutoAdvanceLoopNumberValue(std::uint16_t value) {
        setValueForKey("autoAdvanceLoopNumber", value);
    }
    const Value& autoAdvanceLoopNumberEnabled() const { return valueForKey("autoAdvanceLoopNumberEnabled"); }
    void setAutoAdvanceLoopNumberEnabled(Value value) {
        setValueForKey("autoAdvanceLoopNumberEnabled", std::move(value));
    }
    bool autoAdvanceLoopNumberEnabledValue() const { return boolForKey("autoAdvanceLoopNumberEnabled"); }
    void setAutoAdvanceLoopNumberEnabledValue(bool value) {
        setValueForKey("autoAdvanceLoopNumberEnabled", value);
    }
    const Value& bpmChange() const { return valueForKey("bpmChange"); }
    void setBpmChange(Value value) { setValueForKey("bpmChange", std::move(value)); }
    std::int16_t bpmChangeValue() const { return static_cast<std::int16_t>(integerForKey("bpmChange")); }
    void setBpmChangeValue(std::int16_t value) { setValueForKey("bpmChange", value); }
    const Value& bpmChangeEnabled() const { return valueForKey("bpmChangeEnabled"); }
    void setBpmChangeEnabled(Value value) { setValueForKey("bpmChangeEnabled", std::move(value)); }
    bool bpmChangeEnabledValue() const { return boolForKey("bpmChangeEnabled"); }
    void setBpmChangeEnabledValue(bool value) { setValueForKey("bpmChangeEnabled", value); }
    const Value& isHidden() const { return valueForKey("isHidden"); }
    void setIsHidden(Value value) { setValueForKey("isHidden", std::move(value)); }
    bool isHiddenValue() const { return boolForKey("isHidden"); }
    void setIsHiddenValue(bool value) { setValueForKey("isHidden", value); }
    const Value& onlineID() const { return valueForKey("onlineID"); }
    void setOnlineID(Value value) { setValueForKey("onlineID", std::move(value)); }
    std::int16_t onlineIDValue() const { return static_cast<std::int16_t>(integerForKey("onlineID")); }
    void setOnlineIDValue(std::int16_t value) { setValueForKey("onlineID", value); }
    const Value& onlineImported() const { return valueForKey("onlineImported"); }
    void setOnlineImported(Value value) { setValueForKey("onlineImported", std::move(value)); }
    bool onlineImportedValue() const { return boolForKey("onlineImported"); }
    void setOnlineImportedValue(bool value) { setValueForKey("onlineImported", value); }
    std::string onlineUsername() const { return stringForKey("onlineUsername"); }
    void setOnlineUsername(std::string value) { setValueForKey("onlineUsername", std::move(value)); }
    std::string onlineDescription() const { return stringForKey("onlineDescription"); }
    void setOnlineDescription(std::string value) { setValueForKey("onlineDescription", std::move(value)); }
    const Value& setLength() const { return valueForKey("setLength"); }
    void setSetLength(Value value) { setValueForKey("setLength", std::move(value)); }
    std::int16_t setLengthValue() const { return static_cast<std::int16_t>(integerForKey("setLength")); }
    void setSetLengthValue(std::int16_t value) { setValueForKey("setLength", value); }
    std::vector<std::shared_ptr<SetlistSong>> setlistSongs() const;
    std::size_t setlistSongsCount() const { return countForKey("setlistSongs"); }
    void addSetlistSongsObject(const std::shared_ptr<SetlistSong>& value);
    void removeSetlistSongsObject(const std::shared_ptr<SetlistSong>& value);
    void insertObjectInSetlistSongsAtIndex(const std::shared_ptr<SetlistSong>& value, std::size_t index);
    void removeObjectFromSetlistSongsAtIndex(std::size_t index) {
        removeObjectAtIndexForKey("setlistSongs", index);
    }
    void setSetlistSongs(const std::vector<std::shared_ptr<SetlistSong>>& values);
    std::vector<std::shared_ptr<TagForPlaylists>> playlistHasTags() const;
    std::size_t playlistHasTagsCount() const { return countForKey("playlistHasTags"); }
    void addPlaylistHasTagsObject(const std::shared_ptr<TagForPlaylists>& value);
    void removePlaylistHasTagsObject(const std::shared_ptr<TagForPlaylists>& value);
};

}  // namespace tickora
