// One backup file as the backup lists show it: where it is, the moment, contents
// and device read from its name, its size, and how much of it is on this
// machine (a cloud-drive file may still be on its way). Also the texts a row
// and the page derive from it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"

namespace tickora {

struct BackupFileInfo {
    static constexpr const char* kThisDevice = "This Device";
    static constexpr const char* kUnknownDevice = "Unknown Device";
    static constexpr const char* kCreatedOn = "\nCreated on: ";
    // Before 16 December 2015, 12:39:57 UTC no backup was ever written: a date
    // earlier than that means the name carried none.
    static constexpr double kEarliestValidDateSince1970 = 1'450'269'597;

    std::filesystem::path url;
    Date date = Date::distantPast();
    double percentDownloaded = 100;
    std::string contentsDescription;
    std::string deviceID;
    std::string backupSize;

    // The record of a file found under `url`, read from its name.
    static BackupFileInfo fromFileName(const std::filesystem::path& url, double percentDownloaded,
                                       std::string backupSize);

    bool hasValidDate() const { return date >= Date::fromTimeIntervalSince1970(kEarliestValidDateSince1970); }
    bool isDownloaded() const { return percentDownloaded >= 100; }
    // "This Device" for this machine's own identifier, else the name before the
    // first "-", else "Unknown Device".
    std::string deviceDisplayName(const std::string& thisDevice) const;
    // The contents, "\nCreated on: " and the device label.
    std::string backupDescription(const std::string& thisDevice) const;

    friend bool operator==(const BackupFileInfo& a, const BackupFileInfo& b) = default;
};

// Newest first; files without a stamp (the distant past) last.
void sortNewestFirst(std::vector<BackupFileInfo>& files);

}  // namespace tickora

template <>
struct std::hash<tickora::BackupFileInfo> {
    std::size_t operator()(const tickora::BackupFileInfo& info) const noexcept;
};
