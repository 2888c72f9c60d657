/*
 * Builds a quick-access card: a styled rounded plate filling the cell, holding a bold centred
 * title above a smaller subtitle in the secondary label colour. Owners reach the two labels by tag
 * through viewWithTag, reuse empties both, and each resize stretches the plate over the cell's
 * whole rect.
 */
#include "playlists/views/PlaylistQueueCollectionViewCell.h"

#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

PlaylistQueueCollectionViewCell::PlaylistQueueCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    setObjectName("playlistQueueCard");
    bgView_ = new QWidget(this);
    bgView_->setObjectName("bgView");
    // The card's rounded plate; its labels stay inside it.
    bgView_->setStyleSheet(QString("#bgView { background: %1; border-radius: %2px; }")
                               .arg(ColorResource::buttonBG().color().name())
                               .arg(kCornerRadius));
    // Without this attribute a plain QWidget does not paint its style-sheet background.
    bgView_->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(bgView_);
    column->setContentsMargins(10, 4, 10, 4);
    column->setSpacing(0);
    setlistLabel_ = new QLabel(bgView_);
    setlistLabel_->setObjectName("tag100");
    // Plain text keeps names containing markup characters from being rendered as rich text.
    setlistLabel_->setTextFormat(Qt::PlainText);
    setlistLabel_->setAlignment(Qt::AlignCenter);
    setlistLabel_->setFont(assets::font("HelveticaNeue-Bold", 17));
    subtitle_ = new QLabel(bgView_);
    subtitle_->setObjectName("tag101");
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setAlignment(Qt::AlignCenter);
    subtitle_->setFont(assets::font("HelveticaNeue", 12));
    QPalette palette = subtitle_->palette();
    palette.setColor(QPalette::WindowText, ColorResource::labelSecondary().color());
    subtitle_->setPalette(palette);
    // Equal stretches above and below centre the two labels vertically within the plate.
    column->addStretch(1);
    column->addWidget(setlistLabel_);
    column->addWidget(subtitle_);
    column->addStretch(1);
}

QLabel* PlaylistQueueCollectionViewCell::viewWithTag(int tag) const {
    if (tag == kTitleTag) return setlistLabel_;
    if (tag == kSubtitleTag) return subtitle_;
    return nullptr;
}

void PlaylistQueueCollectionViewCell::prepareForReuse() {
    setlistLabel_->clear();
    subtitle_->clear();
}

void PlaylistQueueCollectionViewCell::resizeEvent(QResizeEvent* event) {
    CollectionViewCell::resizeEvent(event);
    // The plate is not in any layout, so it is resized by hand to the cell's full rect.
    bgView_->setGeometry(rect());
}

}  // namespace tickora
