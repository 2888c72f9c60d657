// The single sound picker as drawn: a search field over a list whose groups
// (the favourites, then each category) open and close by their headers. Each
// row has a preview button, a star while the sound is a favourite and the
// sound's name, which chooses it; a swipe or the row's menu adds or removes
// the favourite. The rules are SingleSoundPickerModel's.
//
// Callers in the older screens take the picker through
// SingleSoundPickerViewInterface, which hosts it as a screen with a "Full
// Picker" button; the caller sets the title, shows it and closes it.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "platform/ui/HostingController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "sounds/SingleSoundPickerModel.h"

namespace tickora::sounds {

class SingleSoundPickerView : public QWidget,
                              private SearchBarDelegate,
                              private TableViewDataSource,
                              private TableViewDelegate {
  public:
    SingleSoundPickerView(TKSounds& soundsModel, SingleSoundPickerModel::SoundChosen soundChosen,
                          std::function<void()> openFullSoundPicker = {}, QWidget* parent = nullptr);
    ~SingleSoundPickerView() override;

    SingleSoundPickerModel& model() { return *model_; }
    SearchBar* searchBar() const { return searchBar_; }
    TableView* tableView() const { return table_; }
    // The header of a group, which opens and closes it.
    QWidget* headerForGroup(SC_ category) const;
    // The search as typed (what the field's edits call).
    void setSearchText(const std::string& text);

  private:
    void textDidChange(SearchBar&, const std::string& text) override;
    int numberOfSections(TableView&) override;
    int numberOfRowsInSection(TableView&, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(TableView&, const IndexPath&) override { return false; }
    double heightForHeaderInSection(TableView&, int) override { return 40; }
    QWidget* viewForHeaderInSection(TableView&, int section) override;
    SwipeActionsConfigurationPtr leadingSwipeActionsConfigurationForRowAtIndexPath(TableView&,
                                                                                   const IndexPath&) override;
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath&) override;
    ContextMenuConfigurationPtr contextMenuConfigurationForRowAtIndexPath(TableView&,
                                                                          const IndexPath& indexPath,
                                                                          QPoint point) override;

    TKSoundPtr soundAt(const IndexPath& indexPath) const;
    SwipeActionsConfigurationPtr favouriteSwipe(const IndexPath& indexPath, bool trailing);

    std::unique_ptr<SingleSoundPickerModel> model_;
    SearchBar* searchBar_;
    TableView* table_;
};

class SingleSoundPickerViewInterface {
  public:
    // The catalogue every picker observes.
    static TKSounds& soundsModel() { return TKSounds::shared(); }
    // A screen with the picker on the shared catalogue; `openFullSoundPicker`
    // may be empty, and the "Full Picker" button then does nothing.
    static std::shared_ptr<HostingController> makeViewControllerWithSoundChosen(
        SingleSoundPickerModel::SoundChosen soundChosen, std::function<void()> openFullSoundPicker = {});
    // The same for a rhythm line: the chosen sound comes back with the line.
    static std::shared_ptr<HostingController> makeViewControllerForLine(
        int line, std::function<void(int line, const TKSoundPtr& sound)> soundChosen,
        std::function<void()> openFullSoundPicker = {});
};

}  // namespace tickora::sounds
