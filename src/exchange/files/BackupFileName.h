// The names of backup files: written as a time stamp, a contents tag and the
// device, and read back for the backup lists (date, contents, device). The
// exporter forwards its name operations here, so that the backup stores and the
// importer read names without the exporter.
//
// "{backup}Tickora-_2025_03_03_14_05_09-_PR-120_PL-8_PRA-950-_Studio Desk-9F3C-_.zef"
//   stamp "yyyy_MM_dd_HH_mm_ss", divider "-_", contents tag, device part.
//
// Stamps are written and read with the en_US_POSIX locale (Gregorian, Western
// digits) in the current time zone, so a device set to another calendar or
// numbering writes names it can read back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Date.h"

namespace tickora {

class BackupFileName {
  public:
    static constexpr const char* kStampPattern = "yyyy_MM_dd_HH_mm_ss";
    static constexpr const char* kUnknownContents = "Unknown contents";

    static std::string _div_() { return "-_"; }

    // The moment as a stamp; the current moment by default.
    static std::string stringForDate(Date date = Date::now());
    // "E d MMM YYYY" in the device's locale, for texts people read.
    static std::string displayStringForDate(Date date = Date::now());
    // "PR-120_PL-8_PRA-950"
    static std::string fileNameKeyStringForPresetCount(std::int64_t presets, std::int64_t playlists,
                                                       std::int64_t practiceEvents);

    // The first stamp in the name, parsed in the current time zone.
    static std::optional<Date> dateFromFileName(const std::string& name);
    static std::optional<std::string> systemDateStringFromFileName(const std::string& name);
    // "120 Presets, 8 Playlists, 950 Practice Events", or "Unknown contents".
    static std::string descriptionOfBackupFromFileNameWithFileName(const std::string& name);
    // The text between the third and fourth divider, when the name has more than four parts.
    static std::optional<std::string> getBackupDeviceFromFileName(const std::string& name);

    // A name as a file name: every ".zef", then every "." and "/" removed, ".zef" appended.
    static std::string cleanedFileName(const std::string& name);
};

}  // namespace tickora
