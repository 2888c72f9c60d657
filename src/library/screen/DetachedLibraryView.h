// The library screen's ports while no widget is attached: before the widget
// builds its views and after they are gone (the models outlive them), the
// models still run and their calls show nothing. The real window's widget
// answers each port itself; this stand-in is the one place where "nothing" is
// the answer: every empty body below is empty because no widget is there to
// show anything, and every answer is what a screen without views would give.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/screen/LibraryCommandsViewPort.h"
#include "library/screen/LibraryFindingPort.h"
#include "library/screen/LibraryItemsViewPort.h"
#include "library/screen/LibraryMenusViewPort.h"
#include "library/screen/LibraryViewPort.h"

namespace tickora {

class DetachedLibraryView : public LibraryViewPort {
  public:
    void selectSetlistRow(std::int64_t /*row*/) override {}
    void scrollSetlistRowIntoPlace(std::int64_t /*row*/, std::int64_t /*rowsAbove*/,
                                   bool /*forceAnimated*/) override {}
    void reloadSetlistTableView() override {}
    void refreshPlaylistView() override {}
    void clearPresetSelection() override {}
    void flashCellsForSetlistSongs(const std::vector<SetlistSong::Ptr>& /*items*/) override {}
    bool isTableEditing(LibraryTable table) override { return tableEditsInSelectMode(table); }
    void selectRow(LibraryTable /*table*/, int /*section*/, int /*row*/, bool /*animated*/) override {}
    void deselectRow(LibraryTable /*table*/, int /*section*/, int /*row*/, bool /*animated*/) override {}
    bool isRowSelected(LibraryTable /*table*/, int /*section*/, int /*row*/) override { return false; }
    void reloadRow(LibraryTable /*table*/, int /*section*/, int /*row*/) override {}
    void scrollPresetRowIntoPlace(int /*section*/, int /*row*/, std::int64_t /*rowsAbove*/,
                                  bool /*animated*/) override {}
    void highlightDropRow(LibraryTable /*table*/, int /*section*/, int /*row*/, bool /*on*/) override {}
    void showBanner(const LibraryBanner& /*banner*/) override {}
    void presentStyledAlert(const std::string& /*title*/, const std::optional<std::string>& /*message*/,
                            std::vector<LibraryAlertAction> /*actions*/) override {}
    void openHelpPage(const std::string& /*page*/) override {}
    bool isGettingStartedURL(const std::string& /*address*/) override { return false; }
    void openGettingStartedWebpage() override {}
    void setActionButton(const std::string& /*title*/, bool /*opensMenu*/,
                         const std::string& /*totalLength*/) override {}
    void showWebsite(const std::string& /*address*/) override {}
    void showYouTubeVideo(const std::string& /*code*/) override {}
    void showQuickLook(bool /*show*/, const std::string& /*fileName*/) override {}
    void presetDetailPages(const Preset::Ptr& /*preset*/, const SetlistSong::Ptr& /*item*/) override {}
    void showSetlistSongEditPage(const SetlistSong::Ptr& /*item*/, int /*row*/) override {}
    void showRepeatPicker(const std::vector<SetlistSong::Ptr>& /*items*/, int /*row*/) override {}
    void showTextEditor(const std::string& /*title*/, const std::string& /*text*/,
                        const std::optional<std::string>& /*overriddenText*/,
                        const std::string& /*placeholder*/,
                        std::function<void(const std::string&, std::int64_t)> /*completion*/) override {}
    void updatePlayButtonImage() override {}
    void setTempoPercentageSliderValue(float /*value*/) override {}
    void setTempoPercentageSliderTapEnabled(bool /*enabled*/) override {}
    void setTempoPercentageLabel(const std::string& /*text*/) override {}
    bool isTempoPercentageSliderVisible() override { return true; }
    bool isTempoControlVisible() override { return true; }
    void setTempoLabels(const std::string& /*text*/, bool /*overridden*/) override {}
    void setTapToStartButtons(bool /*revealButton*/, bool /*fingerOverlay*/) override {}
    void setTapTempoGroupVisible(bool /*visible*/) override {}
    void flashTapToStartButton() override {}
    void setLoadedPlaylistItemName(const std::string& /*text*/) override {}
    void quickLookAttachedFile(const std::string& /*fileName*/) override {}
    void loadPreset(const Preset::Ptr& /*preset*/) override {}
    void showToolTip(const std::string& /*text*/, LibraryTipAnchor /*anchor*/, double /*seconds*/) override {}
    void showInfoHUD(const std::string& /*title*/, const std::string& /*description*/, double /*displayTime*/,
                     double /*afterDelay*/) override {}
    void updateTransportLayoutWithSetlistConfig(const std::shared_ptr<Setlist>& /*setlist*/) override {}
    void setPlaylistTitle(const std::string& /*title*/) override {}
    void presentNameAlert(const std::string& /*title*/, const std::string& /*prefill*/,
                          std::function<void(const std::string&)> /*save*/) override {}
    void setDropSupportEnabled(bool /*enabled*/) override {}
    void setTableEditing(LibraryTable /*table*/, bool /*editing*/) override {}
    void showActionToolBar(bool /*show*/) override {}
    void showAddPresetsToPlaylistActionBar(bool /*show*/) override {}
    void setAddPresetsToPlaylistTitle(const std::string& /*title*/) override {}
    void setPlaylistControlPanel(const PlaylistControlPanel& /*panel*/) override {}
    void scrollQuickAccessStripTo(std::int64_t /*card*/) override {}
    void reloadQuickAccessStrip() override {}
    void showMessage(const std::string& /*message*/) override {}
    void presentAlert(const std::string& /*title*/, const std::string& /*message*/,
                      std::vector<AlertChoice> /*actions*/) override {}
    void showPresetsPane() override {}
    void showPlaylistPane() override {}
    void showPlaylistIfHidden() override {}
    void presentKeypad(std::shared_ptr<TempoEntryModel> /*keypad*/,
                       const LibraryKeypadPresentation& /*how*/) override {}
    void dismissKeypad() override {}
    void reloadPresetTableView() override {}
    void scrollToTopOrLoadedPreset() override {}
    std::string presetsSearchText() override { return {}; }
    std::int64_t presetsSearchScope() override { return 0; }
    void exitSearch() override {}
    void installGenericConstraints() override {}
    void tallLayout() override {}
    void wideLayout() override {}
    void showTempoPercentageSlider(bool /*visible*/, double /*bottomOffset*/) override {}
    void updateTransportLayoutForCurrentOrientation() override {}
    void remakeTapTempoConstraints() override {}
    bool isTempoLockOn() override { return false; }
    void setTempoLockOn(bool /*on*/) override {}
    void dismissToolTip() override {}
    void unhighlightTransportButtons() override {}
    void presentButtonPicker(double /*width*/, double /*height*/) override {}
    void setScrollToBottomButtonAlpha(double /*alpha*/) override {}
    bool isEyeNotesDisplayShown() override { return false; }
    void setLoadedPlaylistItemNameShown(bool /*shown*/) override {}
    void setPlaylistTableHidden(bool /*hidden*/) override {}
    void setEyeNotesMinimizedHeight(std::optional<double> /*height*/) override {}
    void showEyeNotesText(const EyeNotesText& /*text*/) override {}
    void scrollEyeNotesToTop() override {}
    void setupNavbar(const LibraryNavBar& /*bar*/) override {}
    void setBackButtonHasMenu(bool /*hasMenu*/) override {}
    bool isNavigationBarHidden() override { return false; }
    void setNavigationBarHidden(bool /*hidden*/) override {}
    void setEyeNotesShown(bool /*shown*/) override {}
    std::array<double, 4> presetActionsButtonRect() override { return {0, 0, 0, 0}; }
    std::array<double, 4> playlistTitleButtonRect() override { return {0, 0, 0, 0}; }
    void scrollToQuickAccessRow() override {}
    void presentNameAlertWithAction(const std::string& title, const std::string& /*placeholder*/,
                                    const std::string& /*actionTitle*/,
                                    std::function<void(const std::string&)> save) override {
        presentNameAlert(title, "", std::move(save));
    }
    std::string replaceTapWithClickIfNeeded(const std::string& text) override { return text; }
};

class DetachedLibraryItemsView : public LibraryItemsViewPort {
  public:
    void setLoopButton(bool /*selected*/, bool /*enabled*/) override {}
    void setCancelLoopButtonHidden(bool /*hidden*/) override {}
    std::pair<double, double> libraryDimensions() override { return {0.0, 0.0}; }
};

class DetachedLibraryCommandsView : public LibraryCommandsViewPort {
  public:
    void presentItemAdder(const std::shared_ptr<ViewController>& /*page*/, double /*width*/,
                          double /*height*/) override {}
    void dismissPresented() override {}
    bool showPdfDocument(const std::string& /*path*/) override { return false; }
};

class DetachedLibraryMenusView : public LibraryMenusViewPort {
  public:
    void setEyeNotesIsVisible(bool /*visible*/) override {}
};

class DetachedLibraryFindingView : public LibraryFindingPort {
  public:
    void activatePresetsSearch() override {}
    void activatePlaylistSearch() override {}
    void setPresetsSearchCancelButtonShown(bool /*shown*/) override {}
    void updateFilterBar(const std::vector<std::string>& /*items*/) override {}
    void showFilterTip(const std::string& /*text*/, double /*seconds*/) override {}
    void presentLabelPicker(const LabelPickerRequest& /*request*/) override {}
    void dismissLabelPicker() override {}
    void presentFindReplace(const std::vector<std::shared_ptr<Preset>>& /*presets*/) override {}
    void dismissFindReplace() override {}
    bool isPresetRowVisible(int /*section*/, int /*row*/) override { return false; }
    void setTransportControlsAlpha(double /*alpha*/) override {}
};

}  // namespace tickora
