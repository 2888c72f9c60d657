/*
 * Applies the practice-event editor's rules to one PracticeEvent. Configuring either adopts an
 * existing event or logs a new one-minute event for a preset, and the tempo field is parsed and
 * stored on the event as soon as it is applied. Done writes the times, and cancel undoes what
 * opening or Apply changed. done, cancel and deleteEvent each end by notifying the weak delegate,
 * when it still exists.
 */
#include "practice/log/PracticeEventEditModel.h"

#include <algorithm>
#include <cctype>

#include "platform/objectstore/ManagedObjectContext.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

// A given event wins over the preset. For a preset that is a playlist item, the item's override
// tempo replaces the preset's, and the playlist's name is recorded when the item has a playlist.
bool PracticeEventEditModel::configureWithPracticeEvent(std::shared_ptr<PracticeEvent> event,
                                                        std::shared_ptr<Preset> preset) {
    if (event) {
        event_ = std::move(event);
        isNew_ = false;
    } else if (preset) {
        isNew_ = true;
        std::int64_t tempo = preset->tempoValue();
        std::string playlistName;
        if (const auto item = preset->songInSetlists()) {
            if (const auto playlist = item->setlist()) playlistName = playlist->name();
            tempo = item->overrideTempoValue();
        }
        // Logged (and added to the preset's total) at once, ending now.
        event_ = PracticeEvent::savePracticeEventWithPreset(*preset, playlistName, tempo, kNewEventSeconds,
                                                            CurrentDate::now());
    }
    // Fails when neither argument was given or no event could be saved; cancel then finds no event
    // and only notifies the delegate.
    if (!event_) {
        cancel();
        return false;
    }
    // Recorded so that cancel can undo a tempo already stored by applyTempoText.
    tempoAtOpening_ = event_->bpmValue();
    return true;
}

// "Scales / Warmups" with a playlist, or just "Scales" when the playlist name is empty.
std::string PracticeEventEditModel::practiceEventName() const {
    if (!event_) return {};
    const std::string playlist = event_->setlistName();
    return event_->presetName() + (playlist.empty() ? std::string() : " / " + playlist);
}

// Falls back to the current time when there is no event or it has no time stamp.
Date PracticeEventEditModel::startDate() const {
    return event_ ? event_->timeStamp().value_or(CurrentDate::now()) : CurrentDate::now();
}

std::int64_t PracticeEventEditModel::seconds() const {
    return event_ ? event_->secondsValue() : 0;
}

std::string PracticeEventEditModel::tempoText() const {
    return std::to_string(event_ ? event_->bpmValue() : 0);
}

// Trims only spaces, accepts one decimal point and ignores the digits after it: "120.7" gives 120,
// " 2500 " gives 2000, and "-5", "1 2", "1.2.3" and "" all give 0.
std::int64_t PracticeEventEditModel::tempoFromText(const std::string& text) {
    // A plain number (no grouping, no sign): anything else reads 0.
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return 0;
    const std::string digits = text.substr(begin, end - begin + 1);
    std::int64_t value = 0;
    bool seenPoint = false;
    for (char c : digits) {
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        if (seenPoint) continue;
        // Capping at 2001 while accumulating keeps a long digit string from overflowing before the
        // final clamp.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), kMaximumTempo + 1);
    }
    return std::clamp<std::int64_t>(value, 0, kMaximumTempo);
}

// The value is stored on the event at once, so cancel has to restore it; the returned normalised
// text means "abc" shows as "0". The 0 to 2000 range fits in int16.
std::string PracticeEventEditModel::applyTempoText(const std::string& text) {
    const std::int64_t tempo = tempoFromText(text);
    if (event_) event_->setBpmValue(static_cast<std::int16_t>(tempo));
    return std::to_string(tempo);
}

// The end is the picker's date plus the length, so a 10:00 picker date and 1800 seconds end at
// 10:30; the start changes only when the picker was moved.
void PracticeEventEditModel::done(std::optional<Date> movedStartDate, Date pickerDate,
                                  std::int64_t pickerSeconds) {
    if (event_) {
        if (movedStartDate) event_->setTimeStamp(*movedStartDate);
        event_->setTimeStampEnd(pickerDate.addingTimeInterval(static_cast<double>(pickerSeconds)));
        event_->setSecondsValue(static_cast<std::int32_t>(pickerSeconds));
    }
    if (auto listener = delegate.lock()) listener->PracticeEventEditTableViewControllerDidFinish();
}

// A new event is removed from its own context; an existing one only gets its opening tempo back,
// since no other field changes before done.
void PracticeEventEditModel::cancel() {
    if (event_) {
        if (isNew_) {
            // The store's deletion hook takes the new event's minute off the preset again.
            if (auto* context = event_->managedObjectContext()) context->deleteObject(event_);
        } else if (event_->bpmValue() != tempoAtOpening_) {
            event_->setBpmValue(static_cast<std::int16_t>(tempoAtOpening_));
        }
    }
    if (auto listener = delegate.lock()) listener->PracticeEventEditTableViewControllerDidCancel();
}

// Passes event_ even when it is null; this call removes nothing itself.
void PracticeEventEditModel::deleteEvent() {
    if (auto listener = delegate.lock())
        listener->PracticeEventEditTableViewControllerDidFinishDeletingEvent(event_);
}

}  // namespace tickora
