// The carousel of logged practice events beside the strip's timer, without
// widgets: one page per event, oldest first (so the newest is the last page),
// journal entries left out; the page texts and which paging buttons show; which
// page is shown (remembered in AppData so a re-layout comes back to it); and the
// deletion and note editing of an event. The widget
// (views/PracticeEventEditorViewController) shows one page at a time and hands
// its buttons here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/objectstore/ObjectID.h"
#include "store/PracticeEvent.h"

namespace tickora {

class ManagedObjectContext;

class PracticeEventCarouselModel {
  public:
    static constexpr double kFallbackWidth = 250;
    static constexpr double kFallbackHeight = 80;
    static constexpr double kItemInset = 10;
    static constexpr double kMinimumSize = 10;
    static constexpr const char* kDeleteTitle = "Delete Event?";
    static constexpr const char* kDeleteButton = "DELETE";
    static constexpr const char* kCancelButton = "Cancel";
    static constexpr const char* kNoteTitle = "Practice Note";
    static constexpr const char* kNoteCloseTitle = "Done";
    static constexpr const char* kNotePlaceholder = "not using at the moment, put placeholder in title";

    class Port {
      public:
        virtual ~Port() = default;
        // The pages were rebuilt (count or contents changed).
        virtual void reloadPages() = 0;
        virtual void showPage(int index, bool animated) = 0;
        // "Delete Event?" with "DELETE" then "Cancel"; the answer comes back to
        // deleteConfirmed / deleteCancelled.
        virtual void confirmDeletion(const std::string& title, const std::string& message) = 0;
        // The note editor over `note`; its text comes back through the callback.
        virtual void editNote(const std::string& note, std::function<void(const std::string&)> done) = 0;
    };

    struct Size {
        double width = 0;
        double height = 0;
    };

    PracticeEventCarouselModel(Port* port, std::shared_ptr<ManagedObjectContext> context);
    ~PracticeEventCarouselModel();
    PracticeEventCarouselModel(const PracticeEventCarouselModel&) = delete;
    PracticeEventCarouselModel& operator=(const PracticeEventCarouselModel&) = delete;

    // The events as the fetch gives them: every event but the journal's, by time.
    // Only their IDs are kept; a page reads its event when shown, so a log of
    // years costs a few megabytes, not one object per event.
    void reloadEvents();
    std::size_t eventCount() const { return eventIDs_.size(); }
    // The event of a page; null out of range.
    PracticeEvent::Ptr event(int index) const;
    int numberOfItems();

    // The pages' size for a collection of this size: the collection less 10
    // each way; below 10 either way, 250 x 80 stands in for the collection.
    Size sizeForCollectionView(double width, double height);
    Size itemSize() const { return {mWidthToUse - kItemInset, mHeightToUse - kItemInset}; }

    // A page's texts and buttons.
    std::string eventInfo(int index) const;
    std::string presetPlaylistInfo(int index) const;
    bool noteSelected(int index) const;
    bool leftButtonHidden(int index) const { return index <= 0; }
    bool rightButtonHidden(int index) const { return index + 1 >= static_cast<int>(eventIDs_.size()); }

    // The page an index asks for: out of range (also -1) is the last; none without events.
    std::optional<int> pageForIndex(int index) const;
    void scrollToCollectionItem(int index, bool animated);
    void scrollToLatestEvent() { scrollToCollectionItem(-1, true); }
    // The paging buttons, from the page now first in view.
    void scrollCollectionDirectionNext(bool next);
    // A drag or deceleration ended on a page.
    void pageSettled(int index);
    int displayedIndex() const { return displayedIndex_; }

    // Re-lays the pages out for the collection's new size; nothing while the
    // practice log is on screen or a bulk operation runs, or when the size is unchanged.
    void layoutChanged(double width, double height);

    // The trash buttons (the page's and the fixed one) both address the page shown.
    void trashButtonTouched(int index);
    void deleteConfirmed();
    void deleteCancelled() { practiceEventToDelete.reset(); }
    void noteButtonTouched(int index);

    double mWidthToUse = 0;
    double mHeightToUse = 0;
    int mCurrentNumItems = 0;
    bool mInitialLoad = false;
    // The event awaiting the answer, by ID: pages hold no events.
    std::optional<ObjectID> practiceEventToDelete;

  private:
    void reloadSoon();

    Port* port_;
    std::shared_ptr<ManagedObjectContext> context_;
    std::vector<ObjectID> eventIDs_;
    int displayedIndex_ = 0;
    bool reloadQueued_ = false;
    std::uint64_t changeToken_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
