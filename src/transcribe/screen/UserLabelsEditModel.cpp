// The section labels page's operations over the shared label list.
#include "transcribe/screen/UserLabelsEditModel.h"

#include <algorithm>
#include <vector>

#include "notation/UUID.h"

namespace tickora {

// The page keeps a reference to the shared label model, so that model must outlive the page. The
// two callbacks may be empty, and selectLabel tests each before calling it.
UserLabelsEditModel::UserLabelsEditModel(UserLabelsModel& labels, std::string currentSectionName,
                                         OnLabelSelect onLabelSelect, bool arranging,
                                         std::function<void()> dismiss)
    : isArranging(arranging),
      labels_(labels),
      currentSectionName_(std::move(currentSectionName)),
      onLabelSelect_(std::move(onLabelSelect)),
      dismiss_(std::move(dismiss)) {}

std::string UserLabelsEditModel::editButtonTitle() const {
    // Shows "Done" while either flag is on, so a page left with only the colour picker open still
    // offers to finish.
    return isEditing.get() || showColorPicker.get() ? kDone : kEdit;
}

void UserLabelsEditModel::toggleEditing() {
    // Both flags take one new value worked out from both, which puts them back in step. With only
    // showColorPicker on, a tap turns both off.
    const bool editing = !(isEditing.get() || showColorPicker.get());
    isEditing = editing;
    showColorPicker = editing;
}

void UserLabelsEditModel::selectLabel(const SectionLabel& label) {
    if (onLabelSelect_) onLabelSelect_(label);
    if (dismiss_) dismiss_();
}

// Copies the list, changes the copy and assigns it whole, so the shared model receives one change.
// The match is by id, not by row position, so a row whose index shifted still reaches its own
// label.
void UserLabelsEditModel::writeBack(const SectionLabel& label) {
    auto list = labels_.labels.get();
    auto it = std::find_if(list.begin(), list.end(), [&](const SectionLabel& l) { return l.id == label.id; });
    if (it == list.end()) return;
    *it = label;
    labels_.labels = std::move(list);
}

void UserLabelsEditModel::startAdding() {
    isAdding = true;
}

void UserLabelsEditModel::addNewLabel() {
    if (!newText.get().empty()) {
        auto list = labels_.labels.get();
        list.push_back(SectionLabel{notation::UUID().uuidString(), newText.get(), newColor.hexString()});
        labels_.labels = std::move(list);
        newText = std::string();
        newColor = UIColor::fromWhite(0);
    }
    isAdding = false;
}

void UserLabelsEditModel::removeLabels(const std::set<std::size_t>& offsets) {
    auto list = labels_.labels.get();
    // Erasing from the highest offset down keeps the lower offsets pointing at the same elements.
    // For example, {1, 3} on five labels removes position 3 and then 1, which were the original
    // second and fourth labels. Offsets past the end are skipped.
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
        if (*it < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    labels_.labels = std::move(list);
}

// The destination counts positions in the list before the move. The moved labels keep their order
// and go in front of the first staying label at or past the destination. Moving {0} to 3 over a,
// b, c, d gives b, c, a, d, because b and c (positions 1 and 2) lie before 3.
void UserLabelsEditModel::moveLabels(const std::set<std::size_t>& offsets, std::size_t destination) {
    const auto& list = labels_.labels.get();
    std::vector<SectionLabel> moving, staying;
    std::size_t before = 0;  // staying elements ahead of the destination
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (offsets.count(i)) {
            moving.push_back(list[i]);
        } else {
            staying.push_back(list[i]);
            if (i < destination) ++before;
        }
    }
    staying.insert(staying.begin() + static_cast<std::ptrdiff_t>(before), moving.begin(), moving.end());
    labels_.labels = std::move(staying);
}

void UserLabelsEditModel::appeared() {
    labels_.addLabelIfNew(currentSectionName_);
}

void UserLabelsEditModel::disappeared() {
    labels_.saveLabels();
}

}  // namespace tickora
