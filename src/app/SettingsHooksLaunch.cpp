/*
 * Builds the settings screen's hook bundle from the engine, the sound catalogue, the log and the
 * main controller. It adds a table of admin actions keyed by the title that runs each one. The
 * lambdas capture the screen and the controller by reference, so they rely on both outliving the
 * hooks. Only the recalculation's completion, which can arrive later, holds the screen weakly.
 */
#include "app/SettingsHooksLaunch.h"

#include "app/navigation/Coordinator.h"
#include "app/shell/LogFile.h"
#include "app/shell/MakerWebsite.h"
#include "engine/SamplerEngine.h"
#include "exchange/attachments/FilePicker.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/MainViewController.h"
#include "main/state/TestTonePlayer.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Application.h"
#include "practice/goals/model/StreakCalculator.h"
#include "sounds/TKSounds.h"
#include "store/CoreDataCleanUp.h"
#include "store/CoreDataTagOperations.h"

namespace tickora {

namespace {

// The maker's page the admin menu's last item opens.
constexpr const char* kTempFolderPage = "/temp";

// Each key is the title of an admin item, and its function runs when that item is chosen; adding
// an action means adding one entry here.
std::map<std::string, std::function<void()>> adminActions(MainScreenViewController& screen) {
    std::map<std::string, std::function<void()>> actions;
    actions["Test Getting Started"] = [&screen] { screen.showGettingStarted(); };
    actions["Toggle Chart"] = [&screen] { screen.toggleQuickLook(); };
    actions["Toggle iCloud"] = [&screen] {
        FilePicker::toggleICloud();
        screen.presentAlert("Need to uncomment FilePicker code for this to function",
                            std::string("iCloud is ") + (FilePicker::isIcloudOn() ? "On" : "Off"),
                            {{"OK", {}}});
    };
    actions["File Report"] = [&screen] {
        screen.presentAlert("File Report", FilePicker::fileReport(), {{"OK", {}}});
    };
    actions["Test QR"] = [] { Coordinator::shared().testQRCode(); };
    actions["Find Deleted Presets"] = [] {
        CoreDataCleanUp::findPracticeEventDuplicatesWithCompletionHandler(
            [](bool) { DevLog::write("dupe search complete"); });
    };
    actions["Delete Goal Tag"] = [] { CoreDataTagOperations::TESTdeleteGoalTag(); };
    actions["Toggle Bottom Bar"] = [&screen] { screen.model().bottomBar().testToggleBottomBar(); };
    actions["Recalc Practice Event Dates"] = [&screen] {
        // Shown until the work is done.
        screen.showInfoHUD(InfoHUD{"Processing...", "This can take a few mins if you have many events",
                                   3600.0, 0.0, false, true});
        CoreDataCleanUp::recalculatePracticeEventDateSectionTitlesWithCompletionHandler(
            [screen = std::weak_ptr<ViewController>(screen.shared_from_this())](bool) {
                if (auto s = std::static_pointer_cast<MainScreenViewController>(screen.lock())) s->hideHUDs();
            });
    };
    actions["Sync Streaks"] = [] {
        // The remembered last-sync date is removed first, so syncFromPracticeLog runs without one.
        UserDefaults::standardUserDefaults().removeObjectForKey(
            kDefault_dateLastSyncedStreakDataWithPracticeLog);
        StreakCalculator::syncFromPracticeLog();
    };
    actions["Open Temp Folder"] = [] {
        const auto url = MakerWebsite::urlForPath(kTempFolderPage);
        Application* app = Application::sharedApplication();
        // A missing address, a missing application object and a refused open all end in the same
        // log line.
        if (!url || !app || !app->openURL(*url)) DevLog::write("The maker's temp page cannot be opened here");
    };
    return actions;
}

}  // namespace

SettingsHookServices makeSettingsHookServices(MainScreenViewController& screen, MainViewController& mvc) {
    SettingsHookServices hooks;
    // With no sampler engine there is no test tone, and the hook answers null.
    hooks.makeTestTonePlayer = []() -> std::unique_ptr<LoopingPlayer> {
        engine::SamplerEngine* sampler = engine::SamplerEngine::shared();
        if (!sampler) return nullptr;
        return std::make_unique<TestTonePlayer>(*sampler);
    };
    hooks.playSoundWithName = [](const std::string& name, double volume) {
        // The volume is passed on as a whole number; the cast drops its fraction.
        sounds::TKSounds::shared().playSoundWithName(name, static_cast<std::int64_t>(volume));
    };
    hooks.processedLogEntries = [] { return LogFile::processedLogEntries(); };
    // This hook and the mixer hook reach the controller only when called, so they act on its
    // current loader and lines.
    hooks.updateFlashPeriod = [&mvc] { mvc.loader().updateFlashPeriod(); };
    hooks.updateMixerFromSystemVolume = [&mvc] { mvc.lines().mixer().updateMixerFromSystemVolume(); };
    hooks.adminActions = adminActions(screen);
    return hooks;
}

}  // namespace tickora
