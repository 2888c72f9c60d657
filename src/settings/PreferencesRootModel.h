// The settings root page ("Preferences") without widgets: its four sections, in
// order, each row with its label (text, symbol, own-colour flag, subtitle) and
// either the page it pushes or the setting its switch is bound to. The page owns
// no data: two row texts are read from Preferences every time the rows are asked
// for, and a switch writes Preferences, which stores the value and announces it.
// Which widget each destination becomes is the view's business.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preferences/Preferences.h"

namespace tickora {

// The pages the root's link rows push.
enum class PreferencesDestination {
    none,  // a switch row
    notifications,
    launch,
    audio,
    display,
    tempo,
    minPractice,
    makeLefty,
    remoteControl,
    demoPresets,
    autoSave,
    countIn,
    playlistPDF,
    forScore,
    diagnostics,
};

struct PreferencesRow {
    std::string title;
    std::string systemImage;
    // The symbol keeps its own colours instead of being tinted.
    bool renderOriginal = false;
    // The one row whose symbol is red ("Notifications").
    bool redSymbol = false;
    std::optional<std::string> subtitle;
    PreferencesDestination destination = PreferencesDestination::none;
    // For a switch row: the setting it shows and writes.
    Setting<bool> Preferences::*toggle = nullptr;

    bool isToggle() const { return toggle != nullptr; }
};

struct PreferencesSection {
    std::string header;
    std::vector<PreferencesRow> rows;
};

class PreferencesRootModel {
  public:
    static constexpr const char* kTitle = "Preferences";
    static constexpr const char* kWaitForNextCycle = "Wait for Next Cycle";
    static constexpr const char* kWaitForNextCycleSubtitle =
        "When playing, if you choose another Preset, Tickora will wait until the current cycle is complete "
        "before switching";

    // The rows as they read now.
    static std::vector<PreferencesSection> sections(const Preferences& preferences);
    // The maximum font sizes the playlist PDF page offers: 20 up to 50 in steps of 5.
    static std::vector<std::int64_t> playlistPDFFontSizes();
};

}  // namespace tickora
