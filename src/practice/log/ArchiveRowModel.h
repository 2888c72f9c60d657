// The archive row of the practice log's statistics page without widgets: which
// year is offered for archiving (the year of the oldest event that is neither a
// journal entry nor an archive event), the confirmation with its help, backup
// and archive choices, the backup of that year, showing the archived events,
// and removing ordinary events on days that already carry an archive event.
// The collapsing itself is PracticeLogArchiver's work; the backup file is the
// backup subsystem's, reached through PracticeLogServices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Date.h"
#include "practice/goals/archive/PracticeLogArchiver.h"

namespace tickora {

class DatabaseManager;
class PracticeLogHost;

// What the row asks of the page that shows it; the page answers every call.
class ArchiveRowPort {
  public:
    struct Choice {
        std::string title;
        enum class Style { Default, Cancel, Destructive } style = Style::Default;
        std::function<void()> action;
    };
    virtual ~ArchiveRowPort() = default;
    virtual void showAlert(const std::string& title, const std::string& description) = 0;
    // An alert whose buttons are the choices, in order.
    virtual void showChoices(const std::string& title, const std::string& message,
                             std::vector<Choice> choices) = 0;
    virtual void showProgress(const std::string& title) = 0;
    virtual void hideProgress() = 0;
    // Offers a finished backup file with its title.
    virtual void shareFile(const std::filesystem::path& file, const std::string& title) = 0;
    virtual void openHelpPage(const std::string& key) = 0;
    // The archiver's question about duplicate archive presets.
    virtual ArchiveAlertPresenter alertPresenter() = 0;
};

class ArchiveRowModel {
  public:
    static constexpr const char* kHelpArchiveEvents = "URL_HelpArchiveEvents";
    static constexpr const char* kNothingToArchive = "Nothing to Archive";
    static constexpr const char* kArchiveMessage =
        "Archiving replaces each days individual events with a single event attached to the Archive Preset. "
        "Your "
        "total time and streak data will be retained, but you'll lose details such as time spent per preset, "
        "per "
        "bpm, etc.\nOnly recommended if a large number of Practice Events are slowing down performance.";
    static constexpr const char* kReadThisFirst = "Read This First";
    static constexpr const char* kArchiveComplete = "Archive Complete";
    static constexpr const char* kNothingToShow = "Nothing to show";
    static constexpr const char* kNothingArchived = "You haven't archived any events";
    static constexpr const char* kArchivedEventsFilterText = "Filter:\nArchived Events";
    static constexpr const char* kCleanUpTitle = "Delete Practice Events On Archived Days";
    static constexpr const char* kCleanUpMessage =
        "This will delete practice events on days that an Archive event exists. This can happen if you've "
        "imported "
        "from an old backup after Archiving.";
    static constexpr const char* kCleaningUp = "Cleaning Up...";
    static constexpr const char* kFinished = "Finished";
    static constexpr const char* kNoEventsToCleanUp = "No events to clean up";

    ArchiveRowModel(DatabaseManager& engine, PracticeLogHost* host) : engine_(engine), host_(host) {}
    void setPort(ArchiveRowPort* port) { port_ = port; }

    // The row's three buttons.
    void archiveEventsTouched();
    void filterOnArchiveTouched();
    void deleteArchivedEventsTouched();

    // The year on offer, if any event can be archived.
    std::optional<std::int64_t> yearToArchive() const;
    void archiveEvents();
    void archivePracticeEventsForYear(std::int64_t year);
    void backupPracticeEventsForYear(std::int64_t year);
    void filterOnArchive();
    void deleteEventsOnArchivedDays();
    // 1 January 00:00 to the end of 31 December, local time.
    static std::pair<Date, Date> backupRangeForYear(std::int64_t year);

  private:
    DatabaseManager& engine_;
    PracticeLogHost* host_;
    ArchiveRowPort* port_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tickora
