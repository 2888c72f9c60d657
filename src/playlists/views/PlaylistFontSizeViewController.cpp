/*
 * Builds the text-size popover by hand as a fixed-size column holding a title and a horizontal
 * slider, and forwards each slider value to the delegate as a size. viewDidLoad places the
 * starting value with signals blocked, so the delegate hears only the user's own moves.
 */
#include "playlists/views/PlaylistFontSizeViewController.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tickora {

std::shared_ptr<PlaylistFontSizeViewController> PlaylistFontSizeViewController::instantiateFromStoryboard() {
    return std::make_shared<PlaylistFontSizeViewController>();
}

void PlaylistFontSizeViewController::loadView() {
    auto* root = new QWidget;
    root->setObjectName("playlistFontSize");
    root->setFixedSize(kPopoverWidth, kPopoverHeight);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 12, 16, 12);
    contentView_ = root;
    auto* title = new QLabel("Text Size", root);
    title->setObjectName("playlistFontSizeTitle");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    slider_ = new QSlider(Qt::Horizontal, root);
    slider_->setObjectName("playlistFontSizeSlider");
    slider_->setRange(kMinimumSize, kMaximumSize);
    slider_->setTracking(true);
    QObject::connect(slider_, &QSlider::valueChanged, root, [this] { sliderChanged(); });
    column->addWidget(slider_);
    setView(root);
}

void PlaylistFontSizeViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The starting value is not a movement of the user's.
    const QSignalBlocker quiet(slider_);
    // Lowers the minimum when the starting value is below 16, so the slider shows it instead of
    // clamping. For example, 12 gives a range of 12 to 40.
    slider_->setMinimum(std::min(kMinimumSize, int(initialSliderValue)));
    slider_->setValue(int(initialSliderValue));
}

void PlaylistFontSizeViewController::sliderChanged() {
    if (auto d = delegate.lock()) d->fontSliderChangedToSizeWithSize(double(slider_->value()));
}

}  // namespace tickora
