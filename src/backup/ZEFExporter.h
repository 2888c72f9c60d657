// Writing the library into library files: the presets, the playlists and each
// calendar year of practice events become one archive apiece (the store's own
// writers make them), two or more of them are packed into one mixed archive
// named with the counts and this device, and a full backup copies the result
// into a backup folder.
//
// Every export gets a private folder of its own under the temporary folder, so
// two exports in the same second never write over each other's files, and a
// full backup removes its folder when it is done. A file that cannot be written
// ends the export as a failure: the caller is told which file, and nothing is
// handed on half made.
//
// Years are half-open: [1 January 00:00:00, next 1 January 00:00:00) in the
// current calendar and time zone, so an event in the last seconds of a year or
// the first second of the next lands in exactly one yearly file.
//
// The names of backup files are BackupFileName's; the operations on names are
// forwarded here for the callers that know the exporter only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Date.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

class ManagedObjectContext;

inline constexpr const char* kDefault_LastBackupPractice = "kDefault_LastBackupPractice";
inline constexpr const char* kZEFExporterErrorDomain = "ZEFExporterError";

// What one export wrote.
struct ZEFExport {
    // The archives to hand on, in the order written: the mix alone when there
    // are two or more kinds, else the one archive; empty on failure.
    std::vector<std::filesystem::path> files;
    // "This message contains:\n\n* 120 Presets\n..." and the installation text.
    std::string message;
    std::int64_t presetCount = 0;
    std::int64_t playlistCount = 0;
    std::int64_t practiceEventCount = 0;
    // Set when the export stopped; `files` is then empty.
    std::optional<Error> error;
    // The export's own folder; the caller removes it when the files are used.
    std::filesystem::path folder;
};

class ZEFExporter {
  public:
    enum ErrorCode {
        kNoStore = 1,            // the library is not open
        kNoTemporaryFolder = 2,  // the export's private folder could not be made
        kWriteFailed = 3,        // an archive could not be written
        kArchiveFailed = 4,      // the mixed archive could not be made
        kNothingToBackUp = 5,    // the library gave no archive at all
        kCopyFailed = 6,         // a backup file could not be copied into the folder
    };

    static constexpr const char* kMessageStart = "This message contains:\n\n";
    static constexpr const char* kInstallationText =
        "INSTALLATION\n------------------\n"
        "To install the Presets/Playlists/Practice Events on another computer, or update those on this "
        "computer, open the file with Tickora (double-click it in the file manager).\n\n"
        "Thanks for using Tickora.";
    static constexpr const char* kPresetsName = "{backup}Tickora_Presets_";
    static constexpr const char* kPlaylistsName = "{backup}Tickora_Playlists_";
    static constexpr const char* kPracticeLogName = "{backup}Tickora_PracticeLog_(Year_";
    static constexpr const char* kMixedNameStart = "{backup}Tickora";
    // 100 years of 365 days: an end further than this from now means "to the last event".
    static constexpr double kDistantFutureSeconds = 3'153'600'000.0;
    // The attachment choice of the archive writers: the device's and the cloud drive's folders.
    static constexpr std::int64_t kAllAttachmentFolders = 2;

    using ExportCompletion = std::function<void(const ZEFExport& result)>;
    using BackupCompletion = std::function<void(const Status& result)>;

    // Exports the chosen kinds, attachments included, on a background context
    // of the shared store; the completion runs on the main queue.
    static void zipWithPersistentContainerWithPracticeEvents(bool practiceEvents, bool presets,
                                                             bool playlists, Date fromDate, Date toDate,
                                                             ExportCompletion completion);
    static void zipWithPersistentContainerWithPracticeEvents(bool practiceEvents, bool presets,
                                                             bool playlists, Date fromDate, Date toDate,
                                                             bool includeFileAttachments,
                                                             ExportCompletion completion);

    // Saves the view context, repairs dead playlist items, exports everything
    // and copies the files into `folder` on a worker, each under a temporary
    // name then renamed. The completion (main queue) succeeds only when every
    // file was written and copied; otherwise it names the failure.
    static void createBackupAndSaveToFolderWithDestinationFolderURL(const std::filesystem::path& folder,
                                                                    BackupCompletion completion);

    // The export itself, on a context of the caller's (its queue's thread):
    // what the background task runs. `folder` must exist.
    struct Request {
        bool practiceEvents = true;
        bool presets = true;
        bool playlists = true;
        Date fromDate = Date::distantPast();
        Date toDate = Date::distantFuture();
        bool includeFileAttachments = true;
    };
    static ZEFExport exportLibrary(ManagedObjectContext& context, const Request& request,
                                   const std::filesystem::path& folder);

    // Writes `data` under the cleaned `name` in `folder`, replacing a file of
    // that name, atomically; the shared temporary folder by default.
    static Result<std::filesystem::path> convert(const Data& data, const std::string& name,
                                                 const std::filesystem::path& folder);
    static Result<std::filesystem::path> convert(const Data& data, const std::string& name);
    // A new private folder (0700) under the temporary folder.
    static Result<std::filesystem::path> makeExportFolder();

    // [1 January 00:00:00 of the year, 1 January 00:00:00 of the next).
    static std::pair<Date, Date> yearBounds(std::int64_t year);

    // This device as backup names carry it ("<name>-<four characters>"). The
    // shell installs the answer (it knows the machine); empty until then.
    static std::string deviceIdentifierString();
    static void setDeviceIdentifierProvider(std::function<std::string()> provider);

    // ------------------------------------------------------------ names
    static std::string _div_();
    static std::string stringForDate();
    static std::string displayStringForDate();
    static std::string fileNameKeyStringForPresetCount(std::int64_t presets, std::int64_t playlists,
                                                       std::int64_t practiceEvents);
    static std::optional<Date> dateFromFileName(const std::string& name);
    static std::optional<std::string> systemDateStringFromFileName(const std::string& name);
    static std::string descriptionOfBackupFromFileNameWithFileName(const std::string& name);
    static std::optional<std::string> getBackupDeviceFromFileName(const std::string& name);
};

}  // namespace tickora
