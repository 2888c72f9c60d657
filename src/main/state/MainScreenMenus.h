// The main screen's pull-down menus: the preset title's, the tools button's
// (MainMenu), one per rhythm panel, the polyrhythm button's and the tablet's
// library-size menu; the quick-metronome page's rhythm choices and faders; the
// rhythm-wide edits the title menu offers (make lefty, swap rhythms) with the
// confirmation that applies one to selected playlist items; and hiding and
// showing rhythm 2. Menus are built fresh each time a button opens one, so
// every condition is the state of that moment.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "main/state/MenuDescription.h"
#include "main/state/MenusContext.h"

namespace tickora {

class PresetSaving;

class MainScreenMenus {
  public:
    static constexpr double kStrokeGuideOffHUDDelay = 0.2;
    static constexpr double kBarFaderAudibleAbove = 35;
    // The quick-metronome faders: rhythm 1's count-sound roles.
    static constexpr std::int64_t kBarFader = 9;
    static const std::vector<std::int64_t>& quickMetronomeFaders();  // 10 to 15

    MainScreenMenus(MenusContext& context, PresetSaving& saving) : c_(context), saving_(saving) {}

    // The tip about rhythm 2, shown when an empty rhythm 2 comes into view.
    void setShowTipAboutEditingSeq2(std::function<void()> show) {
        showTipAboutEditingSeq2_ = std::move(show);
    }
    // The copy tip before a preset goes onto the clipboard.
    void setShowTipAboutCopiedPreset(std::function<void()> show) {
        showTipAboutCopiedPreset_ = std::move(show);
    }

    // ------------------------------------------------------------ menus by button
    // 0 preset title, 1 tools, 2 and 3 the rhythm panels, 4 polyrhythm; none otherwise.
    std::optional<MenuDescription> menuForType(std::int64_t type);
    // The rhythm menu of line 0 (rhythm 1) or 1.
    MenuDescription sequencerMenu(std::int64_t line);
    MenuDescription presetTitleMenu();
    MenuItem konnakolSoundsMenuForMet(std::int64_t line);
    // 0 the spoken konnakol voice, 1 the hand-percussion bank.
    void applyKonnakolSounds(std::int16_t value, std::int64_t line);
    MenuDescription libraryPaneSizeMenu();
    void turnOffStrokeGuide();
    void copyFromRhythm1();
    void confirmClearRhythm(std::int64_t line);

    // ------------------------------------------------------------ the quick metronome
    void showMetronomeSettings();
    // 1 the bar sound on or off; 2 beats, 3 eighths, 4 triplets, 5 sixteenths
    // (then playback starts); anything else silences faders 10-15.
    void setMetronomeRhythmTo(std::int64_t index, bool applyToPlaylist);
    bool isBarFaderAudible();
    std::int64_t barFaderVolume();
    void toggleBarSound();
    void muteMetronomeFaders();
    void editMetronomeSoundSets();
    void knowsAboutPolyrhythmButton();
    void knowsAboutQuickMetronomeButton();

    // ------------------------------------------------------------ rhythm-wide edits
    void makeLeftie();
    void swapSequencers();
    // Asks "Update Others?" and runs `action` on the selected items' presets.
    void modifySelectedLibraryItemsWithActionDescription(const std::string& description,
                                                         std::function<void(Preset&)> action,
                                                         std::function<void()> finalCompletion);

    // ------------------------------------------------------------ rhythm 2 shown or hidden
    void updateSeqLayoutHidingSeq2(bool hide);
    void showSeq2Pushed() { updateSeqLayoutHidingSeq2(false); }
    // An empty rhythm 2 hides, a non-empty one shows (until hidden from its menu).
    void recheckShowingOfSeq2();
    bool shouldHideSeq2() const;

  private:
    void postMetronomesNeedReInitializing();
    void whenEditedAcrossItems(const std::string& description, std::function<void(Preset&)> action,
                               std::function<void()> after);

    MenusContext& c_;
    PresetSaving& saving_;
    std::function<void()> showTipAboutEditingSeq2_;
    std::function<void()> showTipAboutCopiedPreset_;
};

}  // namespace tickora
