/*
 * Backs the diagnostics page. It builds texts from device and usage details, runs repairs that
 * show a processing message and end in a done alert, and produces reports that replace logText.
 * Repairs report through finishLater, which hops to the main queue and checks that the page still
 * lives before clearing the message and raising the alert. Optional actions come from
 * DiagnosticsServices; an empty one makes its action fall back or give an empty, "no duplicates"
 * or false result.
 */
#include "settings/diagnostics/DiagnosticsModel.h"

#include "app/shell/AppDetails.h"
#include "app/shell/DeepLinks.h"
#include "app/shell/LogFile.h"
#include "app/shell/UserActionCounter.h"
#include "main/state/TimingAndRepeats.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"
#include "settings/diagnostics/DiagnosticsServices.h"
#include "platform/Pasteboard.h"
#include "store/CoreDataCleanUp.h"

namespace tickora {

using namespace diagnostics;

DiagnosticsModel::DiagnosticsModel(std::string deviceInfo) : deviceInfo_(std::move(deviceInfo)) {
    // Read once at construction; any value that is not a string shows as "Unknown".
    const Value port = UserDefaults::standardUserDefaults().objectForKey(kNameOfPortForOutputDevice);
    speakerInfo_ = std::string("Audio o/p: ") + (port.isString() ? *port.asString() : std::string("Unknown"));
}

std::string DiagnosticsModel::deviceTokenText() const {
    return "Device Token: " + AppDetails::deviceToken();
}

std::string DiagnosticsModel::songLookupCountText() const {
    return "Song BPM Lookup Count: " +
           std::to_string(UserActionCounter::numberOfTimesAlertShownWithKey(kSongLookupCountKey, false));
}

bool DiagnosticsModel::disableLoadingLongSounds() const {
    return Preferences::shared().disableLoadingLongSoundsIntoMemory.get();
}

void DiagnosticsModel::setDisableLoadingLongSounds(bool on) {
    // The value lives in Preferences rather than in a published member, so the change is announced
    // by hand before the write.
    objectWillChange().send();
    Preferences::shared().disableLoadingLongSoundsIntoMemory.set(on);
}

bool DiagnosticsModel::showsArchivePresetsSection() const {
    const auto& count = DiagnosticsServices::installed().nonSystemArchivePresetCount;
    // An empty counter or a count of zero hides the section.
    return count && count() > 0;
}

void DiagnosticsModel::copy(const std::string& text) {
    Pasteboard::generalPasteboard().setString(text);
    // Every copy ends with the same alert, whatever text was copied.
    alert = AlertItem::make(kCopiedTitle, kCopiedMessage, "OK");
}

void DiagnosticsModel::copyDeviceToken() {
    copy(AppDetails::deviceToken());
}
void DiagnosticsModel::copyLogText() {
    copy(logText.get());
}

// Repairs may end on a store queue, and after the page has closed: the page's
// state changes on the main queue, and only while the page lives.
std::function<void()> DiagnosticsModel::finishLater(std::string result) {
    // The page is reached through `this` only after the weak pointer locks on the main queue. The
    // returned function itself may be called on any queue.
    return [alive = std::weak_ptr<bool>(alive_), this, result = std::move(result)] {
        DispatchQueue::main().async([alive, this, result] {
            if (alive.lock()) finish(result);
        });
    };
}

void DiagnosticsModel::finish(const std::string& result) {
    processingMessage = std::nullopt;
    alert = AlertItem::make(kDoneTitle, result, "OK");
}

void DiagnosticsModel::fixRegistry() {
    processingMessage = std::string(kFixingRegistry);
    CoreDataCleanUp::fixRegistryWithCompletionHandler(
        [done = finishLater(kRegistryRepaired)](bool) { done(); });
}

void DiagnosticsModel::fixPracticeEvents() {
    processingMessage = std::string(kFixingPracticeEvents);
    auto done = finishLater(kPracticeEventsFixed);
    // An installed reset takes precedence; the store clean-up runs only when none is installed.
    if (const auto& reset = DiagnosticsServices::installed().resetPracticeEventSectionTitles) {
        reset(done);
        return;
    }
    CoreDataCleanUp::recalculatePracticeEventDateSectionTitlesWithCompletionHandler([done](bool) { done(); });
}

void DiagnosticsModel::mergeDuplicateArchivePresets() {
    processingMessage = std::string(kMergingArchivePresets);
    const DiagnosticsServices& services = DiagnosticsServices::installed();
    // Without a section to show or a merge service, the page still finishes through the main queue
    // with the no-duplicates result.
    if (!showsArchivePresetsSection() || !services.mergeDuplicateArchivePresets) {
        finishLater(kNoDuplicatesFound)();
        return;
    }
    // The merge runs on the calling queue. Its report is written to the log file and also becomes
    // the done alert's message.
    const std::string report = services.mergeDuplicateArchivePresets();
    LogFile::write(report);
    finishLater(report)();
}

void DiagnosticsModel::listInstalledFonts() {
    // Each report replaces logText wholly rather than adding to it.
    logText = CoreDataCleanUp::listFonts();
}

void DiagnosticsModel::attachedFilesReport() {
    const auto& report = DiagnosticsServices::installed().fileReport;
    // An empty service clears the log text.
    logText = report ? report() : std::string();
}

void DiagnosticsModel::viewDeeplinks() {
    logText = deeplinks::allDeepLinksText();
}

std::string DiagnosticsModel::midiPortsText(const std::vector<std::int64_t>& numbers) {
    // Example: {60, 62} gives "Midi ports: [60, 62]", and an empty list gives "Midi ports: []".
    std::string text = "Midi ports: [";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(numbers[i]);
    }
    return text + "]";
}

void DiagnosticsModel::midiNumbersForPorts() {
    const auto& numbers = DiagnosticsServices::installed().midiControlPedalNoteNumbers;
    logText = midiPortsText(numbers ? numbers() : std::vector<std::int64_t>{});
}

void DiagnosticsModel::viewSystemLog() {
    logText = LogFile::processedLogEntries();
}

void DiagnosticsModel::clearSystemLog() {
    // Only raises the confirmation; nothing is deleted until confirmClearSystemLog runs.
    showDeleteConfirmationAlert = true;
}

void DiagnosticsModel::confirmClearSystemLog() {
    showDeleteConfirmationAlert = false;
    // The file is cleared and the shown text emptied together, so the page never shows entries
    // that are gone.
    LogFile::clearContents();
    logText = std::string();
}

void DiagnosticsModel::cancelClearSystemLog() {
    showDeleteConfirmationAlert = false;
}

}  // namespace tickora
