// The main screen's side of files and links opened into the program: each one
// goes down the road its kind names (OpenedURLRoute.h). Library files and
// download links go to the import queue, other apps' setlists are imported after
// the user's answer with their result alert, streaming links go to the playlist
// import (which asks first), rhythm-generator and media files make a preset, and
// web addresses open in the in-app web page. The delegate has asked the user
// about library files, downloads and rhythm files before they get here.
#include <filesystem>

#include "app/MainScreenShell.h"
#include "app/OpenedURLRoute.h"
#include "app/navigation/Coordinator.h"
#include "app/shell/LaunchAlertHoldOff.h"
#include "app/shell/OpenURLServices.h"
#include "exchange/import/ImportQueue.h"
#include "main/state/AppData.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/TKState.h"
#include "platform/NotificationCenter.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "playlists/PlaylistHelpers.h"
#include "rhythm/tools/presets/RhythmGeneratorImport.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"

namespace tickora {

namespace {

// A preset made from a file or link: loaded (unless it is a playlist's item) and shown.
void loadMadePreset(const std::shared_ptr<Preset>& preset) {
    if (!preset) return;
    if (!preset->isInAPlaylist()) AppData::data().loadPreset(preset);
    Coordinator::shared().showSequencer();
}

std::shared_ptr<AlertController> alertWith(const std::string& title, const std::string& message) {
    return AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
}

}  // namespace

MainScreenShellHooks::MainScreenShellHooks() {
    demoObserver_ = NotificationCenter::defaultCenter().addObserver(kNC_updateDemoFiles, [this](const Notification&) {
        demoCheck_.cancel();
        demoCheck_ = asyncAfterCancellable(DispatchQueue::main(), kDemoCheckDelay, [this] { downloadDemoFiles(); });
    });
}

MainScreenShellHooks::~MainScreenShellHooks() {
    NotificationCenter::defaultCenter().removeObserver(demoObserver_);
    demoCheck_.cancel();
}

// An import loads its "Importing" preset, which would end the stretch being
// played: while the metronome plays the check waits for a later activation.
void MainScreenShellHooks::downloadDemoFiles() {
    if (TKState::isPlaying()) {
        DevLog::write("Demo library check put off: playing");
        return;
    }
    ImportQueue::shared().autoDownloadDemoFiles();
}

void MainScreenShellHooks::handleOpenURL(const std::string& url, bool openFileInPlace) {
    LaunchAlertHoldOff::temporarilyDisableShowingOfLaunchAlerts();
    Coordinator::shared().popToRoot();
    switch (kindOfOpenedURL(url)) {
        case OpenedURLKind::libraryFile:
            ImportQueue::shared().handleOpenWebOrFileURL(url, openFileInPlace);
            return;
        case OpenedURLKind::rhythmGeneratorFile: {
            const auto path = ImportQueue::pathOfFileURL(url);
            Error error;
            if (!path || !RhythmGeneratorImport::createPresetFromRhythmGenerator(*path, nullptr, 0, &error,
                                                                                 &loadMadePreset))
                devlog("No rhythm made from %s: %s", url.c_str(), error.localizedDescription.c_str());
            return;
        }
        case OpenedURLKind::otherAppSetlist:
            handleTempoFile(url);
            return;
        case OpenedURLKind::songOrPlaylistLink:
            PlaylistHelpers::importSongOrPlaylistWithUrlString(url);
            return;
        case OpenedURLKind::mediaFile:
            OpenURLServices::current().createPresetFromFileURL(url, &loadMadePreset);
            return;
        case OpenedURLKind::videoLink:
            OpenURLServices::current().createPresetFromYoutubeSource(url, &loadMadePreset);
            return;
        case OpenedURLKind::interAppAudio:
            // The inter-app audio kit has no Linux build: there is no connection to switch on.
            DevLog::write("App opened by Audio bus");
            return;
        case OpenedURLKind::webPage:
            Coordinator::shared().openWebPageWithUrlString(url);
            devlog("!!!Not sure what the file %s is. Try opening in web browser.", url.c_str());
            return;
        case OpenedURLKind::unknown:
            devlog("Not sure what the file %s is; left alone", url.c_str());
            return;
    }
}

void MainScreenShellHooks::handleTempoFile(const std::string& fileURL) {
    auto alert = alertWith(kImportSetlistTitle, "Do you want to import a " + otherAppNameForSetlist(fileURL) + " Setlist?");
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default,
                                                  [this, fileURL](AlertAction&) { importTempoAdvanceSetlistFromURL(fileURL); }));
    InfoAlert::presentAlertGlobally(alert);
}

bool MainScreenShellHooks::importTempoAdvanceSetlistFromURL(const std::string& fileURL) {
    const auto path = ImportQueue::pathOfFileURL(fileURL);
    auto context = CoreDataManager::sharedManager().viewContext();
    if (!path || !context) return false;
    // Checked as every file from outside is (a regular file, bounded) before the
    // setlist reader parses it; the import is all or nothing.
    auto imported = Setlist::importSetlistFromTempoAdvanceFile(*path, *context);
    if (!imported) {
        auto alert = alertWith("Import Failed", imported.error().localizedDescription);
        alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default));
        InfoAlert::presentAlertGlobally(alert);
        return false;
    }
    finishedImportingExternalSetlistWithResults(*imported);
    return true;
}

void MainScreenShellHooks::finishedImportingExternalSetlistWithResults(const Setlist::TempoAdvanceImport& results) {
    auto alert = alertWith("Import Complete", results.descriptionOfImport);
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    const auto& made = results.arrayOfSetlists;
    if (made.size() == 1) {
        alert->addAction(AlertAction::actionWithTitle("Show Playlist", AlertAction::Style::Default,
                                                      [playlist = made.front()](AlertAction&) {
                                                          AppData::data().loadSetlist(playlist);
                                                          Coordinator::shared().openPage(TickoraPage::Playlist);
                                                      }));
    } else if (made.size() > 1) {
        alert->addAction(AlertAction::actionWithTitle(
            "Show Playlists", AlertAction::Style::Default, [first = made.front(), tag = results.tagUsed](AlertAction&) {
                AppData::data().loadSetlist(first);
                Coordinator::shared().openPage(TickoraPage::PlaylistManager, {{"tag", tag}});
            }));
    } else {
        alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default));
    }
    InfoAlert::presentAlertGlobally(alert);
}

void MainScreenShellHooks::downloadPresetsOrPlaylists(const std::string& url) {
    Coordinator::shared().showSequencer();
    DispatchQueue::main().asyncAfter(kDownloadDelay, [url] { ImportQueue::shared().handleOpenWebURL(url); });
}

}  // namespace tickora
