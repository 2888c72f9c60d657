/*
 * Builds the toolkit menu actions for markers and the trailing button of a bar-list row.
 * makeMarkerMenuAction turns one MarkerMenuItem into an action whose handler passes the model, the
 * marker, the item's kind and the editor opener to GroupedBarListModel::perform. The two zoom
 * helpers and EllipsisMenuForItem::menu all build their actions through it. EllipsisMenuForItem
 * fixes its control once, when it is constructed, from the marker and the selected bar marker. A
 * click then either deletes the marker or builds a fresh menu and pops it up under the button.
 */
#include "transcribe/screen/views/MarkerMenus.h"

#include "platform/assets/Assets.h"
#include "platform/ui/Color.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

MenuActionPtr makeMarkerMenuAction(std::shared_ptr<TranscribeModel> model, const Marker& marker,
                                   const MarkerMenuItem& item, GroupedBarListModel::OpenMarkerEditor openMarkerEditor) {
    return MenuAction::actionWithTitle(
        item.title, item.image,
        [model, marker, kind = item.kind, editor = std::move(openMarkerEditor)](MenuAction&) {
            // With a null model the action does nothing.
            if (model) GroupedBarListModel::perform(*model, marker, kind, editor);
        },
        MenuAction::State::Off, item.destructive ? MenuAction::Destructive : MenuAction::None);
}

MenuActionPtr ZoomOutButton::action(std::shared_ptr<TranscribeModel> model) {
    // The zoom-out item takes the empty marker and no editor opener.
    return makeMarkerMenuAction(std::move(model), Marker::emptyMarker(), GroupedBarListModel::zoomOutItem(), {});
}

MenuActionPtr ZoomToSectionButton::action(std::shared_ptr<TranscribeModel> model, const Marker& marker,
                                          bool asSection) {
    // Without a model the item is built as if the time line were not zoomed.
    const bool zoomed = model && model->isZoomed.get();
    return makeMarkerMenuAction(model, marker, GroupedBarListModel::zoomToSectionItem(marker, asSection, zoomed), {});
}

EllipsisMenuForItem::EllipsisMenuForItem(std::shared_ptr<TranscribeModel> model, Marker marker,
                                         GroupedBarListModel::OpenMarkerEditor openMarkerEditor, QWidget* parent)
    : QToolButton(parent),
      model_(std::move(model)),
      marker_(std::move(marker)),
      openMarkerEditor_(std::move(openMarkerEditor)) {
    // The control is chosen only here, so a later change of selection does not switch it. Without
    // a model, the empty marker's id is compared in place of a selected bar.
    control_ = GroupedBarListModel::trailingControl(
        marker_, model_ ? model_->selectedBarMarker.get().id : Marker::emptyMarker().id);
    setAutoRaise(true);
    setIconSize(QSize(20, 20));
    if (control_ == GroupedBarListModel::TrailingControl::trashButton) {
        setObjectName("flagTrashButton");
        QColor red = Color::systemRed();
        // The trash symbol is the system red at kTrashOpacity.
        red.setAlphaF(GroupedBarListModel::kTrashOpacity);
        setIcon(assets::symbolIcon(GroupedBarListModel::kTrashSymbol, red));
        setAccessibleName("Delete");
    } else {
        setObjectName("markerMenuButton");
        setIcon(assets::symbolIcon(GroupedBarListModel::kEllipsisSymbol, Color::label()));
        setMinimumHeight(int(GroupedBarListModel::kMenuLabelMinimumHeight));
        setAccessibleName("More");
    }
    // A row whose control is none still gets a button, but it stays hidden.
    setVisible(control_ != GroupedBarListModel::TrailingControl::none);
    connect(this, &QToolButton::clicked, this, [this] { press(); });
}

MenuPtr EllipsisMenuForItem::menu() const {
    // Only the menu control has a menu; the trash button and none return null.
    if (control_ != GroupedBarListModel::TrailingControl::menu) return nullptr;
    std::vector<MenuElementPtr> children;
    // The zoom state is read at the moment the menu is built, so its items match the state the
    // menu opens with.
    const bool zoomed = model_ && model_->isZoomed.get();
    for (const auto& item : GroupedBarListModel::menuItems(marker_, zoomed)) {
        children.push_back(makeMarkerMenuAction(model_, marker_, item, openMarkerEditor_));
    }
    return Menu::menuWithTitle("", std::move(children));
}

void EllipsisMenuForItem::press() {
    if (control_ == GroupedBarListModel::TrailingControl::trashButton) {
        // The trash button deletes at once, with no menu; with no model the press does nothing.
        if (model_) model_->deleteMarker(marker_);
        return;
    }
    auto built = menu();
    if (!built) return;
    QMenu* shown = built->makeQMenu(this);
    // A new QMenu is built on every press, so it is set to free itself when it closes.
    shown->setAttribute(Qt::WA_DeleteOnClose);
    // The popup opens at the button's bottom-left corner, mapped to global coordinates.
    shown->popup(mapToGlobal(QPoint(0, height())));
}

}  // namespace tickora
