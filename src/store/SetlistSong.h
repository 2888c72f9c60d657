// One row of a playlist: an item with its own preset copy and overrides, or a structural
// row (header, repeat marker, alternate ending, link).
// This file holds the stored attributes and relationships and declares the item's
// behaviour, which lives beside it one concern per file: SetlistSong.cpp (row kinds),
// SetlistSongPlayingValues.cpp, SetlistSongMasterPreset.cpp, SetlistSongFactories.cpp,
// SetlistSongPosition.cpp, SetlistSongQueries.cpp, SetlistSongArchive.cpp and
// SetlistSongTempoRamp.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

#include "store/TempoAdvanceSong.h"
#include "store/TickoraManagedObject.h"

namespace tickora {

// These are only declared here; the item refers to them through shared pointers, so their headers
// are not needed.
class Preset;
class Setlist;
class Tag;

// The archive record of an item inside a library file.
inline constexpr const char* kArchiveSetlistSongDict = "kArchiveSetlistSongDict";
inline constexpr const char* kArchiveSetlistSongPresetDict = "kArchiveSetlistSongPresetDict";

// Each stored attribute comes as a pair of accessors over one key: a raw Value form passed through
// as stored, and a typed form ending in Value that converts the stored number or flag.
class SetlistSong : public TickoraEntity<SetlistSong> {
  public:
    // SetlistPresetIDs.cpp fetches items with the same entity name, written there as a literal.
    static constexpr const char* kEntityName = "SetlistSong";

    const Value& isSectionItemOfType() const { return valueForKey("isSectionItemOfType"); }
    void setIsSectionItemOfType(Value value) { setValueForKey("isSectionItemOfType", std::move(value)); }
    // The stored integer is cast to 16 bits, and the result is what the row-kind predicates
    // compare against RowKind.
    std::uint16_t isSectionItemOfTypeValue() const {
        return static_cast<std::uint16_t>(integerForKey("isSectionItemOfType"));
    }
    void setIsSectionItemOfTypeValue(std::uint16_t value) { setValueForKey("isSectionItemOfType", value); }
    const Value& overrideTempo() const { return valueForKey("overrideTempo"); }
    void setOverrideTempo(Value value) { setValueForKey("overrideTempo", std::move(value)); }
    std::uint16_t overrideTempoValue() const {
        return static_cast<std::uint16_t>(integerForKey("overrideTempo"));
    }
    void setOverrideTempoValue(std::uint16_t value) { setValueForKey("overrideTempo", value); }
    // Each override has its own enabled flag under a separate key, and these setters write only
    // their own key, so setting an override value does not enable it.
    const Value& overrideTempoEnabled() const { return valueForKey("overrideTempoEnabled"); }
    void setOverrideTempoEnabled(Value value) { setValueForKey("overrideTempoEnabled", std::move(value)); }
    bool overrideTempoEnabledValue() const { return boolForKey("overrideTempoEnabled"); }
    void setOverrideTempoEnabledValue(bool value) { setValueForKey("overrideTempoEnabled", value); }
    const Value& overrideRepeats() const { return valueForKey("overrideRepeats"); }
    void setOverrideRepeats(Value value) { setValueForKey("overrideRepeats", std::move(value)); }
    // Besides serving as a repeat count, this value is read by isAlternateEnding(passMask) as a
    // bit mask of passes.
    std::uint16_t overrideRepeatsValue() const {
        return static_cast<std::uint16_t>(integerForKey("overrideRepeats"));
    }
    void setOverrideRepeatsValue(std::uint16_t value) { setValueForKey("overrideRepeats", value); }
    const Value& overrideRepeatsEnabled() const { return valueForKey("overrideRepeatsEnabled"); }
    void setOverrideRepeatsEnabled(Value value) {
        setValueForKey("overrideRepeatsEnabled", std::move(value));
    }
    bool overrideRepeatsEnabledValue() const { return boolForKey("overrideRepeatsEnabled"); }
    void setOverrideRepeatsEnabledValue(bool value) { setValueForKey("overrideRepeatsEnabled", value); }
    const Value& overrideTimer() const { return valueForKey("overrideTimer"); }
    // A number is held to the stored range (see clampedInt16).
    void setOverrideTimer(Value value) {
        // Only numbers are clamped; any other Value is stored as given.
        setValueForKey("overrideTimer",
                       value.isNumber() ? Value(clampedInt16(value.toInt())) : std::move(value));
    }
    // Reading clamps as well, so a value written out of range by another path still comes back
    // within int16.
    std::int16_t overrideTimerValue() const { return clampedInt16(integerForKey("overrideTimer")); }
    // Anything below 1 is stored as 1, anything above 32,767 as 32,767.
    void setOverrideTimerValue(std::int64_t value) {
        // The floor of 1 is applied here, before clampedInt16; setOverrideTimer applies no such
        // floor.
        setValueForKey("overrideTimer", clampedInt16(value < 1 ? 1 : value));
    }
    const Value& overrideTimerEnabled() const { return valueForKey("overrideTimerEnabled"); }
    void setOverrideTimerEnabled(Value value) { setValueForKey("overrideTimerEnabled", std::move(value)); }
    bool overrideTimerEnabledValue() const { return boolForKey("overrideTimerEnabled"); }
    void setOverrideTimerEnabledValue(bool value) { setValueForKey("overrideTimerEnabled", value); }
    std::string notes() const { return stringForKey("notes"); }
    void setNotes(std::string value) { setValueForKey("notes", std::move(value)); }
    const Value& overrideNotesEnabled() const { return valueForKey("overrideNotesEnabled"); }
    void setOverrideNotesEnabled(Value value) { setValueForKey("overrideNotesEnabled", std::move(value)); }
    bool overrideNotesEnabledValue() const { return boolForKey("overrideNotesEnabled"); }
    void setOverrideNotesEnabledValue(bool value) { setValueForKey("overrideNotesEnabled", value); }
    std::string calculatedAppropriateNote() const { return stringForKey("calculatedAppropriateNote"); }
    void setCalculatedAppropriateNote(std::string value) {
        setValueForKey("calculatedAppropriateNote", std::move(value));
    }
    const Value& calculatedAppropriateNoteType() const {
        return valueForKey("calculatedAppropriateNoteType");
    }
    void setCalculatedAppropriateNoteType(Value value) {
        setValueForKey("calculatedAppropriateNoteType", std::move(value));
    }
    std::uint16_t calculatedAppropriateNoteTypeValue() const {
        return static_cast<std::uint16_t>(integerForKey("calculatedAppropriateNoteType"));
    }
    void setCalculatedAppropriateNoteTypeValue(std::uint16_t value) {
        setValueForKey("calculatedAppropriateNoteType", value);
    }
    const Value& calculatedSectionLength() const { return valueForKey("calculatedSectionLength"); }
    void setCalculatedSectionLength(Value value) {
        setValueForKey("calculatedSectionLength", std::move(value));
    }
    // Setlist::getLength writes this on each duration-calculation item, as the total song length
    // since the previous such item.
    std::uint16_t calculatedSectionLengthValue() const {
        return static_cast<std::uint16_t>(integerForKey("calculatedSectionLength"));
    }
    void setCalculatedSectionLengthValue(std::uint16_t value) {
        setValueForKey("calculatedSectionLength", value);
    }
    // These relationships are read with relatedObject and written with setObjectForKey, under the
    // keys preset, originalPreset and setlist.
    std::shared_ptr<Preset> preset() const;
    void setPreset(const std::shared_ptr<Preset>& value);
    // Setlist::countOfPreset compares the object ID stored under this key to count the items drawn
    // from a library preset.
    std::shared_ptr<Preset> originalPreset() const;
    void setOriginalPreset(const std::shared_ptr<Preset>& value);
    // The section shuffle does nothing when this is null.
    std::shared_ptr<Setlist> setlist() const;
    void setSetlist(const std::shared_ptr<Setlist>& value);

    // ---------------------------------------------------------------- row kinds
    enum RowKind : std::uint16_t {
        // Stored in isSectionItemOfType. For this value the row kind also depends on whether the
        // preset is empty.
        kRegularItem = 0,  // a section header when its preset is empty
        kRepeatStartMarker = 1,
        kRepeatEndMarker = 2,
        kAlternateEnding = 3,
        kClearedItem = 4,
        kGroupLink = 5,
    };
    bool isSectionHeader() const;
    bool isRepeatStartMarker() const { return isSectionItemOfTypeValue() == kRepeatStartMarker; }
    bool isRepeatEndMarker() const { return isSectionItemOfTypeValue() == kRepeatEndMarker; }
    // This tests the type only; the overload below also needs the pass mask to share a bit with
    // overrideRepeats.
    bool isAlternateEnding() const { return isSectionItemOfTypeValue() == kAlternateEnding; }
    bool isGroupLink() const { return isSectionItemOfTypeValue() == kGroupLink; }
    // An alternate ending that plays on one of the passes of the mask.
    bool isAlternateEnding(std::uint64_t passMask) const;
    // True for section headers, both repeat markers and group links; alternate endings are not
    // shown as headers.
    bool isHeaderTypeForDisplay() const;
    bool isSetlistSystemRow() const;
    bool isLinkToAnotherSetlist() const;
    // Decided by presetIsACountIn on the preset. The shuffles keep each count-in in front of the
    // item that follows it.
    bool isACountIn() const;
    // Setlist::getLength closes a section at each item for which this is true.
    bool isDurationCalculation() const;
    // The item's preset is missing or has no rhythm.
    bool hasEmptyPreset() const;

    // ---------------------------------------------------------------- playing values
    std::int64_t numberOfRepsUsedInPlaylist() const;
    bool usesTimer() const;
    std::int64_t timerValueUsed() const;
    // Setlist::containsPresetsThatLoop consults this only for non-empty, non-count-in items whose
    // preset does not skip when reached.
    bool isLooping() const;
    float numberOfBarsUsed() const;
    double playbackTimeAtTempo(std::int64_t tempo) const;
    std::int64_t appropriateNoteType() const;
    std::string appropriateNote() const;
    void updateCalculatedNoteInfo();

    void updateToUseOverriddenValues();
    void useOverriddenTimerWithValue(std::int64_t seconds);
    void useOverriddenRepsWithValue(std::int64_t repetitions);
    void useOverriddenRepsToTakeTime(std::int64_t seconds, std::int64_t tempo);
    void updateToTakeTime(std::int64_t seconds, std::int64_t tempo);

    // ---------------------------------------------------------------- master preset
    std::shared_ptr<Preset> masterPreset();
    void updateFromMasterPreset(const std::shared_ptr<Preset>& master, bool includingTempo);
    void updateFromOriginalPresetIncludingTempo(bool includingTempo);
    void updateOriginalPresetFromSetlistPresetIncludingTempo(bool includingTempo);
    bool itemExistsInPresetLibrary() const;
    std::shared_ptr<Preset> createParentInPresetLibraryWithTag(const std::shared_ptr<Tag>& tag);
    static void unhookSetlistSongsThatReferencePlaylistPresetsAsParentInManagedObjectContext(
        ManagedObjectContext& context);
    // The attributes a linked copy does not take from its master, in this order.
    static const std::vector<std::string>& masterCopyExclusions();

    // ---------------------------------------------------------------- factories
    // index: -1 appends, -2 puts the item at row 0, otherwise it goes after that row.
    static Ptr createNewSetlistSongFor(const std::shared_ptr<Setlist>& setlist,
                                       const std::shared_ptr<Preset>& preset, std::int64_t index);
    static Ptr createCopyOfSetlistSong(const SetlistSong& item, const std::shared_ptr<Setlist>& setlist,
                                       std::int64_t index = -1);
    void updatePropertiesFrom(const SetlistSong& other);
    // Both forms take a repetition count. The static form also names the preset to base the
    // count-in on and the context to create it in.
    Ptr createCountInWithRepeats(std::int64_t repetitions, bool asSystemSkippableCount);
    static Ptr createCountInWithRepeats(std::int64_t repetitions,
                                        const std::shared_ptr<Preset>& basedOnPreset,
                                        bool asSystemSkippableCountIn, ManagedObjectContext& context);

    // ---------------------------------------------------------------- position and sections
    // -1 for an item that belongs to no playlist.
    std::int64_t songIndex() const;
    // May be null; chunkCountInsWithPresetsFrom checks the result before putting a count-in in
    // front of the first item.
    Ptr retrieveCountIn() const;
    std::int64_t rowIndexOfPreviousRepeatStartMarker() const;
    std::int64_t rowIndexOfParentSectionIncludingRepeatMarker(bool includingRepeatMarker) const;
    Ptr sectionHeaderSetlistSong() const;
    // The section shuffle treats none and an empty list alike, as nothing to shuffle.
    std::optional<List> setlistSongsInSectionIndludingHeader(bool includingHeader) const;
    // Returns the section without its header row. The section shuffle writes its new order back
    // starting one row after the header.
    std::optional<List> setlistSongsInSection() const { return setlistSongsInSectionIndludingHeader(false); }
    std::vector<std::int64_t> indexesOfSetlistSongsInSection() const;
    std::optional<std::string> attachedFileToShow() const;
    static List stripSystemRowsFromSetlistSongs(const List& items);
    static List stripSectionHeadersFromSetlistSongs(const List& items);

    // ---------------------------------------------------------------- queries
    static List getAllSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                         const Predicate& predicate);
    static List getLinkedSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                            const std::string& name);
    static List getStandAloneSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                                const std::string& name);
    static List getAllSetlistSongsNotStandAloneWithNoOriginalPresetInManagedObjectContext(
        ManagedObjectContext& context);
    static List getAllSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                         const std::string& presetName);
    static List getAllLinkedSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                               const std::string& presetName);
    static List getAllOrphanedSetlistSongsInManagedObjectContext(ManagedObjectContext& context);
    static List getDeadSetlistSongsInMoc(ManagedObjectContext& context);
    static List getEmptySetlistSongsInMoc(ManagedObjectContext& context);

    // ---------------------------------------------------------------- archive record and imports
    std::optional<Dictionary> getArchiveDictForExport() const;
    Dictionary getNSDictionaryOfValues() const;
    void setValuesFromImportedDictionary(const Dictionary& values);
    static Ptr importSetlistSongFromZippedData(const Dictionary& record, ManagedObjectContext& context,
                                               std::int64_t importAction,
                                               const std::shared_ptr<Setlist>& setlist);
    // The preset is the one made from the song by the other-app preset import.
    static Ptr importSetlistSongFromTempoAdvanceSong(const TempoAdvanceSongPlayback& song,
                                                     const std::shared_ptr<Preset>& preset,
                                                     ManagedObjectContext& context,
                                                     const std::shared_ptr<Setlist>& setlist);
    // The same with a new preset made from the song.
    static Ptr importSetlistSongFromTempoAdvanceSong(const TempoAdvanceSong& song,
                                                     ManagedObjectContext& context,
                                                     const std::shared_ptr<Setlist>& setlist);

    // ---------------------------------------------------------------- ramp and randomise
    enum RampThing : std::int64_t { kRampTempo = 0, kRampRepetitions = 1, kRampTimer = 2 };
    // RampAction continues the numbering from RampThing, and RampResult continues from RampAction:
    // 0 to 2, then 3 to 4, then 5 to 7. No value of one enum equals a value of another.
    enum RampAction : std::int64_t { kRampEvenly = 3, kRampRandomly = 4 };
    enum RampResult : std::int64_t { kRampWritten = 5, kRampWrongMode = 6, kRampNothingToSpread = 7 };
    using RandomBelow = std::function<std::uint64_t(std::uint64_t bound)>;
    static std::int64_t rampOrRandomize(std::int64_t thing, const List& items, std::int64_t action,
                                        const RandomBelow& random = {});
    static std::vector<std::int64_t> arrayOfValuesBetweenStart(std::int64_t start, std::int64_t end,
                                                               bool shouldSpaceEvenly, bool shouldShuffle,
                                                               std::int64_t numberOfSteps,
                                                               const RandomBelow& random = {});
    // Each tempo stays within 0 to 65535.
    static void changeTempoBy(std::int64_t step, const List& items);
};

// The non-empty attached file of the nearest section header at or above the row;
// none when the row is past the end or no header above has one.
std::optional<std::string> lastLinkedDocInSetlist(const Setlist& setlist, std::int64_t beforeIndex);

}  // namespace tickora
