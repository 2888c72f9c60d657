/*
 * Fills the widget with one push button lowered beneath its siblings and forwards each tap to the
 * delegate; the delegate is held weakly, so once it is gone taps do nothing.
 */
#include "playlists/views/PlaylistTempoTempContainer.h"

#include <QVBoxLayout>

#include "ui/controls/PushButton.h"

namespace tickora {

PlaylistTempoTempContainer::PlaylistTempoTempContainer(QWidget* parent)
    : QWidget(parent), actionButton_(new PushButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(actionButton_);
    // Behind whatever the container shows on top of it.
    actionButton_->lower();
    actionButton_->addAction(PushButton::ControlEvent::TouchUpInside, [this] { actionButtonTouched(); });
}

void PlaylistTempoTempContainer::actionButtonTouched() {
    if (auto delegate = delegate_.lock()) delegate->playlistTempoButtonTouched();
}

}  // namespace tickora
