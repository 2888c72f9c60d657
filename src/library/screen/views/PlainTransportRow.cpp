/*
 * Places the playlist's transport controls over their parent panel when no other layout is
 * installed. `makeLayout` tries the installed factory first and falls back to `PlainTransportRow`.
 * The row moves prev, play, next, the two tempo buttons and the tempo view into one box layout
 * with stretch weights, and hides mute. An event filter resizes the row each time the panel
 * resizes. `updateLayoutForCurrentOrientation` switches the box between a row and a column and
 * keeps the overlay on top.
 */
#include "library/screen/views/PlainTransportRow.h"

#include <QBoxLayout>
#include <QEvent>

#include <utility>

#include "app/navigation/PlaceholderScreen.h"
#include "platform/ServiceCensus.h"
#include "store/InstalledServices.h"

namespace tickora {

namespace {

// Keeps the row over its panel, inset as the transport is: 5 at the sides and the bottom.
class RowFollower : public QObject {
  public:
    // The follower is a child of the row, so it is deleted with the row. It watches the panel
    // through the filter installed here.
    RowFollower(QWidget* panel, QWidget* row) : QObject(row), panel_(panel), row_(row) {
        panel->installEventFilter(this);
        place();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) place();
        // Returning false lets the panel still handle its own resize.
        return false;
    }
    // A 400 by 100 panel gives a row at (5, 0) sized 390 by 95.
    void place() { row_->setGeometry(panel_->rect().adjusted(5, 0, -5, -5)); }

  private:
    QWidget* panel_;
    QWidget* row_;
};

}  // namespace

void LibraryTransportServices::install(LibraryTransportServices services) {
    InstalledServices<LibraryTransportServices>::install(std::move(services));
}

std::shared_ptr<const LibraryTransportServices> LibraryTransportServices::current() {
    return InstalledServices<LibraryTransportServices>::current();
}

std::unique_ptr<PlaylistTransportLayoutPort> LibraryTransportServices::makeLayout(
    const PlaylistTransportViews& views, std::function<void()> buttonPickerFinished) {
    // A missing service table, an empty factory, or a null result all fall through to the plain
    // row.
    if (auto services = current(); services && services->makeTransportLayout)
        if (auto layout = services->makeTransportLayout(views, std::move(buttonPickerFinished))) return layout;
    return std::make_unique<PlainTransportRow>(views);
}

PlainTransportRow::PlainTransportRow(const PlaylistTransportViews& views) : views_(views) {
    row_ = new QWidget(views.parentView);
    row_->setObjectName("transportRow");
    auto* box = new QHBoxLayout(row_);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(kSpacing);
    // Play and the tempo take more room than the small buttons beside them; play
    // keeps its symbol inset 50 at each side.
    const std::pair<QWidget*, int> buttons[] = {{views.prev, 10}, {views.play, 30}, {views.next, 10},
                                                {views.dec, 10},  {views.tempo, 16}, {views.inc, 10}};
    for (const auto& [button, stretch] : buttons) {
        button->setParent(row_);
        // With the Ignored policy the stretch weights alone divide the space, and size hints have
        // no effect. Weights total 86, so with 860 free pixels play gets about 300, tempo 160 and
        // each small button 100, before spacing.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        box->addWidget(button, stretch);
        button->show();
    }
    views.mute->setParent(row_);
    // Mute is reparented but kept hidden; this row has no place for it.
    views.mute->hide();
    new RowFollower(views.parentView, row_);
    // The guide view is held at the row's height, truncated to whole pixels.
    if (views.guideSizeView) views.guideSizeView->setFixedHeight(int(kHeight));
    updateLayoutForCurrentOrientation();
}

void PlainTransportRow::updateLayoutForCurrentOrientation() {
    if (!row_) return;
    // A row under the playlist; a column beside it in the wide layout.
    static_cast<QBoxLayout*>(row_->layout())->setDirection(portrait_ ? QBoxLayout::LeftToRight
                                                                     : QBoxLayout::TopToBottom);
    row_->show();
    // The overlay is raised after the row is shown so that it stays above it.
    if (views_.overlayView) views_.overlayView->raise();
}

std::shared_ptr<ViewController> PlainTransportRow::makeButtonPicker() {
    // Only a placeholder screen is offered as the button picker.
    return std::make_shared<PlaceholderScreen>("Button Picker");
}

TICKORA_SERVICE_SLOTS(LibraryTransportServices, LibraryTransportServices::current());

}  // namespace tickora
