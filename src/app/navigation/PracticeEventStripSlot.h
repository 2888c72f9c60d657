// The main screen's practice-event strip area and what fills it. The strip
// belongs to the practice log, which stands beside the main screen, so the slot
// stands below both: the log installs the strip's maker here at start-up, and
// the screen asks it for the
// strip when its view is built. Without a maker the area stays empty (tests of
// the screen alone, and a build without the practice log).
#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace tickora {

class MainScreenModel;
class ViewController;

class PracticeEventStripSlot {
  public:
    virtual ~PracticeEventStripSlot() = default;
    // A new event was logged: flash and show it.
    virtual void showNewEvent() = 0;
    // The strip's area changed size.
    virtual void layoutChanged() = 0;

    // `area` is the strip's place on the screen; `presenter` shows its popover;
    // `model` takes its requests for the practice log and the journal.
    using Factory = std::function<std::unique_ptr<PracticeEventStripSlot>(QWidget* area, MainScreenModel& model,
                                                                          ViewController& presenter)>;
    static void install(Factory factory);
    static const Factory& installed();
};

}  // namespace tickora
