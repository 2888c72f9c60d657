#include "app/CrossSubsystemServices.h"

#include <QWidget>

#include "backup/ZEFExporter.h"
#include "backup/views/ShareSheetView.h"
#include "exchange/attachments/FilePicker.h"
#include "exchange/import/ImportQueue.h"
#include "exchange/import/ImportServices.h"
#include "library/manage/PresetHelpers.h"
#include "library/manage/views/LibraryManageViews.h"
#include "library/screen/LibraryScreenServices.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "messaging/views/TKBanner.h"
#include "platform/DevLog.h"
#include "platform/GreetingQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Window.h"
#include "playlists/PlaylistHelpers.h"
#include "practice/goals/archive/PracticeEventTitleUpdater.h"
#include "practice/goals/archive/PracticeLogArchiver.h"
#include "practice/log/PracticeLogServices.h"
#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "settings/diagnostics/DiagnosticsServices.h"
#include "sounds/MelodicSounds.h"
#include "store/CoreDataManager.h"
#include "store/FileDeleter.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/controls/ViewControllerUtilities.h"

namespace tickora {

namespace {

// Usage events have no collector on the desktop: they go to the developer log
// and nowhere else.
void logUsageEvent(const std::string& name) {
    DevLog::write("Event: " + name);
}

// Folds every archive preset besides the system one into it; the merge
// reports joined, each ending in a line break ("" when there was none).
std::string mergeDuplicateArchivePresets() {
    std::string report;
    for (const auto& preset : PracticeLogArchiver::nonSystemArchivePresets())
        if (preset) PracticeLogArchiver::mergeArchivePreset(preset, report);
    if (!report.empty()) CoreDataManager::sharedManager().saveContext();
    return report;
}

// An import that brought a second practice-log archive preset folds it into
// the system one, as the archive's own repair does; imported items load the
// way every other part of the program loads by creation date.
void installImportLinks() {
    ImportServices services = ImportServices::current();
    services.nonSystemArchivePresets = [](ManagedObjectContext&) {
        std::vector<ObjectID> ids;
        for (const auto& preset : PracticeLogArchiver::nonSystemArchivePresets())
            if (preset) ids.push_back(preset->objectID());
        return ids;
    };
    services.mergeWithSystemArchivePreset = [](ManagedObjectContext& viewContext, const ObjectID& id) {
        std::string report;
        const auto object = viewContext.existingObjectWithID(id);
        if (object && *object)
            if (auto preset = std::dynamic_pointer_cast<Preset>(*object))
                PracticeLogArchiver::mergeArchivePreset(preset, report);
        return report;
    };
    services.loadPresetWithCreatedDate = &PresetHelpers::loadPresetByNotificationWithPresetDateCreated;
    services.loadPlaylistWithCreatedDate = &PlaylistHelpers::loadSetlistByNotificationWithSetlistDateCreated;
    ImportServices::install(std::move(services));
}

// The library screen's row buttons reach the library management for a preset's
// linked copies and attachments, and the inbox's banner for extra content.
void installLibraryPresetCopies() {
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.attachFileWithPreset = [](const std::shared_ptr<Preset>& preset, const std::string& fileName,
                                      std::function<void()> completion) {
        PresetHelpers::attachFileWithPreset(preset, fileName, promptCallerOverFrontScreen(),
                                            [completion = std::move(completion)](bool) {
                                                if (completion) completion();
                                            });
    };
    library.deleteAttachedFileIfNotUsedElsewhere = [](const std::string& fileName) {
        FileDeleter::deleteAttachedFileIfNotUsedElsewhereWithFileToDelete(fileName);
    };
    library.hasLinkedSiblingsOrMaster = [](const Preset& preset) {
        return PresetHelpers::hasLinkedSiblingsOrMasterWithPreset(preset);
    };
    library.updatePresetTextNotesForCopies = [](const std::shared_ptr<Preset>& preset) {
        if (preset) PresetHelpers::updatePresetTextNotesForCopiesOfPreset(*preset);
    };
    library.showBanner = [](const std::string& presetName, const std::string& suffixText,
                            const std::string& systemImageName, std::function<void()> tapAction) {
        TKBanner::showBannerWithPresetName(presetName, suffixText, systemImageName, std::move(tapAction));
    };
    LibraryScreenServices::install(std::move(library));

    // A loaded playlist item's preset that becomes a linked one: the undo copy
    // takes its new state, so an undo does not make it stand alone again.
    PlaylistServices playlists = *PlaylistServices::current();
    playlists.loadedPresetBecameLinked = [] { AppData::data().updateUndoStateOfCurrentlyLoadedPreset(); };
    PlaylistServices::install(std::move(playlists));
}

// The global state's prompts ask which library version the import queue has
// installed, how many melodic keys the sounds have, and show their alerts over
// the front screen.
void installGlobalStateLinks() {
    AppDataServices services = *AppDataServices::current();
    services.importerVersionInteger = [] { return ImportQueue::shared().versionInteger(); };
    services.melodicKeysCount = [] {
        return static_cast<std::int64_t>(sounds::MelodicSounds::shared().arrayOfKeysFilesAndNames.size());
    };
    services.presentAlert = [](const std::string& title, const std::string& message,
                               std::vector<AlertChoice> choices) {
        auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
        for (AlertChoice& choice : choices) {
            AlertAction::Handler handler;
            if (choice.handler) handler = [run = std::move(choice.handler)](AlertAction&) { run(); };
            alert->addAction(AlertAction::actionWithTitle(choice.title, AlertAction::Style::Default, handler));
        }
        // The global state's alerts open by themselves (the invitation to
        // allow notifications): they wait for whatever the window shows, then
        // show over it whether or not it has the focus, since the user will
        // see it on turning back to the window (the key screen is none while
        // another program is in front, and the alert would be lost).
        GreetingQueue::shared().enqueue(title, [alert] {
            Window* window = Window::keyWindow();
            std::shared_ptr<ViewController> front = window ? window->rootViewController() : nullptr;
            if (!front) {
                InfoAlert::presentAlertGlobally(alert);
                return;
            }
            while (auto above = front->presentedViewController()) front = above;
            front->present(alert, true);
        });
    };
    services.logEvent = [](const std::string& name, const Dictionary&) { logUsageEvent(name); };
    AppDataServices::install(std::move(services));

    // The line editor's paste copies every chosen attribute, as the store's
    // own paste does, not only the overlay sounds.
    RhythmPresetServices rhythm = RhythmPresetServices::installed();
    rhythm.pasteFromPreset = [](const std::shared_ptr<Preset>& source, int sourceLine,
                                const std::vector<std::shared_ptr<Preset>>& targets, int targetLine,
                                const std::vector<std::string>& keys) {
        if (source) Preset::pasteFromPreset(*source, sourceLine, targets, targetLine, keys);
    };
    rhythm.logEvent = &logUsageEvent;
    RhythmPresetServices::install(std::move(rhythm));
}

// The practice log's exports go out through the share panel, and a year's
// events are backed up by the library-file exporter; the diagnostics page
// reaches the attachments' report, the events' title repair and the archive
// presets' merge.
void installPracticeLogLinks() {
    PracticeLogServices log = PracticeLogServices::installed();
    log.shareFile = [](const std::filesystem::path& file) {
        auto front = ViewControllerHelper::getKeyViewController();
        QWidget* anchor = front ? front->view() : nullptr;
        ShareController::present({ShareItem::fileItem(file)}, front.get(), std::nullopt, anchor,
                                 anchor ? std::optional<QRect>(anchor->rect()) : std::nullopt, nullptr, false);
    };
    log.backupPracticeEvents = [](Date from, Date to,
                                  std::function<void(std::optional<std::filesystem::path>)> completion) {
        ZEFExporter::zipWithPersistentContainerWithPracticeEvents(
            true, false, false, from, to, [completion = std::move(completion)](const ZEFExport& result) {
                if (!completion) return;
                if (result.files.empty()) {
                    completion(std::nullopt);
                    return;
                }
                completion(result.files.front());
            });
    };
    PracticeLogServices::install(std::move(log));

    DiagnosticsServices diagnostics = DiagnosticsServices::installed();
    diagnostics.fileReport = [] { return FilePicker::fileReport(); };
    diagnostics.resetPracticeEventSectionTitles = [](std::function<void()> completion) {
        PracticeEventTitleUpdater::resetPracticeEventSectionTitlesWithCompletionHandler(
            [completion = std::move(completion)](bool) {
                if (completion) completion();
            });
    };
    diagnostics.nonSystemArchivePresetCount = [] { return PracticeLogArchiver::nonSystemArchivePresets().size(); };
    diagnostics.mergeDuplicateArchivePresets = &mergeDuplicateArchivePresets;
    DiagnosticsServices::install(std::move(diagnostics));
}

}  // namespace

void installCrossSubsystemServices() {
    installImportLinks();
    installLibraryPresetCopies();
    installGlobalStateLinks();
    installPracticeLogLinks();
}

}  // namespace tickora
