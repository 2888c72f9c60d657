// What the presets list fetches and in which order: the entity, the base
// filter (library presets made after 1970, not by a playlist, no sound sets
// unless the administrator views them), the label filters that replace it, and
// the six sorts with their section and sort keys, remembered in the
// preferences. Choosing a sort or a filter drops the list, so the next read of
// the presets table builds it again from here (`LibrarySearch`). Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/screen/LibraryScreenContext.h"
#include "platform/objectstore/FetchRequest.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class Tag;

class PresetListSorts {
  public:
    static constexpr const char* kEntityName = "Preset";

    explicit PresetListSorts(LibraryScreenContext& context);

    // ------------------------------------------------------------ the fetch
    const std::string& entityName() const { return entityName_; }
    // None: every instance of the entity.
    const std::optional<Predicate>& predicate() const { return predicate_; }
    void setPredicate(std::optional<Predicate> predicate) { predicate_ = std::move(predicate); }
    // The keys of the sort stored in the preferences (the settings' table).
    std::string sortBy() const { return std::string(currentSort().sortedBy); }
    std::string sectionBy() const { return std::string(currentSort().sectionedBy); }
    // The one sort of the list: names compare as people read them regardless of
    // case, time signatures by the numbers inside ("6/8" before "12/8").
    SortDescriptor sortDescriptor() const;

    // Library presets after 1970, not made by a playlist, of no other type
    // (while sound sets are viewed, of any type).
    static Predicate allPresetsPredicate(bool viewingSoundsets);
    // ... carrying no label but system labels.
    static Predicate unlabelledPresetsPredicate();
    // ... carrying every one of the labels.
    static Predicate presetsWithAllLabelsPredicate(const std::vector<std::shared_ptr<Tag>>& labels);

    // ------------------------------------------------------------ operations
    // The whole list again: no label filter, not only the unlabelled.
    void displayAll();
    void sortWithIndex(std::int64_t index);
    void sortByDateModified();
    void sortByDateCreated();
    void sortByBPM();
    void sortAlphabetically();
    void sortByTimeSig();
    void sortBySongLength();
    void sortByDateModifiedDescending();
    void sortByDateCreatedAscending();
    // Gives every library preset without a time-signature text its text.
    void updateEmptyTimeSigs();
    // The sort menu's direction (its orders call `sortWithIndex`; the widget
    // builds the menu with the shared preset sort menu).
    void setSortAscending(bool ascending);

  private:
    static SortAttributes currentSort();
    void applySort(std::int64_t index);
    // Drops the list and shows it again, as the page's appearance does.
    void rebuildList();

    LibraryScreenContext& c_;
    std::string entityName_ = kEntityName;
    std::optional<Predicate> predicate_;
};

}  // namespace tickora
