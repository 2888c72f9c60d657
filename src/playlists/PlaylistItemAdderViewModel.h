// The item adder's model: which kinds of entry the sheet offers, the values
// typed for the entry being made (each kind keeps its own name and repeat count
// while the sheet is open), the name and hint an entry gets, the checks before
// adding, and the hand-over of entries to the six actions the library screen
// supplies. Single entry inserts each entry at once and closes the sheet;
// multiple entry collects entries until the done button inserts them all.
// The model never touches the store. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "playlists/PlaylistItemAdderState.h"
#include "ui/helpers/AlertItem.h"

namespace tickora {

inline constexpr const char* kItemNameRequiredTitle = "Item Name Required";
inline constexpr const char* kItemNameRequiredMessage = "Enter a name for the item";
inline constexpr const char* kEndingNumberRequiredTitle = "Ending Number Required";
inline constexpr const char* kEndingNumberRequiredMessage = "Select one or more numbers";
inline constexpr const char* kAdderAlertButton = "Ok";
inline constexpr const char* kSingleEntryTitle = "Single Entry";
inline constexpr const char* kMultipleEntryTitle = "Multiple Entry";
// The name a duration-calculation row is inserted with.
inline constexpr const char* kDurationCalculationName = "Sum";
// Two box-drawing horizontals and a down-and-left corner, after the ending numbers.
inline constexpr const char* kAltEndingBracket = "\u2500\u2500\u2510";

class PlaylistItemAdderViewModel : public ObservableObject {
  public:
    using EntryType = PlaylistItemAdderState::EntryType;

    enum class MultipleEntry { single, multiple };
    // The names of the symbols that show the two modes.
    static std::string rawValue(MultipleEntry mode);
    static std::optional<MultipleEntry> multipleEntryFromRawValue(const std::string& raw);

    // The actions, as the library screen carries them out.
    using InsertPlaylistItem = std::function<void(const std::string& name, std::int64_t top, std::int64_t bottom,
                                                  std::int64_t reps)>;
    using InsertSectionHeader = std::function<void(const std::string& name)>;
    using InsertNestedTuplet = std::function<void(const std::string& name, std::int64_t top, std::int64_t bottom,
                                                  std::int64_t noteType)>;
    // 0: a repeat start; else a repeat end played that many times.
    using InsertRepeatMarker = std::function<void(std::int64_t reps)>;
    using InsertAltEnding = std::function<void(AlternateRepeatEndings endings, const std::string& name)>;

    struct Actions {
        InsertPlaylistItem insertPlaylistItem;
        InsertSectionHeader insertSectionHeader;
        InsertNestedTuplet insertNestedTuplet;
        InsertRepeatMarker insertRepeatMarker;
        InsertAltEnding insertAltEnding;
        std::function<void()> dismiss;
    };

    PlaylistItemAdderViewModel(Actions actions, bool quickAccessIsLoaded, bool setlistContainsSongs,
                               const std::string& showEntryType);

    // ------------------------------------------------------------ published
    Published<PlaylistItemAdderState> model{this, {}};
    Published<MultipleEntry> multipleEntrySelection{this, MultipleEntry::single};
    Published<bool> showMultipleEntryHUD{this, false};
    Published<std::int64_t> repSelection{this, 1};
    Published<AlternateRepeatEndings> selectedEndings{this, {}};
    Published<std::int64_t> topSelection{this, 4};
    Published<std::int64_t> bottomSelection{this, 4};
    Published<std::string> itemName{this, {}};
    Published<std::string> nameForHUD{this, {}};
    Published<bool> showItemAddedHUD{this, false};
    Published<std::int64_t> nestedTop{this, 4};
    Published<std::int64_t> nestedBottom{this, 4};
    Published<std::int64_t> nestedNoteType{this, 4};
    Published<std::optional<AlertItem>> alertItem{this, std::nullopt};

    // ------------------------------------------------------------ fixed at creation
    const std::vector<MultipleEntry> multipleEntryOptions{MultipleEntry::single, MultipleEntry::multiple};
    const std::vector<std::int64_t> repOptions;
    const std::vector<AlternateRepeatEndings> altEndingsOptions;
    std::vector<EntryType> allowedEntryTypes;
    EntryType defaultEntryType = EntryType::section;

    // The kind being entered; setting it swaps in that kind's name and repeat count.
    EntryType entryType() const { return entryType_; }
    void setEntryType(EntryType type);
    Binding<EntryType> entryTypeBinding();

    // Whether a bar's name carries its time signature; kept in the user defaults.
    bool appendTimeSigSwitched() const { return appendTimeSigSwitched_; }
    void setAppendTimeSigSwitched(bool on);

    std::string multipleEntryTitle() const;
    bool isBar() const { return entryType_ == EntryType::bar; }
    bool isNested() const { return entryType_ == EntryType::nested; }
    bool isAltEnding() const { return entryType_ == EntryType::altEnding; }
    bool showsNameField() const;
    std::string timeSigText() const;
    std::string displayName() const;
    std::string entryHint() const;
    std::string altEndingName() const;
    void toggleEnding(AlternateRepeatEndings ending);
    bool canAdd() const;
    void addItem();
    void insertEnteredItems();

    // The names the page uses for the same things.
    std::string itemDisplayName() const { return displayName(); }
    std::string itemDetailText() const { return entryHint(); }
    std::string multipleEntryNoticeText() const { return multipleEntryTitle(); }
    void addAllToPlaylist() { insertEnteredItems(); }
    void dismiss() const;

    // The pending list's edits (see `PlaylistItemAdderState`).
    void deleteEnteredItems(const std::vector<std::size_t>& offsets);
    void moveEnteredItems(const std::vector<std::size_t>& offsets, std::size_t destination);

    const std::map<EntryType, std::string>& itemNameForType() const { return itemNameForType_; }
    const std::map<EntryType, std::int64_t>& repsForType() const { return repsForType_; }

  private:
    void insert(const PlaylistItemAdderState::EnteredItem& item) const;

    Actions actions_;
    EntryType entryType_ = EntryType::bar;
    bool appendTimeSigSwitched_ = false;
    std::map<EntryType, std::string> itemNameForType_;
    std::map<EntryType, std::int64_t> repsForType_;
    std::uint64_t nextEntryId_ = 1;
};

}  // namespace tickora
