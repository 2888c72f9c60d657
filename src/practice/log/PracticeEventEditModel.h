// The practice-event editor's rules without its widgets: a new event is logged
// at once (one minute ending now, at the preset's tempo, or at the playlist
// item's own tempo for an item's copy), typed tempi are read as plain numbers
// held to 0 through 2000, and Done writes the start, end and length. The page
// only changes the event in memory; saving, closing and refreshing the log are
// the delegate's work. Cancel leaves the event as it was opened: a new one is
// deleted again, and a tempo already applied goes back to the one read at opening.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Date.h"

namespace tickora {

class PracticeEvent;
class Preset;

class PracticeEventEditTableViewControllerDelegate {
  public:
    virtual ~PracticeEventEditTableViewControllerDelegate() = default;
    virtual void PracticeEventEditTableViewControllerDidFinish() = 0;
    virtual void PracticeEventEditTableViewControllerDidCancel() = 0;
    // The user confirmed the deletion; the delegate deletes the event.
    virtual void PracticeEventEditTableViewControllerDidFinishDeletingEvent(
        const std::shared_ptr<PracticeEvent>& event) = 0;
};

class PracticeEventEditModel {
  public:
    static constexpr std::int64_t kMaximumTempo = 2000;
    static constexpr std::int64_t kNewEventSeconds = 60;
    static constexpr const char* kTitleAdd = "Add Practice Event";
    static constexpr const char* kTitleEdit = "Edit Practice Event";
    static constexpr const char* kDeleteTitle = "Delete Event?";
    static constexpr const char* kDeleteMessage = "Are you sure you want to delete this Practice Event?";

    std::weak_ptr<PracticeEventEditTableViewControllerDelegate> delegate;

    // An event to edit, or (none) a new one for the preset; false when there is
    // neither, and the delegate has heard Cancel.
    bool configureWithPracticeEvent(std::shared_ptr<PracticeEvent> event, std::shared_ptr<Preset> preset);

    const std::shared_ptr<PracticeEvent>& localPracticeEvent() const { return event_; }
    bool isNew() const { return isNew_; }
    std::string title() const { return isNew_ ? kTitleAdd : kTitleEdit; }
    // "preset / playlist", or the preset alone.
    std::string practiceEventName() const;
    Date startDate() const;
    std::int64_t seconds() const;
    std::string tempoText() const;

    // The tempo field's "Apply": the text as a number held to 0…2000, stored on
    // the event; returns the text to show.
    std::string applyTempoText(const std::string& text);
    static std::int64_t tempoFromText(const std::string& text);

    // Done: the start (when the picker was moved), the end and the length.
    void done(std::optional<Date> movedStartDate, Date pickerDate, std::int64_t pickerSeconds);
    void cancel();
    void deleteEvent();

  private:
    std::shared_ptr<PracticeEvent> event_;
    bool isNew_ = false;
    std::int64_t tempoAtOpening_ = 0;
};

}  // namespace tickora
