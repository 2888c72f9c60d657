// Writing practice events: the writer used whenever a stretch of playing ends, the
// copy that keeps a deleted or archived preset's events on another preset, and the
// bookkeeping that keeps each preset's statsTotalTime equal to its events' seconds.
#include "platform/DevLog.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

void addToTotalTime(Preset& preset, std::int64_t seconds) {
    preset.setStatsTotalTimeValue(static_cast<std::int32_t>(preset.statsTotalTimeValue() + seconds));
}

// The caller has nothing to do about a failed save here: the event stays in the
// context and goes out with its next save.
void saveQuietly(ManagedObjectContext& context, const char* what) {
    if (Status saved = context.save(); !saved)
        devlog("%s not saved yet: %s", what, saved.error().localizedDescription.c_str());
}

}  // namespace

PracticeEvent::Ptr PracticeEvent::createPracticeEventInManagedObjectContext(ManagedObjectContext& context) {
    return newInstanceInManagedObjectContext(context);
}

PracticeEvent::Ptr PracticeEvent::savePracticeEventWithPreset(Preset& preset,
                                                              const std::optional<std::string>& setlistName,
                                                              std::int64_t tempo, std::int64_t seconds,
                                                              Date timeStampEnd) {
    ManagedObjectContext* context = preset.managedObjectContext();
    if (!context) return nullptr;
    const std::int32_t length = static_cast<std::int32_t>(seconds);
    Ptr event = newInstanceInManagedObjectContext(*context);
    event->setTimeStamp(timeStampEnd.addingTimeInterval(-static_cast<double>(length)));
    event->setTimeStampEnd(timeStampEnd);
    event->setSecondsValue(length);
    event->setBpmValue(static_cast<std::int16_t>(tempo));
    event->setPresetName(preset.name());
    event->setSetlistName(setlistName.value_or(std::string()));
    event->setNote(std::string());
    event->setPreset(std::static_pointer_cast<Preset>(preset.shared_from_this()));
    addToTotalTime(preset, length);
    saveQuietly(*context, "Practice event");
    return event;
}

PracticeEvent::Ptr PracticeEvent::savePracticeEventWithPreset(Preset& preset,
                                                              const std::optional<std::string>& setlistName,
                                                              std::int64_t tempo, std::int64_t seconds,
                                                              Date timeStampEnd, std::int64_t reps) {
    Ptr event = savePracticeEventWithPreset(preset, setlistName, tempo, seconds, timeStampEnd);
    if (event && reps >= 0) event->setStarValue(static_cast<std::int16_t>(reps));
    return event;
}

PracticeEvent::Ptr PracticeEvent::archivePracticeEvent(const PracticeEvent& source, Preset& toPreset) {
    Ptr copy = copyPracticeEventToPreset(source, toPreset);
    if (copy) saveQuietly(*toPreset.managedObjectContext(), "Archived practice event");
    return copy;
}

PracticeEvent::Ptr PracticeEvent::copyPracticeEventToPreset(const PracticeEvent& source, Preset& toPreset) {
    ManagedObjectContext* context = toPreset.managedObjectContext();
    if (!context) return nullptr;
    Ptr copy = newInstanceInManagedObjectContext(*context);
    copy->setSeconds(source.seconds());  // before the preset: the total is added once, below
    copy->setPreset(std::static_pointer_cast<Preset>(toPreset.shared_from_this()));
    copy->setPresetName(toPreset.name());

    // Where the stretch was played: the source preset's name, and its playlist's
    // name when the preset is a playlist item's own copy.
    const std::shared_ptr<Preset> from = source.preset();
    std::string origin = from ? from->name() : source.presetName();
    if (from) {
        if (auto item = from->songInSetlists()) {
            if (auto playlist = item->setlist()) origin += " / " + playlist->name();
        }
    }
    copy->setSetlistName(origin);

    copy->setNote(source.note());
    copy->setBpm(source.bpm());
    copy->setTimeStamp(source.timeStamp());
    copy->setTimeStampEnd(source.timeStampEnd());
    addToTotalTime(toPreset, copy->secondsValue());
    return copy;
}

void PracticeEvent::setSeconds(Value value) {
    const std::int64_t before = secondsValue();
    setValueForKey("seconds", std::move(value));
    auto owner = preset();
    if (owner && !owner->isDeleted()) addToTotalTime(*owner, secondsValue() - before);
}

void PracticeEvent::prepareForDeletion() {
    auto owner = preset();
    if (owner && !owner->isDeleted()) addToTotalTime(*owner, -static_cast<std::int64_t>(secondsValue()));
}

}  // namespace tickora
