// The end of every import, on the main queue: the store repairs an import can
// call for, the demo library's last steps, then the summary alert, the loading
// of (or the way to) what was imported, the release of the import's store job
// and kNC_importDidFinish, always last.
#include "app/shell/NavigationNotifications.h"
#include "exchange/import/ImportServices.h"
#include "exchange/import/ZEFImporter.h"
#include "library/manage/PresetHelpers.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "store/CoreDataManager.h"
#include "store/CoreDataTagOperations.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// True only when the phase ran and created or replaced at least one record; skipped records alone,
// or an absent phase, count as nothing.
bool broughtSomething(const std::optional<ImportStats>& stats) {
    return stats && (stats->newlyImported > 0 || stats->overwritten > 0);
}

// Merges each non-system archive preset the services find into the system one, in the window's
// context, then saves once and logs the joined reports. Does nothing when either service or the
// window's context is missing.
void repairArchivePresets() {
    const ImportServices& services = ImportServices::current();
    if (!services.nonSystemArchivePresets || !services.mergeWithSystemArchivePreset) {
        DevLog::write("Archive preset repair is not available");
        return;
    }
    CoreDataManager& manager = CoreDataManager::sharedManager();
    const auto& viewContext = manager.viewContext();
    if (!viewContext) return;
    const std::vector<ObjectID> duplicates = services.nonSystemArchivePresets(*viewContext);
    if (duplicates.empty()) {
        DevLog::write("No duplicates found");
        return;
    }
    std::string report;
    for (const ObjectID& id : duplicates) report += services.mergeWithSystemArchivePreset(*viewContext, id);
    manager.saveContext();
    if (services.writeToLogFile) services.writeToLogFile(report);
    DevLog::write(report);
}

}  // namespace

bool ZEFImporter::didImportPresets() const {
    if (presetImportStats_)
        DevLog::write("CHECK - presetImportStats = " + presetImportStats_->summaryText());
    else
        DevLog::write("CHECK - didImportPresets returning false");
    return broughtSomething(presetImportStats_);
}

bool ZEFImporter::didImportPlaylists() const {
    return broughtSomething(playlistImportStats_);
}

// Runs on the main queue after the last phase; the window's context is saved before the archive
// repair and empty-tag cleanup read the store, and only the demo source has further steps here.
void ZEFImporter::importComplete() {
    DevLog::write(">>> ImportComplete()");
    CoreDataManager::sharedManager().saveContext();
    repairArchivePresets();
    CoreDataTagOperations::cleanEmptyTags();
    switch (importSource) {
        case TKDataSourceOrDestination::demo:
            demoImportFinalActions();
            break;
        case TKDataSourceOrDestination::library:
            DevLog::write("case: Library");
            break;
        case TKDataSourceOrDestination::store:
            DevLog::write("case: Store");
            break;
        case TKDataSourceOrDestination::backup:
            DevLog::write("case: Backup");
            break;
        case TKDataSourceOrDestination::shared:
            DevLog::write("case: shared");
            break;
        case TKDataSourceOrDestination::notSet:
            DevLog::write("case: What Type Was This IMport/");
            break;
    }
    // The importer stays alive through the captured shared pointer until the finish runs one
    // main-queue turn later.
    DispatchQueue::main().async([self = shared_from_this()] { self->finishOnMainQueue(); });
}

void ZEFImporter::demoImportFinalActions() {
    DevLog::write(">>> demoImportFinalActions() start");
    const ImportServices& services = ImportServices::current();
    if (services.markThatLatestDemoWasImported) services.markThatLatestDemoWasImported();
    // The demo is marked as imported either way; its notice goes out only when presets came in and
    // no playlists did.
    if (didImportPlaylists() || !didImportPresets()) return;
    NotificationCenter::defaultCenter().post(kNC_demoImportDidFinish);
    DevLog::write("Did import presets");
}

// The summary is taken first. The progress display is dismissed if shown and the context saved; a
// demo import gets no alert. endImport comes last, so kNC_importDidFinish follows the alert
// request.
void ZEFImporter::finishOnMainQueue() {
    const std::string summaryText = summary();
    const ImportServices& services = ImportServices::current();
    if (progressShown_ && services.dismissProgress) services.dismissProgress();
    progressShown_ = false;
    CoreDataManager::sharedManager().saveContext();
    if (importSource != TKDataSourceOrDestination::demo) showSummaryAlert(summaryText);
    endImport();
}

void ZEFImporter::showSummaryAlert(const std::string& summaryText) {
    // Starts with no buttons; each of the preset and playlist parts may add a view button, and
    // Close is always added last.
    ImportAlert alert{kImportCompleteTitle, summaryText, {}};
    auto& center = NotificationCenter::defaultCenter();
    const auto& viewContext = CoreDataManager::sharedManager().viewContext();
    // A missing window context, or an object that no longer exists, gives null.
    auto lookUp = [&](const ObjectID& id) -> std::shared_ptr<ManagedObject> {
        if (!viewContext) return nullptr;
        auto found = viewContext->existingObjectWithID(id);
        return found ? *found : nullptr;
    };

    if (didImportPresets()) {
        std::shared_ptr<Preset> only;
        // One imported preset that still exists and has a creation date is loaded after the delay
        // instead of getting a button. One that cannot be found or has no date gets neither. Any
        // other count, zero included, gets the button to the presets page on the last-import
        // label.
        if (presetsImported_.size() == 1) only = std::static_pointer_cast<Preset>(lookUp(presetsImported_.front()));
        if (only && only->dateCreated()) {
            center.post(navigation::kNC_dismissBecauseLoadingImports);
            loadImportedItemLater(true, *only->dateCreated());
        } else if (presetsImported_.size() != 1) {
            alert.buttons.push_back({kViewImportedPresetsButton, [] {
                                         DevLog::write("Show Presets");
                                         NotificationCenter::defaultCenter().post(
                                             navigation::kNC_dismissBecauseLoadingImports);
                                         // The page opens one main-queue turn after the dismiss
                                         // notice is posted.
                                         DispatchQueue::main().async([] {
                                             const ImportServices& s = ImportServices::current();
                                             if (s.openPageWithTag)
                                                 s.openPageWithTag(TickoraPage::Presets, kLastImportTagName);
                                         });
                                     }});
        }
    }

    if (didImportPlaylists()) {
        std::shared_ptr<Setlist> chosen;
        // For a backup, chosen stays null, so the view button is always offered.
        if (importSource != TKDataSourceOrDestination::backup) {
            std::vector<std::shared_ptr<Setlist>> playlists;
            for (const ObjectID& id : playlistsImported_)
                if (auto found = lookUp(id)) playlists.push_back(std::static_pointer_cast<Setlist>(found));
            // A single playlist that still exists is chosen. Among several, the first in import
            // order that is not hidden and has linked playlists wins: with three, the second
            // hidden and the third linked, the third is chosen.
            if (playlists.size() == 1) {
                chosen = playlists.front();
            } else {
                for (const auto& playlist : playlists)
                    if (!playlist->isHiddenValue() && !playlist->linkedSetlists().empty()) {
                        chosen = playlist;
                        break;
                    }
            }
        }
        // No chosen playlist, or one without a creation date, falls back to the playlist manager
        // button on the last-import label.
        if (chosen && chosen->dateCreated()) {
            center.post(navigation::kNC_dismissBecauseLoadingImports);
            loadImportedItemLater(false, *chosen->dateCreated());
        } else {
            alert.buttons.push_back({kViewImportedPlaylistsButton, [] {
                                         DevLog::write("Show Playlists");
                                         NotificationCenter::defaultCenter().post(
                                             navigation::kNC_dismissBecauseLoadingImports);
                                         DispatchQueue::main().async([] {
                                             const ImportServices& s = ImportServices::current();
                                             if (s.openPageWithTag)
                                                 s.openPageWithTag(TickoraPage::PlaylistManager, kLastImportTagName);
                                         });
                                     }});
        }
    }

    alert.buttons.push_back({kCloseButton, {}});
    if (const ImportServices& services = ImportServices::current(); services.showAlert) services.showAlert(alert);
}

void ZEFImporter::loadImportedItemLater(bool preset, Date dateCreated) {
    // Only the flag and date are captured, not the importer. An installed service does the
    // loading; without it a preset goes through the preset helper, and a playlist goes through the
    // kNC_loadSetlistWithCreatedDate notice, with its date under that same key.
    DispatchQueue::main().asyncAfter(kLoadImportedItemDelay, [preset, dateCreated] {
        const ImportServices& services = ImportServices::current();
        if (preset) {
            if (services.loadPresetWithCreatedDate)
                services.loadPresetWithCreatedDate(dateCreated);
            else
                PresetHelpers::loadPresetByNotificationWithPresetDateCreated(dateCreated);
            return;
        }
        if (services.loadPlaylistWithCreatedDate) {
            services.loadPlaylistWithCreatedDate(dateCreated);
        } else {
            NotificationCenter::defaultCenter().post(kNC_loadSetlistWithCreatedDate, nullptr,
                                                     Dictionary{{kNC_loadSetlistWithCreatedDate, Value(dateCreated)}});
        }
    });
}

}  // namespace tickora
