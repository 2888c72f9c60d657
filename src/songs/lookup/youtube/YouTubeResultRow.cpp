/*
 * Builds a flat button row for one video result: a hidden thumbnail label beside the title and the
 * channel. The thumbnail is filled when bytes fetched through YouTubeSearchViewModel arrive after
 * the row is shown.
 */
#include "songs/lookup/youtube/YouTubeResultRow.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "songs/lookup/YouTubeSearchViewModel.h"

namespace tickora {

YouTubeResultRow::YouTubeResultRow(YouTubeResult result, QWidget* parent)
    : QPushButton(parent), result_(std::move(result)) {
    setObjectName("YouTubeResultRow");
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // Tall enough for the 50-pixel thumbnail plus the 6-pixel top and bottom margins: 50 + 12 =
    // 62.
    setMinimumHeight(kThumbnailSide + 12);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(10);
    thumbnail_ = new QLabel(this);
    thumbnail_->setFixedSize(kThumbnailSide, kThumbnailSide);
    thumbnail_->setAlignment(Qt::AlignCenter);
    // Hidden until an image loads, so a row without one shows only its texts.
    thumbnail_->hide();
    row->addWidget(thumbnail_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    title_ = new QLabel(QString::fromStdString(result_.title), this);
    QFont headline = title_->font();
    headline.setPixelSize(17);
    headline.setWeight(QFont::DemiBold);
    title_->setFont(headline);
    title_->setStyleSheet(QString("color: %1;").arg(Color::label().name()));
    channel_ = new QLabel(QString::fromStdString(result_.channelTitle), this);
    QFont subheadline = channel_->font();
    subheadline.setPixelSize(15);
    channel_->setFont(subheadline);
    channel_->setStyleSheet(QString("color: %1;").arg(Color::secondaryLabel().name()));
    for (QLabel* label : {title_, channel_}) {
        // The labels let mouse events through, so a tap anywhere on the row clicks the button.
        // Plain text shows titles that contain markup literally.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setTextFormat(Qt::PlainText);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
}

bool YouTubeResultRow::setThumbnailData(const std::string& bytes) {
    QImage image;
    // Bytes that are not an image leave any earlier thumbnail in place.
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
        return false;
    thumbnailImage_ = image;
    thumbnail_->setPixmap(QPixmap::fromImage(
        image.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    thumbnail_->show();
    return true;
}

void YouTubeResultRow::showEvent(QShowEvent* event) {
    QPushButton::showEvent(event);
    // Each show starts a new fetch.
    loadThumbnail();
}

void YouTubeResultRow::loadThumbnail() {
    // The QPointer drops an answer that arrives after the row is destroyed; a failed fetch changes
    // nothing.
    QPointer<YouTubeResultRow> self(this);
    YouTubeSearchViewModel::loadThumbnail(result_.thumbnailURL, [self](Result<std::string> bytes) {
        if (self && bytes.ok()) self->setThumbnailData(bytes.value());
    });
}

}  // namespace tickora
