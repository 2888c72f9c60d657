// The rules of the section labels page: the user picks a name for a section
// from the shared list of section labels, and keeps that list (rename, recolour,
// add, delete, reorder). The page holds no list of its own; every change goes to
// the UserLabelsModel at once (its observers see it) and reaches the store when
// the page goes away, or when the section's own name is added as it comes on.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>

#include "library/manage/UserLabelsModel.h"
#include "platform/Observable.h"
#include "ui/helpers/UIColor.h"

namespace tickora {

class UserLabelsEditModel : public ObservableObject {
  public:
    static constexpr const char* kTitle = "Section Labels";
    static constexpr const char* kFooter = "Drag to reorder, swipe to delete";
    static constexpr const char* kAddNewLabel = "Add New Label";
    static constexpr const char* kNewLabelPlaceholder = "New Label";
    static constexpr const char* kTextPlaceholder = "Text";
    static constexpr const char* kAdd = "Add";
    static constexpr const char* kEdit = "Edit";
    static constexpr const char* kDone = "Done";

    using OnLabelSelect = std::function<void(const SectionLabel&)>;

    UserLabelsEditModel(UserLabelsModel& labels, std::string currentSectionName, OnLabelSelect onLabelSelect,
                        bool isArranging, std::function<void()> dismiss);

    UserLabelsModel& labelsModel() { return labels_; }
    const std::string& currentSectionName() const { return currentSectionName_; }
    const bool isArranging;

    Published<bool> isEditing{this, false};
    Published<bool> showColorPicker{this, false};
    Published<bool> isAdding{this, false};
    Published<std::string> newText{this, {}};
    UIColor newColor = UIColor::fromWhite(0);

    // "Edit" or "Done" for the navigation bar.
    std::string editButtonTitle() const;
    void toggleEditing();
    // A tap on a label row: hands the label over, then pops the page.
    void selectLabel(const SectionLabel& label);
    // Writes a row's label back over the element with its id; nothing when the
    // label was deleted meanwhile.
    void writeBack(const SectionLabel& label);
    void startAdding();
    // Appends `newText` (untrimmed; not checked for duplicates) in `newColor`
    // unless it is empty, then closes the add row.
    void addNewLabel();
    void removeLabels(const std::set<std::size_t>& offsets);
    void moveLabels(const std::set<std::size_t>& offsets, std::size_t destination);

    void appeared();
    void disappeared();

  private:
    UserLabelsModel& labels_;
    std::string currentSectionName_;
    OnLabelSelect onLabelSelect_;
    std::function<void()> dismiss_;
};

}  // namespace tickora
