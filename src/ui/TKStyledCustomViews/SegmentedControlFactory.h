// The three-way switch that heads the library pages ("Presets", "Playlists",
// "Goals"), alike on the library screen, the playlist manager and the goals
// dashboard: a container that holds the control 34 points high with 8 points
// around it, so 50 points high when nothing else decides.
#pragma once

#include <QWidget>

#include <functional>

#include "platform/ui/SegmentedControl.h"

namespace tickora {

// The library's control: its background and tint ("navBarMainBackground"), its
// selected segment ("mainViewBackground") and its titles' colours
// ("librarySegmentTitle", "librarySegmentSelectedTitle": grey, and a darker or
// lighter grey for the selected one) come from the theme, so they follow the
// appearance and read on both.
class LibrarySegmentedControl : public SegmentedControl {
    Q_OBJECT
  public:
    using SegmentedControl::SegmentedControl;
};

class SegmentedControlFactory {
  public:
    // `embeddedOnPage`: 0 presets, 1 playlists, 2 goals (any other number selects
    // "Presets"). `action` runs once per change the user makes; choosing the page
    // here sends nothing.
    static QWidget* createLibrarySegmentedControl(int embeddedOnPage,
                                                  std::function<void(SegmentedControl&)> action);
    // The control inside a container made above.
    static LibrarySegmentedControl* controlIn(QWidget* container);
};

}  // namespace tickora
