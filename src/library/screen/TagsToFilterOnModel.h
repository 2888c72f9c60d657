// The label screen's rules without widgets. It works in one of three modes:
// filter (the labels the presets list, or the playlists library, is narrowed
// to: an AND of labels, so once something is chosen only labels that the
// matching items also carry are offered), assign (labels added to or removed
// from the items handed over, new labels created from the text field) and
// single choice (one label handed back, for the practice log). Labels are the
// store's preset labels (`Tag`) or playlist labels (`TagForPlaylists`); system
// labels are never listed, and the reserved labels are never offered for
// assigning. Every change to labels is made at once and saved; the table is
// filled again afterwards. The delegate hears "done" once per way of closing.
// Main thread, the view context.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/screen/LibraryViewPort.h"
#include "platform/objectstore/ManagedObjectContext.h"

namespace tickora {

class LibraryLabelFilters;

class TagsToFilterOnViewControllerDelegate {
  public:
    virtual ~TagsToFilterOnViewControllerDelegate() = default;
    virtual void tagsToFilterOnViewControllerDidPressDone() = 0;
    // Filter mode: false after each change of the chosen labels, true for "unlabelled only".
    virtual void updateTagFilterShowingItemsWithNoTags(bool showingItemsWithNoTags) = 0;
    // Single-choice mode: the label tapped.
    virtual void tagsToFilterOnViewControllerDidSelectSingleTag(const std::shared_ptr<ManagedObject>& tag) = 0;
};

// What the model asks of its widget.
class TagsToFilterOnPort {
  public:
    virtual ~TagsToFilterOnPort() = default;
    virtual void reloadTable() = 0;
    virtual void setLabelInputText(const std::string& text) = 0;
    // Alerts whose actions are shown in the order given.
    virtual void presentAlert(const std::string& title, const std::string& message,
                              std::vector<LibraryAlertAction> actions) = 0;
};

// The label screen's model while its widget is not attached: nothing to show.
class DetachedTagsToFilterOnView : public TagsToFilterOnPort {
  public:
    void reloadTable() override {}
    void setLabelInputText(const std::string& /*text*/) override {}
    void presentAlert(const std::string& /*title*/, const std::string& /*message*/,
                      std::vector<LibraryAlertAction> /*actions*/) override {}
};

class TagsToFilterOnModel {
  public:
    static constexpr const char* kTitle = "Labels";
    static constexpr const char* kSelectLabel = "Select Label";
    static constexpr const char* kFilteringOnSelectedLabels = "Filtering on selected labels";
    static constexpr const char* kSelectedFormat = "Selected: ";
    static constexpr const char* kAssignedLabels = "Assigned Labels: ";
    static constexpr const char* kFilteringOn = "Filtering on: ";
    static constexpr const char* kAssignPlaceholder = "Search/Create Label to Add";
    static constexpr const char* kSearchPlaceholder = "Search Labels";
    static constexpr const char* kRemoveAllLabels = "Remove All Labels";
    static constexpr const char* kClearFilters = "Clear Filters";
    static constexpr const char* kShowUnlabelled = "Show Unlabelled";
    static constexpr const char* kCreateLabel = "Create Label ";
    static constexpr const char* kAddLabelTitle = "Add Label?";
    static constexpr const char* kAddLabelMessage = "Do you want to create and assign the label: ";
    static constexpr const char* kAddLabel = "Add Label";
    static constexpr const char* kRemoveAllMessage = "Are you sure you want to remove all labels from ";
    static constexpr double kCreateHeaderHeight = 40.0;
    // Longer names from the text field are cut: a label is a short word.
    static constexpr std::size_t kMaximumNameLength = 200;

    struct Configuration {
        bool assignMode = false;
        bool handlingPlaylists = false;
        // Presets or playlists, as the mode's label kind says.
        std::vector<std::shared_ptr<ManagedObject>> itemsToAssignLabelsTo;
        bool showingUnlabelled = false;
        bool selectOneItemOnlyAndClose = false;
        TagsToFilterOnViewControllerDelegate* delegate = nullptr;
    };

    struct Row {
        std::shared_ptr<ManagedObject> label;
        std::string text;  // "name (count)"
        bool checked = false;
    };

    TagsToFilterOnModel(std::shared_ptr<ManagedObjectContext> context, Configuration configuration,
                        std::shared_ptr<LibraryLabelFilters> filters = nullptr);
    void setPort(TagsToFilterOnPort* port) { port_ = port ? port : &noPort_; }
    const Configuration& configuration() const { return config_; }

    // ------------------------------------------------------------ life
    void viewDidLoad();
    void viewWillAppear() { updateDisplay(); }
    // Any way of closing other than Done tells the delegate here.
    void viewDidDisappear();

    // ------------------------------------------------------------ the table
    void updateTableData(const std::string& searchText);
    int numberOfRowsInSection(int section) const;
    Row rowAt(int section, int row) const;
    bool showsCreateHeader() const;
    double heightForCreateHeader() const { return showsCreateHeader() ? kCreateHeaderHeight : 0.0; }
    // "Create Label \"Groove\"" with the trimmed text.
    std::string createHeaderTitle() const;
    bool canEditRow() const { return mAssignMode_ && !config_.selectOneItemOnlyAndClose; }

    // ------------------------------------------------------------ actions
    void textFieldDidChange(const std::string& text);
    const std::string& labelInputText() const { return text_; }
    void addTagWithEnteredText();
    void didSelectRow(int section, int row);
    void deleteLabelAtRow(int section, int row);
    void removeAllButtonTouched();
    void showUnlabelledPressed();
    void donePressed();

    // ------------------------------------------------------------ the display
    void updateDisplay();
    bool removeAndClearButtonHidden() const { return removeAndClearHidden_; }
    bool showUnlabelledButtonHidden() const { return !removeAndClearHidden_; }
    bool buttonsViewHidden() const { return config_.selectOneItemOnlyAndClose; }
    std::string placeholder() const { return mAssignMode_ ? kAssignPlaceholder : kSearchPlaceholder; }
    std::string removeAndClearButtonTitle() const { return mAssignMode_ ? kRemoveAllLabels : kClearFilters; }
    const std::string& filterDisplayText() const { return filterText_; }
    const std::string& headerText() const { return headerText_; }
    const std::string& itemAssignString() const { return itemAssignString_; }
    // The marked labels: assign mode's and filter mode's.
    const std::vector<std::shared_ptr<ManagedObject>>& markedLabels() const { return marked(); }

  private:
    const std::vector<std::shared_ptr<ManagedObject>>& marked() const {
        return mAssignMode_ ? localTagsToAssign_ : localSelectedTags_;
    }
    std::vector<std::shared_ptr<ManagedObject>>& marked() {
        return mAssignMode_ ? localTagsToAssign_ : localSelectedTags_;
    }
    const char* entityName() const { return config_.handlingPlaylists ? "TagForPlaylists" : "Tag"; }
    const char* itemsKey() const { return config_.handlingPlaylists ? "tagHasPlaylists" : "tagHasPresets"; }
    const char* labelsKey() const { return config_.handlingPlaylists ? "playlistHasTags" : "presetHasTags"; }
    std::vector<std::shared_ptr<ManagedObject>> filterLabels() const;
    std::vector<std::shared_ptr<ManagedObject>> storedItems() const;
    bool isStoredHere(const ManagedObject& object) const;
    void setFilterLabels(const std::vector<std::shared_ptr<ManagedObject>>& labels);
    std::vector<ObjectID> coOccurringLabels(const std::vector<ObjectID>& chosen) const;
    std::vector<std::shared_ptr<ManagedObject>> fetchSection(const Predicate& predicate) const;
    std::string trimmedText() const;
    void assignLocalLabelsToItems();
    void removeAllUserLabels(ManagedObject& item);
    void save();
    void tellDone();

    std::shared_ptr<ManagedObjectContext> context_;
    Configuration config_;
    std::shared_ptr<LibraryLabelFilters> filters_;
    TagsToFilterOnPort* port_ = &noPort_;
    bool mAssignMode_ = false;
    bool mTypingInSearchField_ = false;
    bool mShouldUpdateOnDisappear_ = false;
    bool removeAndClearHidden_ = true;
    std::string text_;
    std::string itemAssignString_;
    std::string filterText_;
    std::string headerText_;
    std::vector<std::shared_ptr<ManagedObject>> localSelectedTags_;
    std::vector<std::shared_ptr<ManagedObject>> localTagsToAssign_;
    std::vector<std::shared_ptr<ManagedObject>> sections_[2];
    inline static DetachedTagsToFilterOnView noPort_;
};

}  // namespace tickora
