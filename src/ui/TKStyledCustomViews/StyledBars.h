// Navigation, bar and table classes that screens name so that the theme can tell
// them apart; they add no behaviour of their own.
#pragma once

#include <QImage>

#include <memory>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"

namespace tickora {

// The navigation controller of the library tab, on which the coordinator pushes
// and presents the screens.
class MainNavigationController : public NavigationController {
  public:
    using NavigationController::NavigationController;
};

// The navigation bar's background image: an empty one, so the bar shows its
// background colour without the platform's shading.
class NavBarBackgroundImage : public QImage {
  public:
    using QImage::QImage;
};

class NavBarForLibrary : public NavigationBar {
  public:
    using NavigationBar::NavigationBar;
};

class ToolBarForPresetOrPlaylist : public Toolbar {
  public:
    using Toolbar::Toolbar;
};

// The trash button of the library's edit bar.
class TrashBarButtonItem : public BarButtonItem {
  public:
    static std::shared_ptr<TrashBarButtonItem> make(Action action = {});
};

class PresetsTableView : public TableView {
  public:
    using TableView::TableView;
};

class PlaylistTableView : public TableView {
  public:
    using TableView::TableView;
};

class PlaylistManagerTableView : public TableView {
  public:
    using TableView::TableView;
};

}  // namespace tickora
