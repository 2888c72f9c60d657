// The practice-event carousel's pages and actions; see the header.
#include "practice/log/PracticeEventCarouselModel.h"

#include <cstdio>

#include "main/state/AppData.h"
#include "main/state/PracticeLogger.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "platform/objectstore/Model.h"
#include "platform/objectstore/Predicate.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

// Starts with the store's current events but does not tell the port, which asks for the pages
// itself when it first lays out.
PracticeEventCarouselModel::PracticeEventCarouselModel(Port* port, std::shared_ptr<ManagedObjectContext> context)
    : port_(port), context_(std::move(context)) {
    if (context_) {
        // Any change of an event in the main context (a new one logged, one
        // edited or deleted anywhere) rebuilds the pages once, on the next turn.
        changeToken_ = context_->addChangeObserver([this, alive = std::weak_ptr<bool>(alive_)](
                                                       const ObjectsDidChange& changes) {
            // The weak copy of alive_ lets a notification arriving after destruction return
            // without touching the freed model.
            if (alive.expired()) return;
            // An ID whose entity is missing never counts, so only changes to PracticeEvent objects
            // trigger a reload.
            auto touchesEvents = [](const std::vector<ObjectID>& ids) {
                for (const ObjectID& id : ids)
                    if (id.entity() && id.entity()->name() == "PracticeEvent") return true;
                return false;
            };
            if (touchesEvents(changes.inserted) || touchesEvents(changes.deleted) || touchesEvents(changes.updated))
                reloadSoon();
        });
    }
    reloadEvents();
}

// Removing the observer stops further notifications; blocks already queued check alive_, which
// expires as the model's members are destroyed.
PracticeEventCarouselModel::~PracticeEventCarouselModel() {
    *alive_ = false;
    if (context_ && changeToken_) context_->removeChangeObserver(changeToken_);
}

// Coalesces a burst of change notifications into one reload on the next main-queue turn. The flag
// is cleared before reloading, so a change made during that reload queues another one.
void PracticeEventCarouselModel::reloadSoon() {
    if (reloadQueued_) return;
    reloadQueued_ = true;
    DispatchQueue::main().async([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        reloadQueued_ = false;
        reloadEvents();
        if (port_) port_->reloadPages();
    });
}

// Clearing first means a missing context or a failed fetch leaves zero pages rather than stale
// IDs.
void PracticeEventCarouselModel::reloadEvents() {
    eventIDs_.clear();
    if (!context_) return;
    FetchRequest request("PracticeEvent");
    // The daily journal's entries belong to the journal, never to this strip.
    if (auto daily = AppData::data().dailyLogPreset())
        request.predicate = Predicate::isNil("preset") || !Predicate::in("preset", std::vector<ObjectID>{daily->objectID()});
    // Ascending time stamps make index 0 the oldest event and the last index the newest.
    request.sortDescriptors = {SortDescriptor::by("timeStamp", true)};
    auto fetched = context_->fetchObjectIDs(request);
    // On failure the error is only logged, and the carousel shows no pages.
    if (!fetched) {
        devlog("Practice-event carousel: fetch failed: %s", fetched.error().localizedDescription.c_str());
        return;
    }
    eventIDs_ = std::move(*fetched);
}

// Also caches the count in mCurrentNumItems as a side effect.
int PracticeEventCarouselModel::numberOfItems() {
    mCurrentNumItems = static_cast<int>(eventIDs_.size());
    return mCurrentNumItems;
}

// A 300 x 100 collection gives 290 x 90 pages; a 5 x 100 collection falls back to 250 x 80 and
// gives 240 x 70.
PracticeEventCarouselModel::Size PracticeEventCarouselModel::sizeForCollectionView(double width, double height) {
    mWidthToUse = width;
    mHeightToUse = height;
    if (mWidthToUse < kMinimumSize || mHeightToUse < kMinimumSize) {
        mWidthToUse = kFallbackWidth;
        mHeightToUse = kFallbackHeight;
    }
    return itemSize();
}

// The cast yields null when the stored object is not a PracticeEvent, and callers treat that like
// an out-of-range index.
PracticeEvent::Ptr PracticeEventCarouselModel::event(int index) const {
    if (!context_ || index < 0 || index >= static_cast<int>(eventIDs_.size())) return nullptr;
    return std::dynamic_pointer_cast<PracticeEvent>(context_->objectWithID(eventIDs_[static_cast<std::size_t>(index)]));
}

// Reads "<duration>, 120bpm: <date>"; the date part is empty when the event has no time stamp.
std::string PracticeEventCarouselModel::eventInfo(int index) const {
    const auto event = this->event(index);
    if (!event) return {};
    const std::string duration = timeHelperFunctions::timeFormatted(event->secondsValue());
    const std::string when =
        event->timeStamp() ? DateFormatter::dateFormatterForPracticeEventFacade().stringFromDate(*event->timeStamp())
                           : std::string();
    return duration + ", " + std::to_string(event->bpmValue()) + "bpm: " + when;
}

std::string PracticeEventCarouselModel::presetPlaylistInfo(int index) const {
    const auto event = this->event(index);
    return event ? event->presetName() : std::string();
}

bool PracticeEventCarouselModel::noteSelected(int index) const {
    const auto event = this->event(index);
    return event && !event->note().empty();
}

// With 5 events, 7 and -1 both give 4 and 2 gives 2; with no events there is no page.
std::optional<int> PracticeEventCarouselModel::pageForIndex(int index) const {
    const int n = static_cast<int>(eventIDs_.size());
    if (n == 0) return std::nullopt;
    if (index < 0 || index > n - 1) return n - 1;
    return index;
}

// The index is stored in the model and in AppData at once, but the visible scroll runs on the next
// main-queue turn and is dropped if the model has gone.
void PracticeEventCarouselModel::scrollToCollectionItem(int index, bool animated) {
    const auto page = pageForIndex(index);
    if (!page) return;
    displayedIndex_ = *page;
    AppData::data().indexOfDisplayedEventEditorItem = *page;
    DispatchQueue::main().async([this, page = *page, animated, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired() && port_) port_->showPage(page, animated);
    });
}

// At either end no scroll happens; pageSettled then re-stores the index, which the scroll may
// already have moved.
void PracticeEventCarouselModel::scrollCollectionDirectionNext(bool next) {
    const int target = displayedIndex_ + (next ? 1 : -1);
    if (target >= 0 && target < static_cast<int>(eventIDs_.size())) scrollToCollectionItem(target, true);
    pageSettled(displayedIndex_);
}

void PracticeEventCarouselModel::pageSettled(int index) {
    displayedIndex_ = index;
    AppData::data().indexOfDisplayedEventEditorItem = index;
}

// The size check returns early only after the first load, so the first call always proceeds unless
// the practice log is showing or a bulk operation is running.
void PracticeEventCarouselModel::layoutChanged(double width, double height) {
    if (width == mWidthToUse && height == mHeightToUse && mInitialLoad) return;
    if (TKState::isViewingPracticeLog()) return;
    if (AppData::data().bulkOperationInProgress()) return;
    DispatchQueue::main().async([this, width, height, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        int index = static_cast<int>(AppData::data().indexOfDisplayedEventEditorItem);
        reloadEvents();
        // The first load opens on the newest event; later loads return to the page remembered in
        // AppData, which scrollToCollectionItem clamps if events were removed.
        if (!mInitialLoad) {
            index = numberOfItems() - 1;
            mInitialLoad = true;
        }
        numberOfItems();
        // The page size is recomputed before reloadPages, so the rebuilt pages use the new size.
        sizeForCollectionView(width, height);
        if (port_) port_->reloadPages();
        scrollToCollectionItem(index, false);
    });
}

// Only the event's ID is kept, so the confirmation still works if the page is rebuilt while the
// alert is showing.
void PracticeEventCarouselModel::trashButtonTouched(int index) {
    const auto event = this->event(index);
    if (!event) return;
    practiceEventToDelete = event->objectID();
    const std::string name = event->presetName();
    const std::string info = eventInfo(index);
    std::string message = "Are you sure you want to delete event:\n" + name + "\n" + info;
    if (port_) port_->confirmDeletion(kDeleteTitle, message);
}

// The pending ID is taken and cleared first, so a second answer does nothing; an event already
// deleted elsewhere makes existingObjectWithID fail and the call stop.
void PracticeEventCarouselModel::deleteConfirmed() {
    const auto id = practiceEventToDelete;
    practiceEventToDelete.reset();
    if (!id || !context_) return;
    auto event = context_->existingObjectWithID(*id);
    if (!event) return;
    context_->deleteObject(*event);
    AppData::data().saveMoc();
    reloadEvents();
    if (port_) port_->reloadPages();
    // If the last page was deleted, pageForIndex clamps the now out-of-range index to the new last
    // page.
    scrollToCollectionItem(displayedIndex_, false);
    // PracticeEventEditorModel observes this notification and re-sums its timer from it.
    NotificationCenter::defaultCenter().post(kNCPracticeEventsEdited);
}

// Does nothing without a port, so no editor opens and no note can be saved.
void PracticeEventCarouselModel::noteButtonTouched(int index) {
    const auto event = this->event(index);
    if (!event || !port_) return;
    // The editor outlives this call; the event is found again by its ID, and a
    // note for an event deleted meanwhile goes nowhere.
    port_->editNote(event->note(), [context = std::weak_ptr<ManagedObjectContext>(context_),
                                    id = event->objectID()](const std::string& text) {
        auto store = context.lock();
        if (!store) return;
        auto kept = store->existingObjectWithID(id);
        // Also drops the text when the object still exists but is marked deleted in the context.
        if (!kept || (*kept)->isDeleted()) return;
        std::static_pointer_cast<PracticeEvent>(*kept)->setNote(text);
        AppData::data().saveMoc();
    });
}

}  // namespace tickora
