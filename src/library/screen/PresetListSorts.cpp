/*
 * Builds what the presets list fetches with and runs the sort and filter choices that change it.
 * Each sort stores its index, and sometimes its direction, in the preferences. It then drops the
 * fetched-results controller and reloads the table, so the next read builds the list again from
 * entityName(), predicate() and sortDescriptor(). The constructor and displayAll set the base
 * filter, which the label filter predicates extend with label conditions. Sorting by time
 * signature first fills in and saves any missing time-signature text, so every listed preset has a
 * value for that key.
 */
#include "library/screen/PresetListSorts.h"

#include "app/shell/AdminMenu.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTables.h"
#include "platform/DispatchQueue.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "preferences/Prefs.h"
#include "store/Preset.h"
#include "store/SystemTags.h"
#include "store/Tag.h"

namespace tickora {

namespace {

// 1 January 1970: system records are dated at or before it.
Value epoch() { return Value(Date::fromTimeIntervalSince1970(0)); }

}  // namespace

PresetListSorts::PresetListSorts(LibraryScreenContext& context) : c_(context) {
    // The base filter includes sound sets only if the administrator menu reports them as viewed at
    // the moment this object is built.
    predicate_ = allPresetsPredicate(AdminMenu::isViewingSoundsets());
}

SortAttributes PresetListSorts::currentSort() {
    // The preference is stored as an integer and cast to PresetSortBy; sortAttributes turns it
    // into the sort and section keys that sortBy() and sectionBy() read on every call.
    return sortAttributes(static_cast<PresetSortBy>(Prefs::presetSortBy()));
}

// ---------------------------------------------------------------- the fetch

Predicate PresetListSorts::allPresetsPredicate(bool viewingSoundsets) {
    // The archive and the trash of practice events are dated after 1970 among
    // the demo presets; they hold events, not rhythms, and are never listed.
    Predicate p = Predicate::greater("dateCreated", epoch()) &&
                  Predicate::notEquals("dateCreated", Value(Date::fromTimeIntervalSince1970(Preset::kArchivePresetSeconds))) &&
                  Predicate::notEquals("dateCreated", Value(Preset::dateForDeletedPracticeLogPreset())) &&
                  Predicate::notEquals("createdBySetlist", Value(true));
    // Outside the sound-set view, a preset with no type counts as type 0, and presets of any other
    // type are left out.
    if (!viewingSoundsets) p = p && (Predicate::isNil("type") || Predicate::equals("type", 0));
    return p;
}

Predicate PresetListSorts::unlabelledPresetsPredicate() {
    // Counts the preset's labels whose firstLetter is not the system marker and keeps the preset
    // when that count is zero, so a preset carrying only system labels still counts as unlabelled.
    return allPresetsPredicate(false) &&
           Predicate::subqueryCount("presetHasTags",
                                    Predicate::notEquals("firstLetter", Value(kSystemTagMarker)),
                                    Predicate::Operator::Equal, 0);
}

Predicate PresetListSorts::presetsWithAllLabelsPredicate(const std::vector<std::shared_ptr<Tag>>& labels) {
    // Null labels are skipped, so the required count below is the number of non-null labels.
    std::vector<ObjectID> ids;
    for (const auto& label : labels)
        if (label) ids.push_back(label->objectID());
    // The in test keeps presets that share at least one label; the subquery then requires the
    // number of matching labels to equal ids.size(). For example, with two labels chosen, a preset
    // carrying only one of them gives a count of 1, not 2, and is dropped.
    return allPresetsPredicate(false) && Predicate::in("presetHasTags", ids) &&
           Predicate::subqueryCount("presetHasTags", Predicate::in("self", ids), Predicate::Operator::Equal,
                                    std::int64_t(ids.size()));
}

SortDescriptor PresetListSorts::sortDescriptor() const {
    const bool ascending = Prefs::presetSortAscending();
    const std::string key = sortBy();
    // The key is read from the preferences on each call, so the descriptor always follows the most
    // recent applySort.
    if (key == "name") return SortDescriptor::caseInsensitive(key, ascending);
    if (key == "timeSigString") return SortDescriptor::localizedStandard(key, ascending);
    return SortDescriptor::by(key, ascending);
}

// ---------------------------------------------------------------- operations

void PresetListSorts::displayAll() {
    // Clears both the unlabelled flag and the label filter port before restoring the base
    // predicate, so no earlier filter carries over into the refetch.
    c_.state.mFilteringUnlabelled = false;
    LibraryScreenServices::labelFiltersPort()->setTagsToFilterOn({});
    entityName_ = kEntityName;
    predicate_ = allPresetsPredicate(AdminMenu::isViewingSoundsets());
    if (c_.tables) c_.tables->dropFetchedResultsController();
    c_.view->showPresetsPane();
    // refreshView runs only when both the operations object and that callback are present.
    runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
    c_.view->reloadPresetTableView();
}

void PresetListSorts::sortWithIndex(std::int64_t index) {
    // Indexes 0 to 5 are the values applySort stores as the sort preference; any other index does
    // nothing.
    switch (index) {
        case 0:
            sortByDateModified();
            break;
        case 1:
            sortByDateCreated();
            break;
        case 2:
            sortByBPM();
            break;
        case 3:
            // Names always start A to Z; the menu can flip them afterwards.
            Prefs::setPresetSortAscending(true);
            sortAlphabetically();
            break;
        case 4:
            sortByTimeSig();
            break;
        case 5:
            sortBySongLength();
            break;
        default:
            break;
    }
}

void PresetListSorts::applySort(std::int64_t index) {
    // The index is stored first because the reload in rebuildList reads the sort back from the
    // preferences.
    Prefs::setPresetSortBy(index);
    rebuildList();
}

void PresetListSorts::rebuildList() {
    // Dropping the controller before the reload makes the table build a new fetch with the new
    // sort instead of reusing the old one.
    if (c_.tables) c_.tables->dropFetchedResultsController();
    c_.view->reloadPresetTableView();
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
}

void PresetListSorts::sortByDateModified() { applySort(0); }
void PresetListSorts::sortByDateCreated() { applySort(1); }
void PresetListSorts::sortByBPM() { applySort(2); }
void PresetListSorts::sortAlphabetically() { applySort(3); }

void PresetListSorts::sortByTimeSig() {
    // Runs before the sort is applied, so presets that lacked a time-signature text already have
    // one when the list is rebuilt by that key.
    updateEmptyTimeSigs();
    applySort(4);
}

void PresetListSorts::sortBySongLength() { applySort(5); }

void PresetListSorts::sortByDateModifiedDescending() {
    Prefs::setPresetSortAscending(false);
    sortByDateModified();
    // The scroll is posted to the main queue, so it runs after the rebuild and reload just above.
    c_.onMain([this] { c_.view->scrollToTopOrLoadedPreset(); });
}

void PresetListSorts::sortByDateCreatedAscending() {
    Prefs::setPresetSortAscending(true);
    sortByDateCreated();
    c_.onMain([this] { c_.view->scrollToTopOrLoadedPreset(); });
}

void PresetListSorts::setSortAscending(bool ascending) {
    Prefs::setPresetSortAscending(ascending);
    rebuildList();
}

void PresetListSorts::updateEmptyTimeSigs() {
    // Without a context, nothing is fetched, updated or saved.
    auto context = c_.appData.managedObjectContext();
    if (!context) return;
    FetchRequest request(kEntityName);
    // Only presets made by a playlist are excluded here; the base filter is not applied, so sound
    // sets and system presets with missing or empty text are also updated.
    request.predicate = Predicate::notEquals("createdBySetlist", Value(true)) &&
                        (Predicate::isNil("timeSigString") || Predicate::equals("timeSigString", ""));
    auto presets = context->executeFetchRequest(request);
    // Saves only when the fetch returned at least one object; objects that are not Preset are
    // skipped.
    if (!presets || presets->empty()) return;
    for (const auto& object : *presets)
        if (auto preset = std::dynamic_pointer_cast<Preset>(object)) preset->updateTimeSig();
    c_.appData.saveMoc();
}

}  // namespace tickora
