/*
 * Builds the centred add button for a found song and keeps it in step with that song. setItem
 * takes its title and symbol from the lookup model and disables it once the song is added. The
 * model is held by reference, so it must outlive the widget.
 */
#include "songs/lookup/views/AddTrackButton.h"

#include <QHBoxLayout>

#include "platform/assets/Assets.h"

namespace tickora {

AddTrackButton::AddTrackButton(TrackInfo item, SongLookupModel& model, std::function<void()> action, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName("addTrackButton");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addStretch(1);
    button_ = new QPushButton(this);
    button_->setObjectName("addTrack");
    button_->setFlat(true);
    button_->setIconSize(QSize(18, 18));
    row->addWidget(button_);
    row->addStretch(1);
    // The action is moved into the lambda; if it is empty, taps do nothing.
    connect(button_, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    // Runs last because setItem writes to button_.
    setItem(std::move(item));
}

void AddTrackButton::setItem(TrackInfo item) {
    item_ = std::move(item);
    const auto [title, symbol] = model_.addButtonLabel(item_);
    button_->setText(QString::fromStdString(title));
    button_->setIcon(assets::symbolIcon(symbol));
    button_->setEnabled(!item_.added);
}

}  // namespace tickora
