// A playlist: ordered items with the playlist's own playback settings and its labels.
// This file holds the stored attributes and relationships and declares the playlist's
// behaviour, which lives beside it one concern per file: SetlistSystemPlaylists.cpp
// (factories, lookups, the playlists told apart by their creation date),
// SetlistNaming.cpp, SetlistFlags.cpp (flags kept as system labels, jump action, user
// labels), SetlistNavigation.cpp, SetlistLoopArithmetic.cpp, SetlistExtraProperties.cpp,
// SetlistGoal.cpp, SetlistLinks.cpp, SetlistBulkEdits.cpp, SetlistShuffles.cpp and
// SetlistQueries.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "store/TickoraManagedObject.h"

namespace tickora {

class Metronome;
class Preset;
class SetlistSong;
class TagForPlaylists;
struct TempoAdvanceSetlist;
struct TempoAdvanceSong;

// Posted on the default centre, with no object, after every playlist rename.
inline constexpr const char* kNC_PlaylistRenamed = "kNC_PlaylistRenamed";

// Keys of the playlist's extra properties (the JSON dictionary in onlineDescription).
inline constexpr const char* tempo_boundary_enabled = "tempo_boundary_enabled";
inline constexpr const char* tempo_boundary_check_percentage = "tempo_boundary_check_percentage";
inline constexpr const char* tempo_boundary_lower_limit = "tempo_boundary_lower_limit";
inline constexpr const char* tempo_boundary_upper_limit = "tempo_boundary_upper_limit";
inline constexpr const char* tempo_boundary_action = "tempo_boundary_action";
inline constexpr const char* setlistKey_countInReps = "setlistKey_countInReps";
inline constexpr const char* setlistKey_PercentageSliderValue = "setlistKey_PercentageSliderValue";
inline constexpr const char* setlistKey_tempoLockValue = "setlistKey_tempoLockValue";
inline constexpr const char* setlistKey_tempoLockValueWhenAutoDisabled =
    "setlistKey_tempoLockValueWhenAutoDisabled";
inline constexpr const char* setlistKey_ButtonVisibilityDictionary = "setlistKey_ButtonVisibilityDictionary";
inline constexpr const char* setlistKey_Goal = "setlistKey_Goal";
inline constexpr const char* kDefault_playlistControlsHeightSlider = "kDefault_playlistControlsHeightSlider";
inline constexpr const char* kDefault_setlistSavedItemIndex = "kDefault_setlistSavedItemIndex";
// Keys of the transport's button-visibility dictionary.
inline constexpr const char* playlistTransportSizeShouldShrink = "playlistTransportSizeShouldShrink";
inline constexpr const char* playlistPrevNextButtons = "playlistPrevNextButtons";
inline constexpr const char* playlistTempoButton = "playlistTempoButton";
inline constexpr const char* playlistTweakButtons = "playlistTweakButtons";
inline constexpr const char* playlistMuteButton = "playlistMuteButton";
inline constexpr const char* playlistPercentageSlider = "playlistPercentageSlider";
inline constexpr const char* kDefault_playlistControlsPlayOnTop = "kDefault_playlistControlsPlayOnTop";

class Setlist : public TickoraEntity<Setlist> {
  public:
    static constexpr const char* kEntityName = "Setlist";

    std::string name() const { return stringForKey("name"); }
    // The plain stored name; renaming with its side effects is setNameForSetlist.
    void setName(std::string value) { setValueForKey("name", std::move(value)); }
    std::string firstLetter() const { return stringForKey("firstLetter"); }
    void setFirstLetter(std::string value) { setValueForKey("firstLetter", std::move(value)); }
    std::string notes() const { return stringForKey("notes"); }
    void setNotes(std::string value) { setValueForKey("notes", std::move(value)); }
    std::optional<Date> dateCreated() const { return dateForKey("dateCreated"); }
    // Also stores the section title of the new date.
    void setDateCreated(std::optional<Date> value);
    // "Default" for a demo playlist, else the date in the library's section format.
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

    // ---------------------------------------------------------------- system playlists
    // System playlists live at fixed creation dates, in whole seconds after 1970.
    static constexpr double kImportSetlistSeconds = -3;
    static constexpr double kClipboardSetlistSeconds = -2;
    static constexpr double kQuickAccessSetlistSeconds = -1;
    static constexpr double kDefaultSetlistSeconds = 2;
    static constexpr double kStartOfBuiltInSetlistsSeconds = 1000;
    static constexpr double kEndOfBuiltInSetlistsSeconds = 2998;  // not included
    static constexpr double kEndOfDemoSetlistsSeconds = 3000;
    static constexpr const char* kQuickAccessName = "\u26A1\uFE0FQuick Access";

    static Ptr createSetlistInManagedObjectContext(ManagedObjectContext& context);
    static Ptr createSetlistWithName(const std::string& name, ManagedObjectContext& context);
    // Saves the context (an error is ignored); the presets are not used.
    static Ptr createNewSetlistWithName(const std::string& name,
                                        const std::vector<std::shared_ptr<Preset>>& presets,
                                        ManagedObjectContext& context);
    static Ptr getOrCreateSetlistCreatedOnDate(std::optional<Date> date, ManagedObjectContext& context);
    static Ptr getSetlistCreatedOnDate(Date date, ManagedObjectContext& context);
    static Ptr getSetlistWithPredicate(const Predicate& predicate, ManagedObjectContext& context);
    // None (not an empty list) when nothing matches.
    static std::optional<List> getSetlistsMatchingPredicate(const Predicate& predicate,
                                                            ManagedObjectContext& context);
    static Ptr getOrCreateSetlistWithPredicate(const Predicate& predicate, ManagedObjectContext& context);
    static List getAllSetlistsInManagedObjectContext(ManagedObjectContext& context);
    static List getAllEmptyUserSetlistsInManagedObjectContext(ManagedObjectContext& context);
    static Ptr getMostRecentCreatedSetlistInManagedObjectContext(ManagedObjectContext& context);
    static std::vector<std::shared_ptr<Preset>> getAllPresetsInSetlists(const List& setlists);
    static void updateDateModifiedForSetlist(Setlist& setlist);
    static Date dateForDefaultSetlist() { return Date::fromTimeIntervalSince1970(kDefaultSetlistSeconds); }
    static Ptr getDefaultSetlistInMoc(ManagedObjectContext& context);
    // Of several playlists sharing a built-in playlist's date, the one that
    // counts: the last that has items, else the oldest.
    static Ptr pickBuiltInSetlist(const List& matches);
    static Ptr quickAccessSetlistInMoc(ManagedObjectContext& context);
    static Ptr getClipboardPlaylistInMoc(ManagedObjectContext& context);
    // Detaches the items (they are not deleted) and leaves the name alone.
    static Ptr emptyAndRetrieveClipboardPlaylistInMoc(ManagedObjectContext& context);
    static Date getNextAvailableDefaultSetlistDateInManagedObjectContext(ManagedObjectContext& context);
    static List getAllDefaultSetlistsInManagedObjectContext(ManagedObjectContext& context);
    // Matched by equality, so "*" and "?" in a name are plain characters.
    static Ptr getDemoSetlistWithName(const std::optional<std::string>& name, ManagedObjectContext& context);

    bool isEmpty() const { return setlistSongsCount() == 0; }
    bool isCurrentlyLoaded() const;
    bool hasTextNotes() const { return !notes().empty(); }
    bool isDefaultSetlist() const;
    bool isImportSetlist() const;
    bool isQuickAccess() const;
    bool isDemoSetlist() const;
    bool allowsRename() const { return !isDemoSetlist() && !isDefaultSetlist(); }

    // ---------------------------------------------------------------- naming
    // Trims (and capitalises when the user asks for it), keeps the quick-access mark,
    // renames the saved quick-access copy and the practice events, posts kNC_PlaylistRenamed.
    static void setNameForSetlist(const std::string& name, Setlist& setlist);
    static void addSuffixToPresetsInSetlist(const std::string& suffix, Setlist& setlist);
    static void removeUserTagsFromPresetsInSetlist(Setlist& setlist);
    static std::string itOrThem(std::int64_t count) { return count == 1 ? "it" : "them"; }
    // The name without the library and import marks.
    std::string cleanedName() const;
    // The name after the folder symbol, as rich text for a label (PlaylistServices).
    std::string setlistNameWithIcon() const;

    // ---------------------------------------------------------------- flags and labels
    bool hasSystemTagWithString(const std::string& name) const;
    void toggleSystemTagWithString(const std::string& name, bool adding);
    bool shouldPlaySoundWhenAutoAdvancing() const;
    void shouldPlaySoundWhenAutoAdvancing(bool on);
    bool shouldPlayAutoVoiceCueWhenAdvancing() const;
    void shouldPlayAutoVoiceCueWhenAdvancing(bool on);
    bool shouldCue1BarAhead() const;
    void shouldCue1BarAhead(bool on);
    bool shouldCueVoice34() const;
    void shouldCueVoice34(bool on);
    bool showAccentFaderForAllItems() const;
    void showAccentFaderForAllItems(bool on);
    bool shouldPlaySoundWhenLooping() const;
    void shouldPlaySoundWhenLooping(bool on);
    bool shouldJumpToStartedWhenStopped() const;
    void shouldJumpToStartedWhenStopped(bool on);
    bool shouldUsePercentageChange() const;
    void shouldUsePercentageChange(bool on);
    bool shouldUseTempoBoundaries() const;
    void shouldUseTempoBoundaries(bool on);
    bool shouldReverseAtTempoBoundary() const;
    void shouldReverseAtTempoBoundary(bool on);
    bool isMixerLockOn() const;
    void isMixerLockOn(bool on);

    // What the transport does when playing stops: 0 stay, 1 top, 2 section start, 3 where it started.
    std::int64_t jumpAction() const;
    void setJumpAction(std::int64_t action);
    void recalculateJumpAction();
    static std::optional<std::string> jumpActionTagNameForJumpAction(std::int64_t action);

    std::vector<std::shared_ptr<TagForPlaylists>> getAllUserTags() const;
    void removeAllUserTags();
    void removeAllUserTagsExcept(const std::vector<std::string>& names);

    // ---------------------------------------------------------------- navigation
    std::int64_t indexOfNextPlayableSetlistSongInListAfterIndex(std::int64_t row,
                                                                bool shouldModifyPlaylistCounters);
    std::shared_ptr<SetlistSong> nextPlayableSetlistSongInListAfterSetlistSong(
        const std::shared_ptr<SetlistSong>& item, bool shouldModifySectionRepeatCounter);
    std::int64_t nextNonEmptyPresetForIndex(std::int64_t start, bool ascending) const;
    static std::int64_t wrapAround(std::int64_t value, std::int64_t change, std::int64_t minVal,
                                   std::int64_t maxVal);
    bool isOutOfBounds(std::int64_t row) const;
    void resetSectionLooping();
    bool isSectionRepeatCounterActive() const { return sectionRepeatsRemaining_ >= 0; }
    bool shouldRepeatSection() const { return sectionRepeatsRemaining_ != 0; }
    void activateSectionRepeatCounterWith(std::int64_t repeats);
    void decrementSectionRepeatCounter();
    void resetAlternateEndingCounter() { alternateEndingToUse_ = 1; }
    void incrementAlternateEndingCounter();
    std::int64_t rowIndexOfRepeatStartPriorTo(std::int64_t row) const;
    std::int64_t rowIndexOfMatchingAlternateEndingOrEndOfRepeatAfter(std::int64_t row) const;
    bool setlistHasItemsSoloed() const { return !itemsToSolo_.empty(); }
    std::size_t setSoloedItems(const std::set<std::int64_t>& rows, bool shouldAppend);
    std::int64_t rowOfFirstSoloedItem() const;
    // Nothing for a playlist without items, whatever is soloed.
    std::shared_ptr<SetlistSong> firstSongInLoopedItems() const;
    std::shared_ptr<SetlistSong> setlistSongAtIndexPath(std::int64_t row) const;

    const std::set<std::int64_t>& itemsToSolo() const { return itemsToSolo_; }
    void setItemsToSolo(std::set<std::int64_t> rows) { itemsToSolo_ = std::move(rows); }
    std::int64_t sectionRepeatsRemaining() const { return sectionRepeatsRemaining_; }
    void setSectionRepeatsRemaining(std::int64_t value) { sectionRepeatsRemaining_ = value; }
    std::uint64_t alternateEndingToUse() const { return alternateEndingToUse_; }
    void setAlternateEndingToUse(std::uint64_t value) { alternateEndingToUse_ = value; }

    // ---------------------------------------------------------------- loop arithmetic
    // How many times the playlist plays, -1 for no limit.
    std::int64_t numberOfLoopsWithStartTempo(std::int64_t startTempo) const;
    std::optional<std::vector<std::int64_t>> arrayOfTemposChangesWithStartTempo(
        std::int64_t startTempo) const;
    // Whole seconds of one run through; -1 when an item plays until stopped.
    std::int64_t totalTimerLengthAtTempoLock(std::int64_t tempoLock, std::int64_t tempoChange,
                                             std::int64_t initialPercentageSliderValue) const;
    float numberOfBarsInOneRunThrough() const;
    std::string totalBarCountAsString() const;
    // The same over items read once (`SetlistItemsRead`), for callers that ask
    // several of these in a row of a long playlist.
    static std::int64_t totalTimerLengthAtTempoLock(const std::vector<std::shared_ptr<SetlistSong>>& items,
                                                    bool usesPercentageChange, std::int64_t tempoLock,
                                                    std::int64_t tempoChange,
                                                    std::int64_t initialPercentageSliderValue);
    static float numberOfBarsInOneRunThrough(const std::vector<std::shared_ptr<SetlistSong>>& items);
    static std::string totalBarCountAsString(const std::vector<std::shared_ptr<SetlistSong>>& items);

    // ---------------------------------------------------------------- extra properties
    const Dictionary& dictionaryOfExtraProperties() const;
    // None is refused (logged) and changes nothing.
    void updateDictionaryOfExtraPropertiesTo(const std::optional<Dictionary>& dictionary);
    // A null value removes the key.
    void updateDictOfExtraPropertiesValue(Value value, const std::string& key);
    const Dictionary& dictionaryOfExtraPropertiesTransient() const;
    void setDictionaryOfExtraPropertiesTransient(std::optional<Dictionary> dictionary) {
        dictionaryOfExtraPropertiesTransient_ = std::move(dictionary);
    }

    bool tempoBoundaryIsEnabled() const;
    bool boundaryCheckWithPercentage() const;
    std::int64_t tempoBoundaryLowerLimit() const;
    std::int64_t tempoBoundaryUpperLimit() const;
    std::int64_t tempoBoundaryActionType() const;
    std::int64_t percentageSliderValue() const;
    std::int64_t savedItemIndex() const;
    std::int64_t countInReps() const;
    float tempoLockValue() const;
    float transportHeightSlider() const;
    float tempoLockValueWhenAutoDisabled() const;
    void updatePercentageSliderValueTo(std::int64_t value);
    void updateSavedItemIndexTo(std::int64_t row);
    void updateCountInRepsTo(std::int64_t reps);
    void updateTempoLockValueTo(float bpm);
    void updateTempoLockValueWhenAutoDisabledTo(float bpm);
    void updateTransportHeightSliderTo(float value);
    void turnOffTempoLock();
    Dictionary playlistButtonVisibility();
    void updateplaylistButtonVisibility(const Dictionary& visibility);
    void updateplaylistButtonVisibilityForKey(const std::string& key, bool value);

    // ---------------------------------------------------------------- goal
    // The goal is kept as the JSON text its goal object reads and writes.
    std::optional<std::string> goal() const;
    std::optional<std::string> optionalGoal() const { return goal(); }
    bool hasGoal() const;
    // None wipes the goal; both date the playlist as modified and set the goal labels.
    void setGoal(const std::optional<std::string>& goalJSON);
    void wipeGoal();
    void setGoalTagState(bool on);
    void refreshGoalTags() { setGoalTagState(hasGoal()); }
    static void updateUserFacingGoalTagsInMOC(ManagedObjectContext& context);
    static std::optional<List> setlistsWithGoalsInManagedObjectContext(ManagedObjectContext& context);
    static List setlistsWithoutGoalsInManagedObjectContext(ManagedObjectContext& context);

    // ---------------------------------------------------------------- links and quick-access copies
    std::string nameToUseForPlaylistLink() const;
    void updateLinkNamesForLinkedPlaylists();
    static void addLinkToSetlist(Setlist& target, Setlist& base, std::int64_t index, bool isGroupLink);
    static Setlist& addLinksToSetlists(const List& targets, Setlist& base, std::int64_t index);
    void appendLinksToSetlists(const List& targets);
    List linkedSetlists() const;
    static std::set<Ptr> recursiveAddLinkedSetlistsTo(const std::set<Ptr>& setlists);
    static List addLinkedSetlistsToSetlists(const List& setlists);
    std::vector<std::shared_ptr<Preset>> nonEmptySetlistSongPresets() const;
    std::vector<std::shared_ptr<Preset>> nonEmptySetlistSongPresetsAndThoseInLinkedSetlists() const;
    // The same presets as identifiers, from what is saved, with a handful of
    // aggregate fetches whatever the playlist's length (no item, preset or line is
    // loaded): for statistics that run on a worker over large playlists.
    static std::vector<ObjectID> nonEmptySetlistSongPresetIDsAndThoseInLinkedSetlists(const ObjectID& setlist,
                                                                                       ManagedObjectContext& context);
    Ptr savedQuickAccessSetlist() const;
    // Matched by equality, so "*" and "?" in a name are plain characters.
    static Ptr getQuickAccessSetlistWithName(const std::optional<std::string>& name,
                                             ManagedObjectContext& context);
    static std::optional<List> allSavedQuickAccessSetlistsInManagedObjectContext(
        ManagedObjectContext& context);

    // ---------------------------------------------------------------- bulk item edits
    void updateAllRepsTo(std::int64_t repetitions);
    void updateAllTimersToTime(std::int64_t seconds);
    void updateAllTemposToTempo(std::int64_t tempo);
    void updateAllItemsToOverridden();
    void overrideAnyLoopingPresets();
    void convertOldCountInsToNewStyle();
    // NO (nothing changed) with looping items, or when one run through takes no time.
    bool updateTimersRelativelyToAchieveTotalTime(std::int64_t totalSeconds, std::int64_t tempo);
    bool updateTimersEvenlyToAchieveTotalTime(std::int64_t totalSeconds);

    // ---------------------------------------------------------------- shuffles
    using Chunk = std::vector<std::shared_ptr<SetlistSong>>;
    using RandomBelow = std::function<std::uint64_t(std::uint64_t bound)>;
    static std::vector<Chunk> chunkCountInsWithPresetsFrom(
        const std::vector<std::shared_ptr<SetlistSong>>& items);
    // The random source defaults to the system's; tests pass their own.
    void shuffle(const RandomBelow& random = {});
    void shufflePlaylistSectionContentsForSelistSongHeader(const std::shared_ptr<SetlistSong>& header,
                                                           const RandomBelow& random = {});
    void shuffleSections(const RandomBelow& random = {});

    // ---------------------------------------------------------------- queries
    std::int64_t getLength();
    bool containsOnlyEmptyPresets() const;
    bool containsPresetsThatLoop() const;
    static bool containsPresetsThatLoop(const std::vector<std::shared_ptr<SetlistSong>>& items);
    std::int64_t numberOfSections() const;
    std::int64_t countOfPreset(const std::shared_ptr<Preset>& preset) const;
    std::vector<std::shared_ptr<SetlistSong>> getPresetsWithSameNameAsPreset(const Preset& preset) const;
    std::int64_t longestLatencyRequired() const;
    bool containsFlamsOrDrags() const;
    std::optional<std::string> introWebsite() const;
    static bool hasPracticeEventsForSetlists(const List& setlists);
    static std::int64_t numberOfPracticeEventsForSetlists(const List& setlists);
    using LineAction = std::function<void(const std::shared_ptr<Metronome>& line, std::int64_t met)>;
    using PresetAction = std::function<void(const std::shared_ptr<Preset>& preset)>;
    void onMetOfAllSetlistSongsPerformAction(std::int64_t met, const LineAction& action) const;
    static void onMetOfSetlistSongsPerformAction(std::int64_t met,
                                                 const std::vector<std::shared_ptr<SetlistSong>>& items,
                                                 const LineAction& action);
    void onPresetOfAllSetlistSongsPerformAction(const PresetAction& action) const;
    static void onPresetOfSetlistSongsPerformAction(const std::vector<std::shared_ptr<SetlistSong>>& items,
                                                    const PresetAction& action);
    Date generateTestPracticeEventsStartingAtTime(Date start);
    static std::int64_t getRandomNumberBetween(std::int64_t a, std::int64_t b);

    // ---------------------------------------------------------------- copies and merges (SetlistCopying.cpp)
    // The attributes a copy does not take, in their stored spellings; a name the
    // entity lacks ("onlineUserName") has no effect, so "onlineUsername" is copied.
    static const std::vector<std::string>& copyExclusions();
    // A new playlist dated now with this one's values and labels, named "<name> copy",
    // without a goal; with the items, each with its own copy of its preset, either
    // stand-alone or linked (then this playlist's item presets become linked too).
    Ptr makeCopyOfWithStandAlone(bool standAlone, bool includeContents);
    Ptr makeCopyOfWithStandAlone(bool standAlone) { return makeCopyOfWithStandAlone(standAlone, true); }
    static Ptr duplicateSetlist(Setlist& setlist, bool makeStandAlone);
    // A linked copy of the first with a section per playlist; at least one playlist.
    static Ptr mergeSetlists(const List& setlists, const std::string& name);
    // A section header and copies of the items of each playlist, placed after row
    // `index`; auto-advance follows the sources, continue playing and the voice
    // announcement are only ever turned on.
    static Setlist& addContentsOfSetlists(const List& setlists, Setlist& base, std::int64_t index);
    static void copySetlistAttributesFromSetlist(const Setlist& from, Setlist& to,
                                                 const std::vector<std::string>& excludingKeys);
    static void copySetlistAttributesFromSetlist(const Setlist& from, Setlist& to) {
        copySetlistAttributesFromSetlist(from, to, {});
    }
    static void nilAllSetlistValues(Setlist& setlist);

    // ---------------------------------------------------------------- archive record (SetlistArchive.cpp)
    // The playlist's record in library files: its attributes, its items' records in
    // row order and its label names. Records are read as outside input and checked
    // whole before anything is made from them.
    Dictionary getNSDictionaryOfValues() const;
    Dictionary getArchiveDictForExport() const;
    // A keyed archive of the playlists' records; nothing for no playlists.
    static std::optional<Data> zipSetlists(const List& setlists, const std::optional<std::string>& groupTag,
                                           std::int64_t includingFiles);
    // Action 0 keeps an existing playlist (the default playlist is always
    // overwritten); any other replaces its items and adds the record's labels.
    // Nothing for bad data; `importStatus` is always written (ImportStatus.h).
    static Ptr importSetlistFromZippedData(const Dictionary& record, ManagedObjectContext& context,
                                           std::int64_t importAction,
                                           const std::vector<std::shared_ptr<TagForPlaylists>>& addTags,
                                           Error& importStatus);
    static Status checkArchiveRecord(const Dictionary& record);
    void setValuesFromImportedDictionary(const Dictionary& values);
    // The name made one file-name component, then ".zef".
    std::string getExportFileName() const;
    // New creation dates one second apart from now, and "Demo" as the only user label.
    static void prepareSetlistsForDemoExport(const List& setlists);

    // ---------------------------------------------------------------- other app's setlists
    // (SetlistTempoAdvanceImport.cpp) The songs without tempo automation go in order into plain playlists;
    // each song with automation gets a looping playlist of its own. Every playlist made carries the import
    // source and the setlist title as user labels.
    struct TempoAdvanceImport {
        List arrayOfSetlists;  // in the order they were made
        std::string descriptionOfImport;
        std::string tagUsed;  // the setlist title used as the label
    };
    // Nothing is saved; a dictionary that is not a whole, valid setlist makes nothing.
    static Result<TempoAdvanceImport> importSetlistFromTempoAdvanceSetlistDict(const Value& dictionary,
                                                                               ManagedObjectContext& context);
    static TempoAdvanceImport importSetlistFromTempoAdvanceSetlist(const TempoAdvanceSetlist& setlist,
                                                                   ManagedObjectContext& context);
    // A ".sla" file read and checked whole, imported and saved once; on any fault
    // the store is left as it was.
    static Result<TempoAdvanceImport> importSetlistFromTempoAdvanceFile(const std::filesystem::path& file,
                                                                        ManagedObjectContext& context);
    static Ptr importAutomatedSetlistFromTempoAdvanceSong(const TempoAdvanceSong& song,
                                                          ManagedObjectContext& context);
    // Adds the user labels (those without the archive's no-label mark) and stores
    // the name as given.
    void setTitle(const std::string& name, const std::vector<std::string>& tags);

  private:
    std::set<std::int64_t> itemsToSolo_;
    std::int64_t sectionRepeatsRemaining_ = 0;
    std::uint64_t alternateEndingToUse_ = 0;
    mutable std::int64_t mJumpAction_ = 0;
    mutable std::optional<Dictionary> dictionaryOfExtraPropertiesTransient_;
};

}  // namespace tickora
