// The diagnostics and repair page without widgets: device facts, the long-sounds
// switch, three repairs of the store with a busy message while they run, reports
// that replace the text of the debug console, copying to the pasteboard, and
// clearing the diagnostics log after a confirmation. The page owns none of the
// data it shows; repairs finish on the main queue whatever queue their
// completion arrives on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "ui/helpers/AlertItem.h"

namespace tickora {

namespace diagnostics {
inline constexpr const char* kTitle = "Diagnostics";
inline constexpr const char* kDeviceSection = "Device Information";
inline constexpr const char* kRepairSection = "If Tickora is crashing, try the following:";
inline constexpr const char* kArchiveSection = "Multiple Archive Presets Found";
inline constexpr const char* kArchiveFooter =
    "A bug in an earlier release means that you may have multiple Archive Presets. This results in incorrect "
    "practice log data. Merging them will remove the duplicates.";
inline constexpr const char* kReportsSection = "Reports (scroll to bottom after tapping)";
inline constexpr const char* kLongSoundsTitle = "Disable loading of long sounds";
inline constexpr const char* kLongSoundsSubtitle = "reduces memory usage. Requires app restart.";
inline constexpr const char* kFixRegistry = "Fix Registry";
inline constexpr const char* kFixPracticeEvents = "Fix Practice Events";
inline constexpr const char* kMergeArchivePresets = "Merge Duplicate Archive Presets";
inline constexpr const char* kListFonts = "List Installed Fonts";
inline constexpr const char* kFilesReport = "Attached Files Report";
inline constexpr const char* kDeepLinks = "View Deeplinks";
inline constexpr const char* kMidiNumbers = "MIDI numbers for Ports";
inline constexpr const char* kSystemLog = "View System Log";
inline constexpr const char* kClearSystemLog = "Clear System Log";
inline constexpr const char* kConsoleLabel = "Debug Console:";
inline constexpr const char* kCopyToClipboard = "Copy to Clipboard";
inline constexpr const char* kFixingRegistry = "Fixing Registry";
inline constexpr const char* kFixingPracticeEvents = "Fixing Practice Events";
inline constexpr const char* kMergingArchivePresets = "Merging Archive Presets";
inline constexpr const char* kRegistryRepaired = "Registry Repaired";
inline constexpr const char* kPracticeEventsFixed = "Check the Practice Log to see if the issue is fixed.";
inline constexpr const char* kNoDuplicatesFound = "No duplicates found";
inline constexpr const char* kCopiedTitle = "Copied";
inline constexpr const char* kCopiedMessage = "Successfully copied to the clipboard";
inline constexpr const char* kDoneTitle = "Done";
inline constexpr const char* kConfirmTitle = "Confirm";
inline constexpr const char* kConfirmMessage = "Are you sure you want to clear the system log?";
inline constexpr const char* kClear = "Clear";
inline constexpr const char* kSongLookupCountKey = "songStatsDetailsFetched";
}  // namespace diagnostics

class DiagnosticsModel : public ObservableObject {
  public:
    // `deviceInfo`: the hardware model string, fixed at creation like the rest.
    explicit DiagnosticsModel(std::string deviceInfo);

    Published<bool> showDeleteConfirmationAlert{this, false};
    Published<std::string> logText{this, std::string()};
    Published<std::optional<std::string>> processingMessage{this, std::nullopt};
    Published<std::optional<AlertItem>> alert{this, std::nullopt};

    const std::string& deviceInfo() const { return deviceInfo_; }
    // "Audio o/p: " and the output port's kind, or "Unknown".
    const std::string& speakerInfo() const { return speakerInfo_; }
    std::string deviceTokenText() const;
    std::string songLookupCountText() const;

    bool disableLoadingLongSounds() const;
    void setDisableLoadingLongSounds(bool on);

    // The merge section shows only while duplicates exist (asked on every build).
    bool showsArchivePresetsSection() const;

    void copyDeviceToken();
    void copyLogText();
    void fixRegistry();
    void fixPracticeEvents();
    void mergeDuplicateArchivePresets();

    void listInstalledFonts();
    void attachedFilesReport();
    void viewDeeplinks();
    void midiNumbersForPorts();
    void viewSystemLog();
    // Asks first; only "Clear" empties the log and the console.
    void clearSystemLog();
    void confirmClearSystemLog();
    void cancelClearSystemLog();

    // "Midi ports: [60, 62]".
    static std::string midiPortsText(const std::vector<std::int64_t>& numbers);

  private:
    void copy(const std::string& text);
    std::function<void()> finishLater(std::string result);
    void finish(const std::string& result);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::string deviceInfo_;
    std::string speakerInfo_;
};

}  // namespace tickora
