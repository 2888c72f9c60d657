// The main screen's saving, menus, tips and prompts over a real store, the
// manual main queue and a main screen model, with a screen, line actions and a
// library that record what they are asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "main/state/MainScreenModel.h"
#include "main/state/MenusAndPrompts.h"
#include "main/state/TKState.h"
#include "main/state/tests/RecordingLibraryPorts.h"
#include "main/state/tests/RecordingMainPorts.h"
#include "store/Setlist.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {

// Keeps every request the menus send, in order, so tests can check both what was shown and how
// often.
struct MessagesRecording : RecordingMessagesView {
    std::vector<AlertRequest> alerts;
    // Each heads-up is kept with its id, so a later entry in hidden can be matched to it.
    std::vector<std::pair<HeadsUpId, HeadsUpRequest>> huds;
    std::vector<HeadsUpId> hidden;
    std::vector<ToolTipRequest> tips;
    int tipsHidden = 0;
    int staticRefreshes = 0;
    // Only the "volumeMixer" outlet depends on this flag; hasControl reports every other name as
    // present.
    bool mixerExists = false;

    void presentAlert(const AlertRequest& alert) override { alerts.push_back(alert); }
    void showHeadsUp(HeadsUpId id, const HeadsUpRequest& request) override { huds.emplace_back(id, request); }
    void hideHeadsUp(HeadsUpId id) override { hidden.push_back(id); }
    void showToolTip(const ToolTipRequest& tip) override { tips.push_back(tip); }
    void hideToolTip() override { ++tipsHidden; }
    bool hasControl(const std::string& outlet) const override {
        return outlet != "volumeMixer" || mixerExists;
    }
    void updateStaticUI() override { ++staticRefreshes; }

    // The newest alert; alerts must not be empty.
    const AlertRequest& lastAlert() const { return alerts.back(); }
    // Presses a button of the newest alert, with the text typed into its field.
    bool press(const std::string& title, const std::string& typed = {}) {
        if (alerts.empty()) return false;
        const AlertRequest alert = alerts.back();
        const AlertButton* button = alert.button(title);
        if (!button) return false;
        if (button->handler) button->handler(typed);
        return true;
    }
};

struct LineActionsRecording : RecordingRhythmLineActions {
    std::vector<std::string> calls;
    // One entry per call: the volume together with the fader tags it was applied to.
    std::vector<std::pair<double, std::vector<std::int64_t>>> faders;
    bool mixerOn = false;

    void editRudimentsForMet(std::int64_t line, std::int64_t) override {
        calls.push_back("edit " + std::to_string(line));
    }
    void clearMetronome(std::int64_t line) override { calls.push_back("clear " + std::to_string(line)); }
    void setMetronomeVolumesToForFaders(double volume, const std::vector<std::int64_t>& tags) override {
        faders.emplace_back(volume, tags);
    }
    bool mixerButtonIsOn() const override { return mixerOn; }
    void openMixer() override { calls.push_back("openMixer"); }
    void setMetronomeToClear(std::int64_t line) override {
        calls.push_back("toClear " + std::to_string(line));
    }
};

struct LibraryMenuRecording : RecordingLibraryMenuActions {
    std::vector<std::string> calls;
    // Returned as is by isSectionHeaderOrEditModeWithSelectedItems.
    bool selection = false;
    void turnOffTempoLock() override { calls.push_back("turnOffTempoLock"); }
    bool isSectionHeaderOrEditModeWithSelectedItems() const override { return selection; }
    void showPresetsTable() override { calls.push_back("showPresetsTable"); }
    void showSetlistTable() override { calls.push_back("showSetlistTable"); }
    void refreshView() override { calls.push_back("refreshView"); }
};

// Flips the global playing flag itself, so menus built after a toggle see the new play state;
// toggles counts the calls.
struct MenusTransportRecording : RecordingMainScreenTransport {
    int toggles = 0;
    void toggleStartStop() override {
        ++toggles;
        TKState::setIsPlayingTo(!TKState::isPlaying());
    }
};

class MenusFixture : public AppDataFixture {
  protected:
    // The idiom is set to Tablet before the model is built; the model then receives the recording
    // transport, and the menus receive the recording view, line actions and library.
    void SetUp() override {
        AppDataFixture::SetUp();
        TKState::resetForTesting();
        MainScreenServices::resetForTesting();
        MenusServices::resetForTesting();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        model = std::make_unique<MainScreenModel>();
        model->setTransport(&transport);
        menus().setView(&messages);
        menus().setLineActions(&lines);
        menus().setLibrary(&library);
        auto& center = NotificationCenter::defaultCenter();
        // Records the name of each notification this observer receives, in order, for timesPosted.
        observers.emplace_back(
            center, center.addObserver("", [this](const Notification& n) { posted.push_back(n.name); }));
    }
    // Observers are cleared first, which ends the recording before the model and services are
    // reset. The idiom goes back to Tablet so that a test switching it does not affect the next
    // one.
    void TearDown() override {
        observers.clear();
        model.reset();
        MenusServices::resetForTesting();
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        AppDataFixture::TearDown();
    }

    MenusAndPrompts& menus() { return model->menus(); }
    int timesPosted(const std::string& name) const {
        return static_cast<int>(std::count(posted.begin(), posted.end(), name));
    }
    // A playlist holding one item per source, in order, all in `playlist`.
    Setlist::Ptr playlistOf(const std::string& name, const std::vector<Preset::Ptr>& sources) {
        auto playlist = Setlist::createSetlistWithName(name, *view);
        // Adds one item per source, so the same preset listed twice gives two items.
        for (const auto& source : sources) SetlistSong::createNewSetlistSongFor(playlist, source, -1);
        return playlist;
    }
    // Loads the playlist before choosing the item; index counts from 0 in playlist order.
    void loadItem(const Setlist::Ptr& playlist, std::size_t index) {
        app().loadSetlist(playlist);
        app().loadSetlistSong(playlist->setlistSongs().at(index));
    }

    MessagesRecording messages;
    LineActionsRecording lines;
    LibraryMenuRecording library;
    MenusTransportRecording transport;
    std::unique_ptr<MainScreenModel> model;
    std::vector<std::string> posted;
    std::vector<ScopedObserver> observers;
};

}  // namespace tickora::testing
