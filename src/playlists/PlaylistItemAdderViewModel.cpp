/*
 * Implements the adder model. The constructor fixes the offered kinds and the default kind.
 * `setEntryType` parks and restores each kind's name and repeat count. The text and the checks for
 * the entry being made are derived from the published values. `addItem` either hands one entry to
 * the actions and closes the sheet, or appends it to the pending list for `insertEnteredItems`.
 * Changes to the published state copy the whole value, edit the copy and assign it back, so
 * observers see one new value.
 */
#include "playlists/PlaylistItemAdderViewModel.h"

#include <algorithm>
#include <numeric>

#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceKeys.h"

namespace tickora {

namespace {
using EntryType = PlaylistItemAdderState::EntryType;

// The repeat choices, 1 through 200.
std::vector<std::int64_t> oneToTwoHundred() {
    std::vector<std::int64_t> values(200);
    std::iota(values.begin(), values.end(), 1);
    return values;
}
}  // namespace

// Single and multiple mode map one-to-one to these two symbol names, and
// `multipleEntryFromRawValue` undoes it.
std::string PlaylistItemAdderViewModel::rawValue(MultipleEntry mode) {
    return mode == MultipleEntry::multiple ? "text.badge.plus" : "plus.circle";
}

std::optional<PlaylistItemAdderViewModel::MultipleEntry> PlaylistItemAdderViewModel::multipleEntryFromRawValue(
    const std::string& raw) {
    if (raw == "plus.circle") return MultipleEntry::single;
    if (raw == "text.badge.plus") return MultipleEntry::multiple;
    return std::nullopt;
}

// Repeat ends start at 2. Any kind missing from the two maps falls back, in `setEntryType`, to an
// empty name and 1 repeat.
PlaylistItemAdderViewModel::PlaylistItemAdderViewModel(Actions actions, bool quickAccessIsLoaded,
                                                       bool setlistContainsSongs, const std::string& showEntryType)
    : repOptions(oneToTwoHundred()),
      altEndingsOptions(AlternateRepeatEndings::offeredEndings()),
      actions_(std::move(actions)),
      appendTimeSigSwitched_(
          UserDefaults::standardUserDefaults().boolForKey(kDefault_PlaylistItemAdderAppendTimeSig)),
      itemNameForType_{{EntryType::bar, ""}, {EntryType::length, ""}, {EntryType::section, ""}, {EntryType::nested, ""}},
      repsForType_{{EntryType::bar, 1}, {EntryType::repeatEnd, 2}, {EntryType::altEnding, 1}} {
    allowedEntryTypes = PlaylistItemAdderState::allEntryTypes();
    // The quick access holds links to playlists: only headers may go between them.
    if (quickAccessIsLoaded) allowedEntryTypes = {EntryType::section};
    // A duration calculation is offered only when the playlist has songs.
    if (!setlistContainsSongs) std::erase(allowedEntryTypes, EntryType::length);
    // Section survives both narrowings, so it is always a valid fallback. Example: with quick
    // access loaded, "Bar" gives bar, which is not allowed, so the default becomes section.
    // Unknown text also gives section.
    defaultEntryType = PlaylistItemAdderState::entryTypeFromRawValue(showEntryType).value_or(EntryType::section);
    if (std::find(allowedEntryTypes.begin(), allowedEntryTypes.end(), defaultEntryType) == allowedEntryTypes.end())
        defaultEntryType = EntryType::section;
}

void PlaylistItemAdderViewModel::setEntryType(EntryType type) {
    // The current kind's values are saved before the new kind's are read. Example: type "Verse" as
    // a bar, switch to section and back, and "Verse" returns.
    objectWillChange().send();
    itemNameForType_[entryType_] = itemName();
    const auto name = itemNameForType_.find(type);
    itemName = name != itemNameForType_.end() ? name->second : std::string();
    repsForType_[entryType_] = repSelection();
    const auto reps = repsForType_.find(type);
    repSelection = reps != repsForType_.end() ? reps->second : 1;
    entryType_ = type;
}

// Sets go through `setEntryType`, so a picker change also swaps the name and the repeat count.
Binding<EntryType> PlaylistItemAdderViewModel::entryTypeBinding() {
    return Binding<EntryType>([this] { return entryType_; }, [this](const EntryType& type) { setEntryType(type); });
}

// The choice is stored in the defaults before observers are told.
void PlaylistItemAdderViewModel::setAppendTimeSigSwitched(bool on) {
    UserDefaults::standardUserDefaults().setBool(on, kDefault_PlaylistItemAdderAppendTimeSig);
    objectWillChange().send();
    appendTimeSigSwitched_ = on;
}

std::string PlaylistItemAdderViewModel::multipleEntryTitle() const {
    return multipleEntrySelection() == MultipleEntry::multiple ? kMultipleEntryTitle : kSingleEntryTitle;
}

bool PlaylistItemAdderViewModel::showsNameField() const {
    return entryType_ == EntryType::section || entryType_ == EntryType::bar || entryType_ == EntryType::nested;
}

std::string PlaylistItemAdderViewModel::timeSigText() const {
    return std::to_string(topSelection()) + "/" + std::to_string(bottomSelection());
}

// Example: a bar named "Intro" with the switch on at 3/4 gives "Intro, 3/4". With an empty name it
// gives "3/4".
std::string PlaylistItemAdderViewModel::displayName() const {
    if (entryType_ == EntryType::altEnding) return altEndingName();
    const bool withSig = appendTimeSigSwitched_ && entryType_ == EntryType::bar;
    if (itemName().empty()) return withSig ? timeSigText() : std::string();
    return withSig ? itemName() + ", " + timeSigText() : itemName();
}

std::string PlaylistItemAdderViewModel::entryHint() const {
    switch (entryType_) {
        case EntryType::section:
        case EntryType::altEnding:
        case EntryType::nested: return {};
        case EntryType::repeatStart: return "||:";
        case EntryType::repeatEnd: return ":|| x" + std::to_string(repSelection());
        case EntryType::length: return "(Duration Calculation)";
        case EntryType::bar:
            // Example: 1 repeat gives "(1 bar of 4/4)", and 3 give "(3 bars of 4/4)".
            return "(" + std::to_string(repSelection()) + " bar" + (repSelection() > 1 ? "s" : "") + " of " +
                   timeSigText() + ")";
    }
    return {};
}

// The numbers are 1-based positions in `altEndingsOptions`. Example: the first and third selected
// give "1.,3." followed by the bracket.
std::string PlaylistItemAdderViewModel::altEndingName() const {
    std::string numbers;
    for (std::size_t i = 0; i < altEndingsOptions.size(); ++i) {
        if (!selectedEndings().contains(altEndingsOptions[i])) continue;
        if (!numbers.empty()) numbers += ",";
        numbers += std::to_string(i + 1) + ".";
    }
    return numbers + kAltEndingBracket;
}

void PlaylistItemAdderViewModel::toggleEnding(AlternateRepeatEndings ending) {
    selectedEndings = selectedEndings().contains(ending) ? selectedEndings().subtracting(ending)
                                                         : selectedEndings().unionWith(ending);
}

// The four marker kinds need no name. The others need a non-empty display name.
bool PlaylistItemAdderViewModel::canAdd() const {
    switch (entryType_) {
        case EntryType::length:
        case EntryType::repeatEnd:
        case EntryType::altEnding:
        case EntryType::repeatStart: return true;
        default: break;
    }
    if (!displayName().empty()) return true;
    return appendTimeSigSwitched_ && entryType_ == EntryType::bar;
}

void PlaylistItemAdderViewModel::addItem() {
    if (!canAdd()) {
        alertItem = AlertItem::make(kItemNameRequiredTitle, kItemNameRequiredMessage, kAdderAlertButton);
        return;
    }
    // `canAdd` always lets an alternate ending through, so an empty selection is caught here.
    if (entryType_ == EntryType::altEnding && selectedEndings().isEmpty()) {
        alertItem = AlertItem::make(kEndingNumberRequiredTitle, kEndingNumberRequiredMessage, kAdderAlertButton);
        return;
    }
    const bool nested = entryType_ == EntryType::nested;
    // Both parts are held to at least 1, so the recent list and the entry get the same usable
    // signature. A nested tuplet uses its own pickers.
    const std::int64_t top = std::max<std::int64_t>(1, nested ? nestedTop() : topSelection());
    const std::int64_t bottom = std::max<std::int64_t>(1, nested ? nestedBottom() : bottomSelection());
    {
        PlaylistItemAdderState state = model();
        state.addRecentSig(top, bottom);
        model = std::move(state);
    }
    showItemAddedHUD = true;
    nameForHUD = displayName();
    PlaylistItemAdderState::EnteredItem item;
    item.entryType = entryType_;
    item.name = displayName();
    item.sig = notation::TimeSignature::unchecked(int(top), int(bottom));
    item.reps = repSelection();
    item.selectedEndings = selectedEndings();
    item.noteType = nestedNoteType();
    // Ids start at 1 and rise by one per entry in this model.
    item.id = nextEntryId_++;
    // The entry holds its endings already; clearing them before the hand-over
    // keeps this model untouched after `dismiss`, which may release it.
    if (entryType_ == EntryType::altEnding) selectedEndings = AlternateRepeatEndings{};
    // In single mode the entry is handed over at once and the sheet closes, and the pending list
    // is left alone.
    if (multipleEntrySelection() == MultipleEntry::single) {
        insert(item);
        dismiss();
        return;
    }
    PlaylistItemAdderState state = model();
    state.enteredItems.push_back(std::move(item));
    model = std::move(state);
}

void PlaylistItemAdderViewModel::insertEnteredItems() {
    // A copy: an action may close the sheet and with it this model.
    const auto items = model().enteredItems;
    for (const auto& item : items) insert(item);
    dismiss();
}

// With no dismiss action this does nothing.
void PlaylistItemAdderViewModel::dismiss() const {
    if (actions_.dismiss) actions_.dismiss();
}

void PlaylistItemAdderViewModel::deleteEnteredItems(const std::vector<std::size_t>& offsets) {
    PlaylistItemAdderState state = model();
    state.removeEntries(offsets);
    model = std::move(state);
}

void PlaylistItemAdderViewModel::moveEnteredItems(const std::vector<std::size_t>& offsets, std::size_t destination) {
    PlaylistItemAdderState state = model();
    state.moveEntries(offsets, destination);
    model = std::move(state);
}

void PlaylistItemAdderViewModel::insert(const PlaylistItemAdderState::EnteredItem& item) const {
    const auto& a = actions_;
    // Each kind goes to one action, and a missing action is skipped. A repeat start sends 0 and a
    // repeat end its repeat count. A duration calculation becomes a section header named
    // `kDurationCalculationName`.
    switch (item.entryType) {
        case EntryType::section:
            if (a.insertSectionHeader) a.insertSectionHeader(item.name);
            break;
        case EntryType::bar:
            if (a.insertPlaylistItem) a.insertPlaylistItem(item.name, item.sig.top, item.sig.bottom, item.reps);
            break;
        case EntryType::repeatStart:
            if (a.insertRepeatMarker) a.insertRepeatMarker(0);
            break;
        case EntryType::repeatEnd:
            if (a.insertRepeatMarker) a.insertRepeatMarker(item.reps);
            break;
        case EntryType::altEnding:
            if (a.insertAltEnding) a.insertAltEnding(item.selectedEndings, item.name);
            break;
        case EntryType::nested:
            if (a.insertNestedTuplet) a.insertNestedTuplet(item.name, item.sig.top, item.sig.bottom, item.noteType);
            break;
        case EntryType::length:
            if (a.insertSectionHeader) a.insertSectionHeader(kDurationCalculationName);
            break;
    }
}

}  // namespace tickora
