/*
 * Builds the settings root's rows afresh on each call, from fixed labels and two descriptions
 * asked of Preferences, and lists the playlist PDF font sizes. Two local builders make every row.
 * One sets a destination and leaves the switch pointer null; the other sets the switch pointer and
 * leaves the destination none. That difference is how isToggle tells them apart.
 */
#include "settings/PreferencesRootModel.h"

namespace tickora {

std::vector<PreferencesSection> PreferencesRootModel::sections(const Preferences& preferences) {
    using D = PreferencesDestination;
    // `own` becomes renderOriginal: true keeps the symbol's own colours, false lets it be tinted.
    const auto link = [](std::string title, std::string symbol, bool own, D destination) {
        PreferencesRow row;
        row.title = std::move(title);
        row.systemImage = std::move(symbol);
        row.renderOriginal = own;
        row.destination = destination;
        return row;
    };
    const auto toggle = [](std::string title, std::string symbol, bool own,
                           Setting<bool> Preferences::*setting) {
        PreferencesRow row;
        row.title = std::move(title);
        row.systemImage = std::move(symbol);
        row.renderOriginal = own;
        row.toggle = setting;
        return row;
    };

    // Built before the list because it alone needs redSymbol set afterwards.
    PreferencesRow notifications = link("Notifications", "bell.square.fill", true, D::notifications);
    notifications.redSymbol = true;

    // Also built first, as the only row with a subtitle.
    PreferencesRow wait = toggle(kWaitForNextCycle, "repeat", true, &Preferences::shouldWaitForNextCycle);
    wait.subtitle = kWaitForNextCycleSubtitle;

    // The sections and rows appear in this order. The launch and minimum-practice titles come from
    // Preferences, so they follow its current values.
    return {
        {"Notifications", {notifications}},
        {"Main Settings",
         {link(preferences.launchSettingsDescription(), "power.circle.fill", true, D::launch),
          link("Audio settings", "slider.vertical.3", true, D::audio),
          link("Display Settings", "play.display", true, D::display),
          link("Tempo Settings", "metronome", true, D::tempo),
          link(preferences.minSecondsToLogDescription(), "timer", false, D::minPractice),
          link("Make Lefty Settings", "hand.raised.fill", false, D::makeLefty),
          link("Remote Control Device", "av.remote", true, D::remoteControl),
          toggle("Battery Saving Mode", "battery.25", false, &Preferences::batterySavingMode)}},
        {"Presets & Playlists",
         {link("Demo Preset settings", "folder", false, D::demoPresets),
          link("Auto Save settings", "tray.and.arrow.down", true, D::autoSave),
          toggle("Auto-Capitalize Preset Names", "textformat", true, &Preferences::shouldAutoCapitalizeNames),
          wait, link("Auto Count-In settings", "123.rectangle", true, D::countIn),
          link("Playlist PDF settings", "doc.richtext", true, D::playlistPDF),
          link("forScore Integration", "f.cursive.circle", true, D::forScore)}},
        {"System", {link("Diagnostics", "stethoscope", false, D::diagnostics)}},
    };
}

std::vector<std::int64_t> PreferencesRootModel::playlistPDFFontSizes() {
    std::vector<std::int64_t> sizes;
    // The loop stops before 55, so the list is 20, 25, 30, 35, 40, 45, 50: seven sizes.
    for (std::int64_t size = 20; size < 55; size += 5) sizes.push_back(size);
    return sizes;
}

}  // namespace tickora
