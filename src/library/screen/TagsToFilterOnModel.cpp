/*
 * Drives the label screen's state. It reads the items and the pane's current filter into two lists
 * of marked labels, and it fetches labels from the store into two table sections: the marked
 * labels, then the rest. It also turns taps into changes. mAssignMode_ decides which list is
 * marked: in assign mode label changes go straight onto the stored items and are saved, and in
 * filter mode the chosen labels are written to the shared filters and the delegate is told. Most
 * actions end by fetching the sections again through updateTableData and refreshing texts through
 * updateDisplay, and both reload the table through the port.
 */
#include "library/screen/TagsToFilterOnModel.h"

#include <algorithm>

#include "library/screen/LabelFilters.h"
#include "library/screen/LibraryScreenServices.h"
#include "platform/DevLog.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SystemTags.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"
#include "ui/helpers/TextUnits.h"

namespace tickora {

namespace {

using ObjectPtr = std::shared_ptr<ManagedObject>;

// Compares by object ID, not by pointer, so two handles to the same stored object match; a null
// object matches nothing, and null entries in the list are skipped.
bool containsObject(const std::vector<ObjectPtr>& list, const ObjectPtr& object) {
    return object && std::any_of(list.begin(), list.end(), [&](const ObjectPtr& o) {
               return o && o->objectID() == object->objectID();
           });
}

// Null entries are dropped, so the result can be shorter than the list.
std::vector<ObjectID> idsOf(const std::vector<ObjectPtr>& list) {
    std::vector<ObjectID> ids;
    for (const auto& o : list)
        if (o) ids.push_back(o->objectID());
    return ids;
}

// The reserved labels as store values, for an IN predicate over tagName.
Array reservedNames() {
    Array names;
    for (const char* name : kReservedLabels) names.push_back(Value(std::string(name)));
    return names;
}

// Presets answer through name(); any other item is read through its "name" key.
std::string nameOf(const ManagedObject& o) {
    if (auto* preset = dynamic_cast<const Preset*>(&o)) return preset->name();
    return o.stringForKey("name");
}

// At most `limit` characters (code points), never cutting one in half.
std::string cutToCharacters(const std::string& text, std::size_t limit) {
    // Counts lead bytes (any byte not of the form 10xxxxxx) and cuts just before the lead byte
    // that would be number limit+1. With limit 2 and "abc", i=0 and i=1 bring points to 2, and at
    // i=2 points equals 2, so "ab" is returned; text with no more than limit code points comes
    // back whole.
    std::size_t points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && points++ == limit) return text.substr(0, i);
    }
    return text;
}

}  // namespace

// A null filters argument falls back to the screen services' shared label filters port.
TagsToFilterOnModel::TagsToFilterOnModel(std::shared_ptr<ManagedObjectContext> context, Configuration configuration,
                                         std::shared_ptr<LibraryLabelFilters> filters)
    : context_(std::move(context)), config_(std::move(configuration)), filters_(std::move(filters)) {
    if (!filters_) filters_ = LibraryScreenServices::labelFiltersPort();
}

// ---------------------------------------------------------------- life

void TagsToFilterOnModel::viewDidLoad() {
    // Set here so that closing by any route other than Done or Show Unlabelled tells the delegate
    // once, in viewDidDisappear.
    mShouldUpdateOnDisappear_ = true;
    mAssignMode_ = config_.assignMode;
    // Single choice starts with nothing marked; filter mode starts from the pane's current filter.
    if (config_.selectOneItemOnlyAndClose)
        localSelectedTags_.clear();
    else
        localSelectedTags_ = filterLabels();

    const auto items = storedItems();
    const char* kind = config_.handlingPlaylists ? "Playlists" : "Presets";
    // With one item, its own labels minus the system ones become the assign list, and the header
    // names the item in quotes.
    if (items.size() == 1 && items.front()) {
        localTagsToAssign_ = items.front()->objectsForKey(labelsKey());
        std::erase_if(localTagsToAssign_, [](const ObjectPtr& t) { return t->stringForKey("firstLetter") == kSystemTagMarker; });
        itemAssignString_ = "\"" + nameOf(*items.front()) + "\"";
    } else if (items.size() > 1) {
        // The pane's filter, and the user labels every item already carries.
        localTagsToAssign_ = filterLabels();
        for (const auto& label : items.front()->objectsForKey(labelsKey())) {
            if (label->stringForKey("firstLetter") == kSystemTagMarker || containsObject(localTagsToAssign_, label))
                continue;
            // A label is added only when every stored item carries it, e.g. items with {A,B} and
            // {A,C} give A; labels already in the list from the filter are skipped, so none
            // appears twice.
            const bool everyItem = std::all_of(items.begin(), items.end(), [&](const ObjectPtr& item) {
                return item && containsObject(item->objectsForKey(labelsKey()), label);
            });
            if (everyItem) localTagsToAssign_.push_back(label);
        }
        // E.g. "3 Presets"; with no stored items the text reads "No Presets Selected" or "No
        // Playlists Selected".
        itemAssignString_ = std::to_string(items.size()) + " " + kind;
    } else {
        localTagsToAssign_.clear();
        itemAssignString_ = std::string("No ") + kind + " Selected";
    }
    updateTableData("");
}

void TagsToFilterOnModel::viewDidDisappear() {
    // Cleared before telling, so a second disappearance does not tell the delegate again.
    if (!mShouldUpdateOnDisappear_) return;
    mShouldUpdateOnDisappear_ = false;
    tellDone();
}

void TagsToFilterOnModel::tellDone() {
    if (config_.delegate) config_.delegate->tagsToFilterOnViewControllerDidPressDone();
}

// ---------------------------------------------------------------- the items

// Whether the object is stored in this screen's context now: an item or label
// deleted while the screen is open (in the library beside it, by an import or
// a restore) has left it and can take or give no label.
bool TagsToFilterOnModel::isStoredHere(const ManagedObject& object) const {
    return object.isStillInContext() && object.managedObjectContext() == context_.get();
}

// Keeps the configured items that are non-null and still stored here, in configured order; the
// actions that touch items get them through this.
std::vector<ObjectPtr> TagsToFilterOnModel::storedItems() const {
    std::vector<ObjectPtr> items;
    for (const auto& item : config_.itemsToAssignLabelsTo)
        if (item && isStoredHere(*item)) items.push_back(item);
    return items;
}

// ---------------------------------------------------------------- the filters

std::vector<ObjectPtr> TagsToFilterOnModel::filterLabels() const {
    // Reads the filter of the label kind in use and drops null and deleted labels.
    std::vector<ObjectPtr> labels;
    if (config_.handlingPlaylists) {
        for (const auto& t : filters_->tagsToFilterOnPlaylist())
            if (t && !t->isDeleted()) labels.push_back(t);
    } else {
        for (const auto& t : filters_->tagsToFilterOn())
            if (t && !t->isDeleted()) labels.push_back(t);
    }
    return labels;
}

// The casts drop objects of the other label type, so a preset label never reaches the playlist
// filter and the other way round.
void TagsToFilterOnModel::setFilterLabels(const std::vector<ObjectPtr>& labels) {
    if (config_.handlingPlaylists) {
        std::vector<std::shared_ptr<TagForPlaylists>> tags;
        for (const auto& l : labels)
            if (auto t = std::dynamic_pointer_cast<TagForPlaylists>(l)) tags.push_back(t);
        filters_->setTagsToFilterOnPlaylist(std::move(tags));
    } else {
        std::vector<std::shared_ptr<Tag>> tags;
        for (const auto& l : labels)
            if (auto t = std::dynamic_pointer_cast<Tag>(l)) tags.push_back(t);
        filters_->setTagsToFilterOn(std::move(tags));
    }
}

// The labels of the items that carry every chosen label: what can still narrow
// the result without emptying it.
std::vector<ObjectID> TagsToFilterOnModel::coOccurringLabels(const std::vector<ObjectID>& chosen) const {
    // Matches items that carry at least one chosen label and whose chosen labels number exactly
    // chosen.size(). With chosen {A,B}, an item with {A,B,C} matches and one with {A,D} does not,
    // so the result is A, B, C, each once, in the order first seen.
    FetchRequest request(config_.handlingPlaylists ? Setlist::kEntityName : Preset::kEntityName);
    request.predicate = Predicate::in(labelsKey(), chosen) &&
                        Predicate::subqueryCount(labelsKey(), Predicate::in("self", chosen),
                                                 Predicate::Operator::Equal, std::int64_t(chosen.size()));
    std::vector<ObjectID> labels;
    auto items = context_->executeFetchRequest(request);
    // A failed fetch yields no labels, which leaves the offered section empty while something is
    // chosen.
    if (!items) return labels;
    for (const auto& item : *items)
        for (const ObjectID& id : item->objectIDsForKey(labelsKey()))
            if (std::find(labels.begin(), labels.end(), id) == labels.end()) labels.push_back(id);
    return labels;
}

// ---------------------------------------------------------------- the table

std::vector<ObjectPtr> TagsToFilterOnModel::fetchSection(const Predicate& predicate) const {
    // Sorted by tagName, ignoring case; a failed fetch is logged and gives an empty section.
    FetchRequest request(entityName());
    request.predicate = predicate;
    request.sortDescriptors = {SortDescriptor::caseInsensitive("tagName")};
    auto labels = context_->executeFetchRequest(request);
    if (!labels) {
        DevLog::write("The labels could not be fetched: " + labels.error().localizedDescription);
        return {};
    }
    return *labels;
}

void TagsToFilterOnModel::updateTableData(const std::string& searchText) {
    // Section 0 holds the marked labels, shown checked, and section 1 holds the rest. Both leave
    // out system labels, and when there is search text the name must contain it, ignoring case and
    // diacritics.
    const std::vector<ObjectID> m = idsOf(marked());
    const Predicate notSystem = Predicate::notEquals("firstLetter", Value(kSystemTagMarker));
    Predicate base = notSystem;
    if (!searchText.empty())
        base = base && Predicate::contains("tagName", searchText,
                                           Predicate::CaseInsensitive | Predicate::DiacriticInsensitive);
    if (mAssignMode_) {
        // In assign mode reserved names are neither listed nor assignable.
        base = base && !Predicate::in("tagName", reservedNames());
        sections_[0] = fetchSection(base && Predicate::in("self", m));
        sections_[1] = fetchSection(base && !Predicate::in("self", m));
    } else {
        // Only labels that still have items can narrow the list.
        const Predicate inUse = Predicate::count(itemsKey(), Predicate::Operator::Greater, 0);
        sections_[0] = fetchSection(base && Predicate::in("self", m) && inUse);
        Predicate offered = base && !Predicate::in("self", m) && inUse;
        // With nothing chosen every label in use is offered; once something is chosen, only labels
        // that occur together with all the chosen ones are offered.
        if (!m.empty()) offered = offered && Predicate::in("self", coOccurringLabels(m));
        sections_[1] = fetchSection(offered);
    }
    // Called after both sections are refilled, so the widget never reads a half-updated table.
    port_->reloadTable();
}

int TagsToFilterOnModel::numberOfRowsInSection(int section) const {
    // Only sections 0 and 1 exist; any other index has no rows.
    return section == 0 || section == 1 ? int(sections_[section].size()) : 0;
}

TagsToFilterOnModel::Row TagsToFilterOnModel::rowAt(int section, int row) const {
    Row out;
    if (row < 0 || row >= numberOfRowsInSection(section)) {
        out.text = "uh oh";
        return out;
    }
    out.label = sections_[section][std::size_t(row)];
    std::int64_t count = 0;
    // Preset labels count through getCountOfNonePlaylistPresetsWithTag and playlist labels count
    // their tagHasPlaylists relation, giving text such as "Groove (4)".
    if (auto tag = std::dynamic_pointer_cast<Tag>(out.label))
        count = tag->getCountOfNonePlaylistPresetsWithTag();
    else
        count = std::int64_t(out.label->countForKey("tagHasPlaylists"));
    out.text = out.label->stringForKey("tagName") + " (" + std::to_string(count) + ")";
    out.checked = section == 0;
    return out;
}

std::string TagsToFilterOnModel::trimmedText() const {
    // Whitespace and newlines are trimmed first, then the name is cut to kMaximumNameLength code
    // points; text_ itself stays as typed.
    return cutToCharacters(TextUnits::trimmed(text_, TextUnits::isWhitespaceOrNewline), kMaximumNameLength);
}

bool TagsToFilterOnModel::showsCreateHeader() const {
    if (!mAssignMode_) return false;
    const std::string name = trimmedText();
    if (name.empty()) return false;
    // Offered only when no user label already has that exact trimmed name.
    if (config_.handlingPlaylists) return !TagForPlaylists::getUserTagWithName(name, *context_);
    return !Tag::getUserTagWithName(name, *context_);
}

std::string TagsToFilterOnModel::createHeaderTitle() const {
    return std::string(kCreateLabel) + "\"" + trimmedText() + "\"";
}

// ---------------------------------------------------------------- actions

void TagsToFilterOnModel::textFieldDidChange(const std::string& text) {
    text_ = text;
    // Marks the text as typed, which donePressed reads to decide whether to ask about creating a
    // label.
    mTypingInSearchField_ = true;
    updateTableData(text_);
}

void TagsToFilterOnModel::save() {
    if (Status saved = context_->save(); !saved)
        DevLog::write("Labels could not be saved: " + saved.error().localizedDescription);
}

void TagsToFilterOnModel::addTagWithEnteredText() {
    // Only assign mode creates labels, and text that is all whitespace trims to an empty name and
    // is ignored.
    if (!mAssignMode_ || text_.empty()) return;
    const std::string name = trimmedText();
    if (name.empty()) return;
    ObjectPtr label;
    if (config_.handlingPlaylists)
        label = TagForPlaylists::getOrCreateTagWithName(name, *context_);
    else
        label = Tag::getOrCreateTagWithName(name, *context_);
    if (!label) return;
    // Assigning goes through assignLocalLabelsToItems, so with a single item the item's user
    // labels end up exactly as the local list.
    if (!containsObject(localTagsToAssign_, label)) localTagsToAssign_.push_back(label);
    assignLocalLabelsToItems();
    save();
    updateDisplay();
    // The field is rewritten only when trimming or cutting changed the text, e.g. "  Rock "
    // becomes "Rock".
    if (name != text_) {
        text_ = name;
        port_->setLabelInputText(text_);
    }
    updateTableData(text_);
}

void TagsToFilterOnModel::removeAllUserLabels(ManagedObject& item) {
    if (auto* preset = dynamic_cast<Preset*>(&item))
        preset->removeAllUserTags();
    else if (auto* playlist = dynamic_cast<Setlist*>(&item))
        playlist->removeAllUserTags();
}

void TagsToFilterOnModel::assignLocalLabelsToItems() {
    const auto items = storedItems();
    // With one item, its user labels are cleared first so that labels removed from the local list
    // come off. With several items labels are only added, never removed.
    if (items.size() == 1) removeAllUserLabels(*items.front());
    for (const auto& item : items) {
        const auto carried = item->objectsForKey(labelsKey());
        for (const auto& label : localTagsToAssign_)
            if (isStoredHere(*label) && !containsObject(carried, label))
                item->addObjectForKey(labelsKey(), label);
    }
}

void TagsToFilterOnModel::didSelectRow(int section, int row) {
    // A tap on a row ends typing, so Done no longer offers to create a label from the text.
    mTypingInSearchField_ = false;
    if (row < 0 || row >= numberOfRowsInSection(section)) return;
    const ObjectPtr label = sections_[section][std::size_t(row)];
    if (!isStoredHere(*label)) {
        // Deleted since the list was read: the list is read again without it.
        updateTableData(text_);
        updateDisplay();
        return;
    }
    // Single choice hands the label back without marking it.
    if (config_.selectOneItemOnlyAndClose) {
        if (config_.delegate) config_.delegate->tagsToFilterOnViewControllerDidSelectSingleTag(label);
        return;
    }
    auto& m = marked();
    // Toggles by object ID: a marked label is unmarked and any other label is marked.
    const bool wasMarked = containsObject(m, label);
    if (wasMarked)
        std::erase_if(m, [&](const ObjectPtr& o) { return o->objectID() == label->objectID(); });
    else
        m.push_back(label);
    if (mAssignMode_) {
        // At once: Done only closes.
        for (const auto& item : storedItems()) {
            const bool carries = containsObject(item->objectsForKey(labelsKey()), label);
            // Each item is brought in line with the new mark: the label is removed only from items
            // that carry it and added only to items that lack it.
            if (wasMarked && carries)
                item->removeObjectForKey(labelsKey(), label);
            else if (!wasMarked && !carries)
                item->addObjectForKey(labelsKey(), label);
        }
        save();
    } else {
        // In filter mode marked() is localSelectedTags_, so the toggled list becomes the pane's
        // filter; choosing labels turns off "unlabelled only" and clears the search text.
        setFilterLabels(localSelectedTags_);
        if (config_.delegate) config_.delegate->updateTagFilterShowingItemsWithNoTags(false);
        text_.clear();
        port_->setLabelInputText(text_);
    }
    updateTableData(text_);
    updateDisplay();
}

void TagsToFilterOnModel::deleteLabelAtRow(int section, int row) {
    // Allowed only in assign mode outside single choice; the label is unmarked before deletion, so
    // the marked list never holds a deleted object.
    if (!canEditRow() || row < 0 || row >= numberOfRowsInSection(section)) return;
    const ObjectPtr label = sections_[section][std::size_t(row)];
    std::erase_if(marked(), [&](const ObjectPtr& o) { return o->objectID() == label->objectID(); });
    context_->deleteObject(label);
    save();
    updateTableData(text_);
    updateDisplay();
}

void TagsToFilterOnModel::removeAllButtonTouched() {
    // Both modes leave "unlabelled only" off, which updateDisplay reads.
    config_.showingUnlabelled = false;
    if (!mAssignMode_) {
        localSelectedTags_.clear();
        setFilterLabels({});
        updateTableData(text_);
        updateDisplay();
        if (config_.delegate) config_.delegate->updateTagFilterShowingItemsWithNoTags(false);
        return;
    }
    // Assign mode asks first, and the OK action captures this, so the model must live until the
    // alert is answered; OK clears the user labels from every stored item and empties the assign
    // list.
    port_->presentAlert(kRemoveAllLabels, kRemoveAllMessage + itemAssignString_,
                        {{"OK", LibraryAlertAction::Style::normal,
                          [this] {
                              for (const auto& item : storedItems()) removeAllUserLabels(*item);
                              localTagsToAssign_.clear();
                              save();
                              updateTableData(text_);
                              updateDisplay();
                          }},
                         {"Cancel", LibraryAlertAction::Style::cancel, nullptr}});
}

void TagsToFilterOnModel::showUnlabelledPressed() {
    // Cleared before telling the delegate, so viewDidDisappear does not send done a second time.
    mShouldUpdateOnDisappear_ = false;
    if (config_.delegate) config_.delegate->updateTagFilterShowingItemsWithNoTags(true);
    tellDone();
}

void TagsToFilterOnModel::donePressed() {
    mShouldUpdateOnDisappear_ = false;
    // If the typed text names no existing label, the user is asked whether to create it; either
    // answer ends with tellDone.
    if (showsCreateHeader() && mTypingInSearchField_) {
        port_->presentAlert(kAddLabelTitle, kAddLabelMessage + std::string("\"") + trimmedText() + "\"?",
                            {{"Cancel", LibraryAlertAction::Style::cancel, [this] { tellDone(); }},
                             {kAddLabel, LibraryAlertAction::Style::normal, [this] {
                                  addTagWithEnteredText();
                                  tellDone();
                              }}});
        return;
    }
    tellDone();
}

// ---------------------------------------------------------------- the display

void TagsToFilterOnModel::updateDisplay() {
    // Remove/Clear shows only when something is marked or "unlabelled only" is on, and never in
    // single choice; Show Unlabelled always takes the opposite state.
    removeAndClearHidden_ = marked().empty();
    if (config_.showingUnlabelled) removeAndClearHidden_ = false;
    if (config_.selectOneItemOnlyAndClose) removeAndClearHidden_ = true;
    if (mAssignMode_) {
        std::vector<std::string> names;
        for (const auto& label : localTagsToAssign_) {
            const std::string name = label->stringForKey("tagName");
            // Reserved labels are left out of the shown list; e.g. labels Rock and Jazz give
            // "Assigned Labels: Rock, Jazz".
            if (std::find(kReservedLabels.begin(), kReservedLabels.end(), name) == kReservedLabels.end())
                names.push_back(name);
        }
        std::string csv;
        for (const auto& n : names) csv += (csv.empty() ? "" : ", ") + n;
        filterText_ = kAssignedLabels + csv;
        headerText_ = kSelectedFormat + itemAssignString_;
    } else {
        // Filter mode shows the filter object's own text for the label kind in use.
        filterText_ = kFilteringOn + (config_.handlingPlaylists ? filters_->labelsBeingFilteredOnPlaylist()
                                                                : filters_->labelsBeingFilteredOn());
        headerText_ = config_.selectOneItemOnlyAndClose ? kSelectLabel : kFilteringOnSelectedLabels;
    }
    port_->reloadTable();
}

}  // namespace tickora
