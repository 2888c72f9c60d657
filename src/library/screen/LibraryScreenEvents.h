// How the library screen answers the notification bus, its own appearances and
// the keyboard commands the main screen forwards. Each observed name reaches
// its handler on the main queue whatever thread posted it (the bus delivers on
// the poster's thread); handlers owned by the screen's other concerns are
// reached through `LibraryScreenOperations`. Outside values carried by a
// notification (a creation date) are checked for type; anything else is
// ignored. Main thread.
#pragma once

#include <vector>

#include "library/screen/LibraryScreenContext.h"
#include "library/screen/LibraryScreenOperations.h"
#include "platform/NotificationCenter.h"
#include "platform/ServiceCensus.h"

namespace tickora {

class TickoraPlayStateDelegate;

class LibraryScreenEvents {
  public:
    LibraryScreenEvents(LibraryScreenContext& context, TickoraPlayStateDelegate& screen)
        : c_(context), screen_(screen) {}

    LibraryScreenOperations& operations() { return operations_; }
    // The 26 observers, in their fixed order.
    void addListeners();
    std::size_t observerCount() const { return observers_.size(); }

    // ------------------------------------------------------------ appearances
    // The first appearance makes the screen the main screen's delegate and
    // announces it ("libraryViewDidLoad"); later ones do nothing more.
    void viewDidAppear();
    void viewWillDisappear();
    void viewDidDisappear();
    void didReceiveMemoryWarning();

    // ------------------------------------------------------------ keyboard commands
    // The arrows act only while the playlist pane shows.
    void keyboardLeftArrow();
    void keyboardRightArrow();
    void keyboardDelete();
    void keyboardN();
    void keyboardCMDf();

    // ------------------------------------------------------------ handlers
    void playStateChanged();
    void importWillStart();
    void importDidFinish();
    void refreshWhenLoadedPresetUpdated();
    void loadedSetlistWasDeleted();
    void loadedPresetWasDeleted();
    void updateUnreadBadge(const Notification& n);
    void loadSetlistWithNotification(const Notification& n);
    void loadPresetWithNotification(const Notification& n);
    void tickoraStopped();
    void recalcTableData();
    void resumeUpdates();
    void loadQueuedItem();
    void cancelQueuedItem();

  private:
    void run(const LibraryScreenOperations::Action& action) const {
        if (action) action();
    }
    // Observes `name` and runs `handler` on the main queue.
    void listen(const char* name, std::function<void(const Notification&)> handler);

    LibraryScreenContext& c_;
    TickoraPlayStateDelegate& screen_;
    LibraryScreenOperations operations_;
    // The launch's census counts this screen's operations while it listens.
    ServiceCensus::Watch census_;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
