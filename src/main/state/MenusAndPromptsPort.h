// What the main screen's saving, menu, tip and prompt models ask of the world
// around them, one interface per neighbour (each port answered by its one
// implementer; until it attaches, by a detached stand-in that shows nothing):
//   MessagesView        the widget: alerts (with a text field), heads-up
//                       displays, tool tips, the static refresh
//   RhythmLineActions   the rhythm lines' editors and the mixer (the line
//                       actions built beside these models)
//   LibraryMenuActions  the library screen
//   MenusServices       the coordinator's pages, the help pages, the
//                       tips register, renaming and the quick-metronome page,
//                       installed by the application shell at start-up
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/state/MenuDescription.h"

namespace tickora {

class Preset;
class Setlist;
class SetlistSong;
class Tag;

// ---------------------------------------------------------------- alerts

struct AlertButton {
    enum class Style { Default, Cancel, Destructive };
    std::string title;
    Style style = Style::Default;
    // Given the text field's text (empty without a field).
    std::function<void(const std::string& typed)> handler;

    static AlertButton plain(std::string title, std::function<void()> handler = {}) {
        return {std::move(title), Style::Default, wrap(std::move(handler))};
    }
    static AlertButton cancel(std::string title = "Cancel", std::function<void()> handler = {}) {
        return {std::move(title), Style::Cancel, wrap(std::move(handler))};
    }
    static AlertButton destructive(std::string title, std::function<void()> handler = {}) {
        return {std::move(title), Style::Destructive, wrap(std::move(handler))};
    }

  private:
    static std::function<void(const std::string&)> wrap(std::function<void()> handler) {
        return [handler = std::move(handler)](const std::string&) {
            if (handler) handler();
        };
    }
};

struct AlertTextField {
    std::string placeholder;
    std::string text;
    bool clearButtonAlwaysShown = true;
    // The field takes the keyboard this long after the alert is up.
    double focusDelay = 0.6;
};

// An alert (never an action sheet) with its buttons in the order given.
struct AlertRequest {
    std::string title;
    std::string message;
    std::vector<AlertButton> buttons;
    std::optional<AlertTextField> textField;

    const AlertButton* button(const std::string& title) const {
        for (const AlertButton& b : buttons)
            if (b.title == title) return &b;
        return nullptr;
    }
    std::vector<std::string> buttonTitles() const {
        std::vector<std::string> titles;
        for (const AlertButton& b : buttons) titles.push_back(b.title);
        return titles;
    }
};

// ---------------------------------------------------------------- heads-up displays and tips

using HeadsUpId = std::uint64_t;

// A text-only heads-up display over the main view. Touches pass through it
// unless it has an OK button; the OK button hides the topmost display.
struct HeadsUpRequest {
    std::string title;
    std::optional<std::string> subtitle;
    bool withOkButton = false;
    // The info displays: details in the icon font (so icon glyphs show) on a
    // solid background of black at 0.1.
    bool infoStyle = false;
};

// A tool tip pointing at one of the screen's controls, named as the screen
// names its outlets ("invisibleMet0SeqMenuButton", "mixerButton" ...).
struct ToolTipRequest {
    std::string text;
    std::string anchor;
    // 0: stays until tapped or replaced.
    double dismissAfter = 0;
};

class MessagesView {
  public:
    virtual ~MessagesView() = default;
    virtual void presentAlert(const AlertRequest& alert) = 0;
    virtual void showHeadsUp(HeadsUpId id, const HeadsUpRequest& request) = 0;
    virtual void hideHeadsUp(HeadsUpId id) = 0;
    // Taps elsewhere do not close it; it dismisses itself when asked to.
    virtual void showToolTip(const ToolTipRequest& tip) = 0;
    virtual void hideToolTip() = 0;
    // Whether the named control exists now (the mixer exists only while open).
    virtual bool hasControl(const std::string& outlet) const = 0;
    virtual void updateStaticUI() = 0;
    virtual void updateMultiplierImage() = 0;
};

// Before the screen attaches: messages and menus show nowhere.
class DetachedMessagesView final : public MessagesView {
  public:
    void presentAlert(const AlertRequest&) override {}
    void showHeadsUp(HeadsUpId, const HeadsUpRequest&) override {}
    void hideHeadsUp(HeadsUpId) override {}
    void showToolTip(const ToolTipRequest&) override {}
    void hideToolTip() override {}
    bool hasControl(const std::string&) const override { return true; }
    void updateStaticUI() override {}
    void updateMultiplierImage() override {}
};

// ---------------------------------------------------------------- rhythm lines and the mixer

// The line editors, the mixer and the engine pushes that the menus call, as
// the line actions and the mixer implement them. Lines are 0 (rhythm 1) and 1.
class RhythmLineActions {
  public:
    virtual ~RhythmLineActions() = default;
    virtual void editRudimentsForMet(std::int64_t line, std::int64_t highlightingLine) = 0;
    virtual void changeSoundsForMet(std::int64_t line) = 0;
    virtual void swingTouchedForMet(std::int64_t line) = 0;
    virtual void displaceOrShuffleTouchedForMet(std::int64_t line) = 0;
    virtual void autoCountingTouchedForMet(std::int64_t line) = 0;
    virtual void disableAutoCountingTouchedForMet(std::int64_t line) = 0;
    virtual void transposeOrSwapTouchedForMet(std::int64_t line) = 0;
    virtual void randomMutingTouchedForMet(std::int64_t line) = 0;
    virtual void showPasteAttributes(std::int64_t /*source*/, std::int64_t /*destination*/,
                                     bool autoSet) = 0;
    virtual void createStrokeGuideAlert() = 0;
    virtual void clearMetronome(std::int64_t line) = 0;
    // The line chosen for clearing; -1 none.
    virtual void setMetronomeToClear(std::int64_t line) = 0;
    // The mixer: a sticking line's volume (0-100), every sound of a rhythm at
    // full, the quick-metronome faders by tag (9 bar ... 15), and the panel.
    virtual void setVolumeForMetronome(std::int64_t /*line*/, std::int64_t /*stickingLine*/,
                                       double volume) = 0;
    virtual void updateMixerVolumes() = 0;
    virtual void setAllSoundVolumesToMaxForMetronome(std::int64_t line) = 0;
    virtual void setMetronomeVolumesToForFaders(double /*volume*/,
                                                const std::vector<std::int64_t>& tags) = 0;
    virtual bool mixerButtonIsOn() const = 0;
    // Switches the mixer button on and opens the mixer.
    virtual void openMixer() = 0;
    // Engine pushes of the stored values of a line into the playing holder.
    virtual void updateKonnakolDrumForMetronome(std::int64_t line, std::int64_t value) = 0;
    virtual void updateCountSoundsForMetronome(std::int64_t line) = 0;
    virtual void updateAllSoundsFromPreset(Preset& preset) = 0;
    virtual void showSoundPickerFor(std::int64_t type) = 0;
    virtual void refreshLoadedItem() = 0;
    virtual void computeMetronomeTiming() = 0;
    // A rhythm line's view of what it shows, for the stroke guide's sounds.
    virtual bool line2IsEmptyOnScreen() const = 0;
};

// Before the line models attach: the rhythm menus change nothing.
class DetachedRhythmLineActions final : public RhythmLineActions {
  public:
    void editRudimentsForMet(std::int64_t, std::int64_t) override {}
    void changeSoundsForMet(std::int64_t) override {}
    void swingTouchedForMet(std::int64_t) override {}
    void displaceOrShuffleTouchedForMet(std::int64_t) override {}
    void autoCountingTouchedForMet(std::int64_t) override {}
    void disableAutoCountingTouchedForMet(std::int64_t) override {}
    void transposeOrSwapTouchedForMet(std::int64_t) override {}
    void randomMutingTouchedForMet(std::int64_t) override {}
    void showPasteAttributes(std::int64_t, std::int64_t, bool) override {}
    void createStrokeGuideAlert() override {}
    void clearMetronome(std::int64_t) override {}
    void setMetronomeToClear(std::int64_t) override {}
    void setVolumeForMetronome(std::int64_t, std::int64_t, double) override {}
    void updateMixerVolumes() override {}
    void setAllSoundVolumesToMaxForMetronome(std::int64_t) override {}
    void setMetronomeVolumesToForFaders(double, const std::vector<std::int64_t>&) override {}
    bool mixerButtonIsOn() const override { return {}; }
    void openMixer() override {}
    void updateKonnakolDrumForMetronome(std::int64_t, std::int64_t) override {}
    void updateCountSoundsForMetronome(std::int64_t) override {}
    void updateAllSoundsFromPreset(Preset&) override {}
    void showSoundPickerFor(std::int64_t) override {}
    void refreshLoadedItem() override {}
    void computeMetronomeTiming() override {}
    bool line2IsEmptyOnScreen() const override { return true; }
};

// ---------------------------------------------------------------- the library screen

class LibraryMenuActions {
  public:
    virtual ~LibraryMenuActions() = default;
    virtual void turnOffTempoLock() = 0;
    virtual void shareButtonTouched() = 0;
    virtual void moreInfoTappedForPreset(Preset& preset) = 0;
    // The polyrhythm generator on the loaded preset. By default the one the
    // shell installs (MenusServices::editPolyrhythmForLoadedItem), so a library
    // screen that does not open the generator itself keeps offering it.
    virtual void editPolyrhythmForLoadedItem();
    virtual void newPolyrhythmPlaylist() = 0;
    // The playlist's section header is loaded, or its edit mode has items selected.
    virtual bool isSectionHeaderOrEditModeWithSelectedItems() const = 0;
    // What the confirmation names as the items ("3 selected items").
    virtual std::string playlistItemsBeingModifiedByActionBlock() const = 0;
    // Runs `action` on the preset of every selected item (or every item), then `completion`.
    virtual void onPresetofAllOrSelectedSetlistSongsPerformAction(std::function<void(Preset&)> action,
                                                                  std::function<void()> completion) = 0;
    virtual std::vector<std::shared_ptr<SetlistSong>> actionBlockSetlistSongsToModify() const = 0;
    virtual void createPlaylistWithAutoTempoChangeCalledFromSequencer(bool fromSequencer) = 0;
    virtual void clearTagFilter() = 0;
    virtual void deleteSelected() = 0;
    virtual void refreshView() = 0;
    virtual void checkMoreInfoForPreset(Preset& preset, bool autoShowing, bool shouldShowAlert) = 0;
    virtual void showPresetsTable() = 0;
    virtual void showSetlistTable() = 0;
};

// Until the library screen attaches, the menus have no playlist or library pane
// to act on: each call has nothing to change, and the polyrhythm generator is
// still the shell's.
class DetachedLibraryMenuActions final : public LibraryMenuActions {
  public:
    void turnOffTempoLock() override {}
    void shareButtonTouched() override {}
    void moreInfoTappedForPreset(Preset&) override {}
    void newPolyrhythmPlaylist() override {}
    bool isSectionHeaderOrEditModeWithSelectedItems() const override { return false; }
    std::string playlistItemsBeingModifiedByActionBlock() const override { return "all items"; }
    // No items are chosen, so no preset is acted on; the caller still hears the end.
    void onPresetofAllOrSelectedSetlistSongsPerformAction(std::function<void(Preset&)>,
                                                          std::function<void()> completion) override {
        if (completion) completion();
    }
    std::vector<std::shared_ptr<SetlistSong>> actionBlockSetlistSongsToModify() const override { return {}; }
    void createPlaylistWithAutoTempoChangeCalledFromSequencer(bool) override {}
    void clearTagFilter() override {}
    void deleteSelected() override {}
    void refreshView() override {}
    void checkMoreInfoForPreset(Preset&, bool, bool) override {}
    void showPresetsTable() override {}
    void showSetlistTable() override {}
};

// ---------------------------------------------------------------- the shell's services

// What the quick-metronome settings page is built with.
struct MetronomeSettingsHandlers {
    std::function<void(std::int64_t index, bool applyToPlaylist)> rhythmSelected;
    std::function<bool()> isBarFaderAudible;
    std::function<void()> soundSelected;
    std::function<void()> editSounds;
    std::shared_ptr<Preset> activePreset;
    std::shared_ptr<Setlist> activeSetlist;
    std::vector<std::shared_ptr<SetlistSong>> selectedSetlistSongsToModify;
};

// The four actions the polyrhythm settings menu is built with.
struct PolyrhythmMenuHandlers {
    std::function<void()> editPolyrhythm;
    std::function<void()> refreshLoadedItem;
    std::function<void()> updateSounds;
    std::function<void()> createTrainer;
};

struct MenusServices {
    // Coordinator::openPage by the page's name ("Tuner", "Menu"). Fallback: nothing.
    std::function<void(const std::string& page)> openPageNamed;
    // Coordinator::showAutoSaveSettings. Fallback: nothing.
    std::function<void()> showAutoSaveSettings;
    // Coordinator::openHelpPageWithPage: the help page of a key, whose address
    // the shell's help pages give (https only) and its link opener opens.
    // Fallback: nothing opens.
    std::function<void(const std::string& key)> openHelpPage;
    // TKToolTip: shows the numbered tip's text through `show` while its count is
    // below `times` (answering whether it did), and marks a tip known. Fallback:
    // no tip shows.
    std::function<bool(std::int64_t tip, std::int64_t times, std::function<void(const std::string&)> show)>
        tip;
    std::function<void(std::int64_t tip)> knowsAboutTip;
    // PresetHelpers::renamePreset: the completion's message is shown when not empty.
    std::function<void(Preset&, std::function<void(const std::string& message)>)> renamePreset;
    // MetronomeSettingsViewInterface, pushed as a 300 x 300 popover at the button.
    std::function<void(MetronomeSettingsHandlers)> showMetronomeSettings;
    // The practice log's label filter, given to a new preset. Fallback: none.
    std::function<std::vector<std::shared_ptr<Tag>>()> tagsToFilterOn;
    // PolyrhythmHelpers' settings menu of a preset. Fallback: no menu.
    std::function<std::optional<MenuItem>(Preset&, PolyrhythmMenuHandlers)> polyrhythmSettingsMenu;
    // The polyrhythm generator editing the loaded preset; Update rebuilds it
    // and refreshes the loaded item. Fallback: nothing opens.
    std::function<void()> editPolyrhythmForLoadedItem;
    // DeviceChecker::isIpadMini. Fallback: no.
    std::function<bool()> isIpadMini;
    // The developers' "Admin" menu, offered only in admin mode. Fallback: none.
    std::function<std::optional<MenuItem>()> adminMenu;

    static void install(MenusServices services);
    static void resetForTesting() { install({}); }
    static std::shared_ptr<const MenusServices> current();
};

}  // namespace tickora
