// The playlists library screen: a search bar, the filter bar, the list of
// playlists with sections and the three bottom toolbars, over
// PlaylistManagerModel, which holds every rule. The widget shows what the model
// asks (alerts, messages, the filter bar, the toolbars) and hands it the taps.
#pragma once

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "platform/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "playlists/PlaylistManagerModel.h"
#include "playlists/views/FilterView.h"
#include "playlists/views/SetlistPickerToolbarManager.h"
#include "ui/TKStyledCustomViews/StyledBars.h"

namespace tickora {

class HUD;

class SetlistPickerSheetViewController : public ViewController,
                                         public PlaylistManagerPort,
                                         public TableViewDataSource,
                                         public TableViewDelegate,
                                         public SetlistPickerToolbarManagerDelegate,
                                         public FilterViewDelegate,
                                         public SearchBarDelegate {
  public:
    static constexpr const char* kCellIdentifier = "eventCell";
    static constexpr double kTableRowHeight = 50.0;
    static constexpr double kHeaderHeight = 50.0;
    static constexpr double kFooterHeight = 44.0;
    static constexpr double kTipDelay = 0.3;
    static constexpr double kOnboardingTipSeconds = 20.0;
    // The "what is a playlist" banner: its tip, how often it may show, when and how tall.
    static constexpr std::int64_t kWhatIsAPlaylistTip = 10;
    static constexpr std::int64_t kWhatIsAPlaylistTipTimes = 10;
    static constexpr double kHelpBannerDelay = 0.1;
    static constexpr int kHelpBannerHeight = 80;

    explicit SetlistPickerSheetViewController(std::unique_ptr<PlaylistManagerModel> model);
    ~SetlistPickerSheetViewController() override;
    // Registers the screen as the "Playlists Library" page. The request may carry
    // "mode" (0 to 5) and "insertIndex" integers, and as subject the library
    // screen's delegate (std::shared_ptr<SetlistPickerSheetViewControllerDelegate>);
    // without one a chosen playlist is loaded and the page closes.
    static void registerPage();
    // Something the screen's owner needs kept as long as the screen (its delegate).
    void keepAlive(std::shared_ptr<void> object) { keptAlive_ = std::move(object); }

    PlaylistManagerModel& model() { return *model_; }
    PlaylistManagerTableView* tableView() const { return table_; }
    SearchBar* searchBar() const { return searchBar_; }
    FilterView* filterView() const { return filterView_; }
    // The library's page switch (browse mode only) and the help banner, when shown.
    QWidget* librarySelector() const { return librarySelector_; }
    QWidget* helpBanner() const { return helpBanner_; }
    SetlistPickerToolbarManager& toolbarManager() { return *toolbarManager_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // PlaylistManagerPort
    void reloadTable() override;
    void presentAlert(const AlertRequest& alert) override;
    void showInfoHUD(const std::string& title, const std::string& description, double seconds) override;
    void showProgress(const std::string& title) override;
    void hideProgress() override;
    void updateFilterBar(const std::vector<std::string>& items) override;
    // The library's label screen over the playlists' labels.
    void showLabelPicker(bool assignMode) override;
    const std::shared_ptr<ViewController>& labelPicker() const { return labelPicker_; }
    void updateToolbar(bool editState, std::size_t selectedCount, const std::string& actionTitle,
                       const std::string& centreTitle) override;
    void editStateChanged(bool editing) override;
    void exitSearch() override;
    void renamePlaylist(const std::shared_ptr<Setlist>& playlist,
                        std::function<void(const std::string& message)> completion) override;
    void sharePlaylists(const std::vector<std::shared_ptr<Setlist>>& playlists,
                        std::function<void()> completion) override;
    void findReplaceText(const std::vector<std::shared_ptr<Setlist>>& playlists) override;
    void showPracticeLog(const PlaylistPracticeLogRequest& request) override;
    void beginSearch() override;
    void showToolTip(const std::string& text, double seconds) override;
    void editNotes(const std::shared_ptr<Setlist>& playlist, const std::string& text,
                   std::function<void(const std::string& text)> completion) override;

    void viewDidAppear(bool animated) override;
    // Brings the loaded playlist's row into view (fourth from the top) when no
    // cell of it is visible; nothing when it is not listed.
    void scrollToLoadedSetlistIfNotVisibleAnimated(bool animated);
    // At the top: to the loaded playlist; anywhere else: back to the top.
    void scrollToTopOrLoadedSetlist();
    // A key with the command table's input and modifiers; true when a command took it.
    bool handleKeyCommand(const std::string& input, std::uint32_t modifiers);

    // TableViewDataSource / TableViewDelegate
    int numberOfSections(TableView&) override;
    int numberOfRowsInSection(TableView&, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    std::string titleForHeaderInSection(TableView&, int section) override;
    std::vector<std::string> sectionIndexTitles(TableView&) override;
    double heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 60; }
    double heightForHeaderInSection(TableView&, int section) override;
    double heightForFooterInSection(TableView&, int section) override;
    QWidget* viewForFooterInSection(TableView&, int section) override;
    void willDisplayCell(TableView&, TableViewCell& cell, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    ContextMenuConfigurationPtr contextMenuConfigurationForRowAtIndexPath(TableView&, const IndexPath& indexPath,
                                                                          QPoint point) override;

    // SetlistPickerToolbarManagerDelegate
    MenuItem actionButtonMenu() override { return model_->actionButtonMenu(); }
    void exitPlaylistsLibrary() override { model_->exitPlaylistsLibrary(); }
    void actionDoneButtonTouched() override { model_->actionDoneButtonTouched(); }
    void didTapInsertLinksButton() override { model_->didTapInsertLinksButton(); }
    void didSelectAll() override;

    // FilterViewDelegate
    void filterButtonTapped() override { showLabelPicker(false); }
    void filterCloseButtonTapped() override { model_->clearTagFilter(); }

    // SearchBarDelegate
    void textDidChange(SearchBar&, const std::string& text) override { model_->filterContentForSearchText(text); }
    void cancelButtonClicked(SearchBar&) override { exitSearch(); }

  private:
    class KeyFilter;
    MenuItem ellipsisMenu();
    QWidget* rowButtons(const std::shared_ptr<Setlist>& setlist);
    // The onboarding tip in progress, if it is about this screen, from the "+" button.
    void processTips();
    void showPopTip(QWidget* target, const std::string& text, double seconds);
    void reselectRows();
    void setupLibrarySelector();
    void presetsPlaylistsGoalsSelectorChanged(int index);
    void setupHelpBanner();
    void removeHelpBanner();

    std::unique_ptr<PlaylistManagerModel> model_;
    std::shared_ptr<ViewController> labelPicker_;
    std::unique_ptr<SetlistPickerToolbarManager> toolbarManager_;
    QPointer<QVBoxLayout> tableAndToolbarStackView_;
    QPointer<SearchBar> searchBar_;
    QPointer<FilterView> filterView_;
    QPointer<QWidget> librarySelector_;
    QPointer<QWidget> helpBanner_;
    QPointer<PlaylistManagerTableView> table_;
    QPointer<HUD> hud_;
    bool reselecting_ = false;
    std::shared_ptr<void> keptAlive_;
    std::unique_ptr<KeyFilter> keyFilter_;
    BarButtonItemPtr addButton_;
    BarButtonItemPtr ellipsisButton_;
    ScopedObserver scrollObserver_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
