// The marker menus of the transcribe lists as toolkit menus: the trailing
// control of a bar-list row (EllipsisMenuForItem: a menu, or a flag's trash
// button) and the two zoom items that the control panel's menus use as well
// (ZoomOutButton, ZoomToSectionButton). Their items and actions come from
// GroupedBarListModel; the menus are built afresh each time they open, so they
// follow the zoom state as it is then.
#pragma once

#include <QToolButton>

#include <memory>

#include "platform/ui/Menu.h"
#include "songs/model/Marker.h"
#include "transcribe/screen/GroupedBarListModel.h"

namespace tickora {

class TranscribeModel;

// One menu item of a marker, running its action on the model.
MenuActionPtr makeMarkerMenuAction(std::shared_ptr<TranscribeModel> model, const Marker& marker,
                                   const MarkerMenuItem& item, GroupedBarListModel::OpenMarkerEditor openMarkerEditor);

struct ZoomOutButton {
    // "Zoom Out": zooms the time line out again.
    static MenuActionPtr action(std::shared_ptr<TranscribeModel> model);
};

struct ZoomToSectionButton {
    // "Zoom Section", "Zoom Loop" or "Zoom Bar"; the zoom-out item while zoomed.
    static MenuActionPtr action(std::shared_ptr<TranscribeModel> model, const Marker& marker, bool asSection);
};

class EllipsisMenuForItem : public QToolButton {
    Q_OBJECT
  public:
    EllipsisMenuForItem(std::shared_ptr<TranscribeModel> model, Marker marker,
                        GroupedBarListModel::OpenMarkerEditor openMarkerEditor, QWidget* parent = nullptr);

    GroupedBarListModel::TrailingControl control() const { return control_; }
    // The menu as it would open now (none for the trash button).
    MenuPtr menu() const;
    // Opens the menu, or deletes the flag (what a press does).
    void press();

  private:
    std::shared_ptr<TranscribeModel> model_;
    Marker marker_;
    GroupedBarListModel::OpenMarkerEditor openMarkerEditor_;
    GroupedBarListModel::TrailingControl control_;
};

}  // namespace tickora
