/*
 * Writes library exports and full backups as archive files.
 * zipWithPersistentContainerWithPracticeEvents checks that the store is loaded, makes a private
 * temporary folder and runs exportLibrary on a background context; exportLibrary writes one
 * archive per kind (presets, playlists, one per year of practice events) into that folder and,
 * when two or more were written, combines them into one mixed .zef file.
 * createBackupAndSaveToFolderWithDestinationFolderURL saves the store, cleans dead playlist items,
 * runs a full export, copies its result into the destination folder and removes the temporary
 * folder. The device identifier comes from a provider set through setDeviceIdentifierProvider and
 * read under a mutex.
 */
#include "backup/ZEFExporter.h"

#include <stdlib.h>

#include <mutex>
#include <set>

#include "exchange/files/BackupFileName.h"
#include "exchange/files/FileManagerHelpers.h"
#include "exchange/files/TKImportExportDataType.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "library/manage/PresetHelpers.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/KeyedArchiveFileWriter.h"
#include "platform/data/Zip.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/Predicate.h"
#include "practice/goals/archive/PracticeLogArchiver.h"
#include "preferences/UserDefaultsDates.h"
#include "store/CoreDataCleanUp.h"
#include "store/CoreDataManager.h"
#include "store/LibraryArchiveKeys.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/StreamedLibraryArchives.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace fs = std::filesystem;

namespace tickora {

namespace {

// Guards gDeviceProvider so setting and reading it from different threads do not race; readers
// copy the provider and call it outside the lock.
std::mutex gDeviceMutex;
std::function<std::string()> gDeviceProvider;

std::string dateText(Date date) {
    return Value(date).debugDescription();
}

Error exportError(ZEFExporter::ErrorCode code, std::string text) {
    return Error(kZEFExporterErrorDomain, code, std::move(text));
}

// The message names the cleaned file name and appends the cause's own description.
Error writeError(const std::string& name, const Error& cause) {
    return exportError(ZEFExporter::kWriteFailed, "The backup file \"" + BackupFileName::cleanedFileName(name) +
                                                      "\" could not be written: " + cause.localizedDescription);
}

// Writes one archive's bytes into the export's folder; a failure stops the export.
bool writeArchive(ZEFExport& result, Data data, const std::string& name) {
    // convert cleans the name and writes the bytes atomically; on failure the error is stored in
    // result and false stops the caller.
    auto file = ZEFExporter::convert(data, name, result.folder);
    if (!file) {
        result.error = writeError(name, file.error());
        return false;
    }
    result.files.push_back(std::move(file.value()));
    return true;
}

// Writes one archive into the export's folder with `write`, which streams it
// into the file it is given; a failure stops the export.
template <class Write>
bool streamArchive(ZEFExport& result, const std::string& name, Write write) {
    // An empty path from safeChild is treated as a bad file name and reported without calling
    // write.
    const fs::path file = Paths::safeChild(result.folder, BackupFileName::cleanedFileName(name));
    const Status written = file.empty() ? Status(exportError(ZEFExporter::kWriteFailed, "not a file name"))
                                        : write(file);
    if (!written) {
        result.error = writeError(name, written.error());
        return false;
    }
    result.files.push_back(file);
    return true;
}

// The attached files zipped into the export's folder (the zip is written as
// it is read, never held in memory); none when attachments are not wanted.
// Every file that is linked must be carried: one that cannot be read fails the
// export rather than leave a backup without it.
std::optional<fs::path> zipAttachments(ZEFExport& result, const std::optional<std::vector<fs::path>>& files,
                                       const std::string& name) {
    if (!files) return std::nullopt;
    // The zip gets a fixed name per kind, such as "presets-files.zip", in the export folder.
    const fs::path zip = result.folder / (name + ".zip");
    if (const Status zipped = Zip::createArchive(zip, *files); !zipped) {
        result.error = exportError(ZEFExporter::kWriteFailed,
                                   "The attached files could not be packed: " + zipped.error().localizedDescription);
        return std::nullopt;
    }
    return zip;
}

// The files of the playlists' items that the presets' archive does not carry
// already: a backup holds each attached file once.
std::optional<std::vector<fs::path>> playlistFilesNotIn(std::optional<std::vector<fs::path>> files,
                                                        const std::vector<fs::path>& carried) {
    // With no files, or nothing carried by the presets archive, the list passes through unchanged;
    // for example presets carrying a.pdf and playlist items linking a.pdf and b.pdf leave only
    // b.pdf for the playlists' zip.
    if (!files || carried.empty()) return files;
    const std::set<fs::path> already(carried.begin(), carried.end());
    std::erase_if(*files, [&](const fs::path& file) { return already.count(file) > 0; });
    return files;
}

std::vector<std::shared_ptr<Preset>> itemPresetsOf(const Setlist::List& playlists) {
    std::vector<std::shared_ptr<Preset>> presets;
    for (const auto& playlist : playlists) {
        if (!playlist) continue;
        // Null playlists, null items and items without a preset are skipped.
        for (const auto& item : playlist->setlistSongs())
            if (auto preset = item ? item->preset() : nullptr) presets.push_back(std::move(preset));
    }
    return presets;
}

// The files list is emptied while folder and error stay set, so the caller can remove the folder
// and report the error.
ZEFExport failed(ZEFExport result) {
    result.files.clear();
    return result;
}

}  // namespace

// ------------------------------------------------------------------ export

void ZEFExporter::zipWithPersistentContainerWithPracticeEvents(bool practiceEvents, bool presets,
                                                               bool playlists, Date fromDate, Date toDate,
                                                               ExportCompletion completion) {
    // This overload includes the file attachments.
    zipWithPersistentContainerWithPracticeEvents(practiceEvents, presets, playlists, fromDate, toDate, true,
                                                 std::move(completion));
}

void ZEFExporter::zipWithPersistentContainerWithPracticeEvents(bool practiceEvents, bool presets,
                                                               bool playlists, Date fromDate, Date toDate,
                                                               bool includeFileAttachments,
                                                               ExportCompletion completion) {
    // finish posts the result to the main queue, so the completion runs there whichever thread
    // produced it, the early failures below included.
    const auto finish = [completion](ZEFExport result) {
        DispatchQueue::main().async([completion, result = std::move(result)] {
            if (completion) completion(result);
        });
    };
    const auto container = CoreDataManager::sharedManager().persistentContainer();
    // Without a loaded store the export fails with kNoStore before any folder is made.
    if (!container || !container->isLoaded()) {
        ZEFExport result;
        result.error = exportError(kNoStore, "The library is not open.");
        finish(std::move(result));
        return;
    }
    auto folder = makeExportFolder();
    if (!folder) {
        ZEFExport result;
        result.error = folder.error();
        finish(std::move(result));
        return;
    }
    Request request;
    request.practiceEvents = practiceEvents;
    request.presets = presets;
    request.playlists = playlists;
    request.fromDate = fromDate;
    request.toDate = toDate;
    request.includeFileAttachments = includeFileAttachments;
    // Request and folder are captured by value, and exportLibrary runs on the container's
    // background context.
    container->performBackgroundTask(
        [request, folder = folder.value(), finish](ManagedObjectContext& context) {
            finish(exportLibrary(context, request, folder));
        });
}

ZEFExport ZEFExporter::exportLibrary(ManagedObjectContext& context, const Request& request,
                                     const fs::path& folder) {
    ZEFExport result;
    result.folder = folder;
    // The range is widened to whole days: fromDate to the start of its day, toDate to the end of
    // its day.
    Date start = timeHelperFunctions::dateAtStartOfDayForDate(request.fromDate);
    Date end = timeHelperFunctions::dateAtEndOfDayForDate(request.toDate);
    const Date now = CurrentDate::now();
    const std::string displayDate = BackupFileName::displayStringForDate(now);
    const std::string stamp = BackupFileName::stringForDate(now);
    result.message = kMessageStart;
    // A backup is the user's whole library: its attachments are taken from both
    // folders. Storing prefers the cloud drive's folder, so a backup of the
    // device folder alone would leave most documents behind.
    const std::int64_t includeType = request.includeFileAttachments ? kAllAttachmentFolders : 0;
    // Each archive is written into its file as it is made, with the attached
    // files copied in from a zip on the disk, so a backup never holds its own
    // bytes in memory. Each kind's objects are let go (and the context emptied)
    // before the next is read, so a large library is never all in memory at once.
    std::vector<fs::path> presetFiles;

    if (request.presets) {
        // A failed fetch counts as no presets, so the kind is skipped instead of failing the
        // export.
        const auto presets =
            Preset::getAllNonePlaylistPresetsInManagedObjectContext(context).value_or(Preset::List{});
        const auto count = static_cast<std::int64_t>(presets.size());
        if (!presets.empty()) {
            const auto files = PresetHelpers::attachmentFilesForPresets(presets, includeType);
            // The presets' files are remembered so the playlists' zip does not pack them a second
            // time.
            if (files) presetFiles = *files;
            const auto zip = zipAttachments(result, files, "presets-files");
            // zipAttachments returns nullopt both when attachments are not wanted and on failure;
            // result.error tells the two apart.
            if (result.error) return failed(result);
            if (!streamArchive(result, kPresetsName + stamp, [&](const fs::path& file) {
                    return writePresetsArchive(presets, "Backup:" + displayDate, zip, file);
                }))
                return failed(result);
            // Count and message line are recorded only after the archive is written; a kind with
            // no objects adds neither.
            result.presetCount = count;
            result.message += "* " + std::to_string(count) + " Presets\n";
        }
    }
    context.reset();

    if (request.playlists) {
        const auto playlists = Setlist::getAllSetlistsInManagedObjectContext(context);
        const auto count = static_cast<std::int64_t>(playlists.size());
        if (!playlists.empty()) {
            const auto itemPresets = itemPresetsOf(playlists);
            const auto files = playlistFilesNotIn(
                itemPresets.empty() ? std::nullopt : PresetHelpers::attachmentFilesForPresets(itemPresets, includeType),
                presetFiles);
            const auto zip = zipAttachments(result, files, "playlists-files");
            if (result.error) return failed(result);
            if (!streamArchive(result, kPlaylistsName + stamp, [&](const fs::path& file) {
                    return writeSetlistsArchive(playlists, "Backup:" + displayDate, zip, file);
                }))
                return failed(result);
            result.playlistCount = count;
            result.message += "* " + std::to_string(count) + " Playlists\n";
        }
    }
    context.reset();

    if (request.practiceEvents) {
        // A start before the epoch (the full backup passes distantPast) becomes one second before
        // the earliest event, or now when there are none, so the year loop begins at the first
        // year that holds events.
        if (start < Date::fromTimeIntervalSince1970(0)) {
            devlog("We supplied distant past. Let's change start date");
            const auto earliest = PracticeEvent::getEarliestPracticeEventInManagedObjectContext(context);
            start = earliest && earliest->timeStamp() ? earliest->timeStamp()->addingTimeInterval(-1) : now;
            devlog("New start date = %s", tickora::dateText(start).c_str());
        }
        // An end more than kDistantFutureSeconds ahead becomes one second after the last event, or
        // now when there are none.
        if (end.timeIntervalSince(now) > kDistantFutureSeconds) {
            devlog("We supplied distant future. Let's change end date");
            const auto last = PracticeEvent::getLastPracticeEventBeforeDate(Date::distantFuture(), context);
            end = last && last->timeStamp() ? last->timeStamp()->addingTimeInterval(1) : now;
            devlog("New end date = %s", tickora::dateText(end).c_str());
        }
        const std::int64_t firstYear = PracticeLogArchiver::yearForDateWithDate(start);
        const std::int64_t lastYear = PracticeLogArchiver::yearForDateWithDate(end);
        // The loop below is inclusive, so a first year Y and last year Y+2 log 2 but make three
        // passes; an end before the start makes none.
        if (lastYear < firstYear)
            devlog("The end date lies before the start date: no practice events");
        else
            devlog("Need to back up %lld years of practice events",
                   static_cast<long long>(lastYear - firstYear));
        for (std::int64_t year = firstYear; year <= lastYear; ++year) {
            // Each year is the half-open range from its start to the next year's start, so an
            // event at the first instant of a year falls in that year only.
            const auto [from, to] = yearBounds(year);
            devlog("start: %s, end: %s", tickora::dateText(from).c_str(), tickora::dateText(to).c_str());
            const Predicate inYear = Predicate::greaterOrEqual("timeStamp", Value(from)) &&
                                     Predicate::less("timeStamp", Value(to));
            std::optional<Data> data;
            std::int64_t count = 0;
            {
                // The events live in this inner block so they are released before context.reset
                // empties the context.
                const auto events =
                    PracticeEvent::getPracticeEventsInManagedObjectContext(&context, inYear, true, 0);
                if (events && !events->empty()) {
                    count = static_cast<std::int64_t>(events->size());
                    data = PracticeEvent::zipPracticeEvents(*events);
                }
            }
            context.reset();
            // A year with no events writes no file and adds no message line.
            if (!data) continue;
            // The name joins kPracticeLogName, the year, a closing parenthesis with a divider, and
            // the export's stamp.
            const std::string name = kPracticeLogName + std::to_string(year) + ")_" + stamp;
            if (!writeArchive(result, std::move(*data), name)) return failed(result);
            result.practiceEventCount += count;
            result.message += "* " + std::to_string(count) + " Practice Events\n";
            // The practice backup date is stamped for every year written, also in a plain export,
            // and a later failure does not undo it.
            UserDefaultsDates::setNowForKey(kDefault_LastBackupPractice);
        }
    }

    // Two or more single-kind files are combined into one; a lone file is handed back as it is.
    if (result.files.size() >= 2) {
        devlog("multiple items in single file");
        const std::string mixType = rawValue(TKImportExportDataType::mixOfTypes);
        // The name joins the mixed prefix, the stamp, a key built from the three counts and the
        // device identifier with _div_() between them, then ".zef"; streamArchive cleans it before
        // use.
        const std::string name = kMixedNameStart + _div_() + stamp + _div_() +
                                 fileNameKeyStringForPresetCount(result.presetCount, result.playlistCount,
                                                                 result.practiceEventCount) +
                                 _div_() + deviceIdentifierString() + _div_() + ".zef";
        // The parts are taken before streamArchive appends the mixed file, so the mix holds only
        // the single-kind files.
        const auto parts = result.files;
        if (!streamArchive(result, name, [&](const fs::path& file) {
                KeyedArchiveFileWriter mix(file);
                std::vector<KeyedArchiveFileWriter::Uid> items;
                // The mixed archive is a keyed dictionary: the mixed type maps to an array of the
                // parts' contents, and kArchiveTypeKey maps to the same type string.
                for (const fs::path& part : parts) items.push_back(mix.encodeFileContents(part));
                std::vector<std::pair<std::string_view, KeyedArchiveFileWriter::Uid>> entries{
                    {mixType, mix.encodeArray(items)}, {kArchiveTypeKey, mix.encode(Value(mixType))}};
                return mix.finish(mix.encodeDictionary(entries));
            }))
            return failed(result);
        // The single-kind files stay behind in the export's folder.
        result.files = {result.files.back()};
    }
    result.message += kInstallationText;
    devlog("Message %s", result.message.c_str());
    return result;
}

// ------------------------------------------------------------------ full backup

void ZEFExporter::createBackupAndSaveToFolderWithDestinationFolderURL(const fs::path& folder,
                                                                      BackupCompletion completion) {
    const auto finish = [completion](const Status& status) {
        // Every failure, whichever step it came from, is logged here once before the completion
        // runs.
        if (!status) devlog("Backup failed: %s", status.error().localizedDescription.c_str());
        if (completion) completion(status);
    };
    // The store is saved first so the backup includes edits not yet saved.
    CoreDataManager::sharedManager().saveContext([folder, finish](const Status& saved) {
        // A failed save is logged by the store; the backup then holds what was saved before.
        if (!saved) devlog("The backup holds the library as last saved");
        // The cleanup's bool result is ignored; the backup goes ahead either way.
        CoreDataCleanUp::deleteDeadSetlistSongsAndEmptySetlistsWithCompletionHandler([folder, finish](bool) {
            DispatchQueue::main().async([folder, finish] {
                // A full backup asks for all three kinds over the whole time range; exportLibrary
                // narrows that range to the practice events actually present.
                zipWithPersistentContainerWithPracticeEvents(
                    true, true, true, Date::distantPast(), Date::distantFuture(), true,
                    [folder, finish](const ZEFExport& result) {
                        if (result.error) {
                            std::error_code ignored;
                            // The export folder is removed on failure; it is empty when
                            // makeExportFolder itself failed.
                            if (!result.folder.empty()) fs::remove_all(result.folder, ignored);
                            finish(*result.error);
                            return;
                        }
                        // Copying runs on a global queue, and finish is posted back to the main
                        // queue afterwards.
                        DispatchQueue::global().async([folder, finish, result] {
                            Status status;
                            // An export that wrote no file counts as a failure, so the page shows
                            // an alert and the last-backup date is not stamped.
                            if (result.files.empty())
                                status =
                                    exportError(kNothingToBackUp, "The library holds nothing to back up.");
                            for (const fs::path& file : result.files) {
                                auto copied = FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(
                                    file, folder, file.filename().string());
                                if (copied) continue;
                                devlog("unexpected error: %s", copied.error().localizedDescription.c_str());
                                // Copying goes on after a failure, but only the first failure
                                // becomes the reported status; later ones are only logged.
                                if (status)
                                    status = exportError(
                                        kCopyFailed, "The backup could not be saved to \"" + folder.string() +
                                                         "\": " + copied.error().localizedDescription);
                            }
                            std::error_code ignored;
                            // The temporary folder is removed after copying, whatever the outcome.
                            fs::remove_all(result.folder, ignored);
                            DispatchQueue::main().async([finish, status] { finish(status); });
                        });
                    });
            });
        });
    });
}

// ------------------------------------------------------------------ files

Result<fs::path> ZEFExporter::convert(const Data& data, const std::string& name, const fs::path& folder) {
    const std::string fileName = BackupFileName::cleanedFileName(name);
    const fs::path file = Paths::safeChild(folder, fileName);
    if (file.empty()) {
        devlog("Problem writing to path %s", (folder / fileName).string().c_str());
        return exportError(kWriteFailed, "\"" + fileName + "\" is not a file name.");
    }
    // Mode 0600 gives the written file owner read and write access only.
    const Status status = AtomicFile::write(file, data, 0600);
    if (!status) {
        devlog("Problem writing to path %s", file.string().c_str());
        return status.error();
    }
    return file;
}

Result<fs::path> ZEFExporter::convert(const Data& data, const std::string& name) {
    return convert(data, name, Paths::temporary());
}

Result<fs::path> ZEFExporter::makeExportFolder() {
    // mkdtemp replaces the six X characters in place and creates the folder with owner-only
    // access, so pattern then holds the folder's final path.
    std::string pattern = (Paths::temporary() / "export-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return exportError(kNoTemporaryFolder, "No temporary folder could be made for the backup files.");
    return fs::path(pattern);
}

std::pair<Date, Date> ZEFExporter::yearBounds(std::int64_t year) {
    const auto startOf = [](std::int64_t y) {
        return CalendarMath::startOfDay(PracticeLogArchiver::dateAtStartOfYearWithYear(y));
    };
    // The range ends at the start of the next year.
    return {startOf(year), startOf(year + 1)};
}

std::string ZEFExporter::deviceIdentifierString() {
    std::function<std::string()> provider;
    {
        std::lock_guard lock(gDeviceMutex);
        provider = gDeviceProvider;
    }
    // With no provider set the identifier is an empty string.
    return provider ? provider() : std::string();
}

void ZEFExporter::setDeviceIdentifierProvider(std::function<std::string()> provider) {
    std::lock_guard lock(gDeviceMutex);
    gDeviceProvider = std::move(provider);
}

// ------------------------------------------------------------------ names

std::string ZEFExporter::_div_() {
    // These name helpers pass through to BackupFileName; the date ones read CurrentDate::now() at
    // the moment of the call.
    return BackupFileName::_div_();
}
std::string ZEFExporter::stringForDate() {
    return BackupFileName::stringForDate(CurrentDate::now());
}
std::string ZEFExporter::displayStringForDate() {
    return BackupFileName::displayStringForDate(CurrentDate::now());
}
std::string ZEFExporter::fileNameKeyStringForPresetCount(std::int64_t presets, std::int64_t playlists,
                                                         std::int64_t practiceEvents) {
    return BackupFileName::fileNameKeyStringForPresetCount(presets, playlists, practiceEvents);
}
std::optional<Date> ZEFExporter::dateFromFileName(const std::string& name) {
    return BackupFileName::dateFromFileName(name);
}
std::optional<std::string> ZEFExporter::systemDateStringFromFileName(const std::string& name) {
    return BackupFileName::systemDateStringFromFileName(name);
}
std::string ZEFExporter::descriptionOfBackupFromFileNameWithFileName(const std::string& name) {
    return BackupFileName::descriptionOfBackupFromFileNameWithFileName(name);
}
std::optional<std::string> ZEFExporter::getBackupDeviceFromFileName(const std::string& name) {
    return BackupFileName::getBackupDeviceFromFileName(name);
}

}  // namespace tickora
