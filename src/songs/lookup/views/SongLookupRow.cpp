/*
 * Builds one row of the lookup results: the cover, the artist, the bold name and the album, then
 * the add button. A preview button and a details row of BPM, duration, signature and key appear
 * only when the song has a usable tempo, and an ISRC column only in admin mode. Preview taps go
 * through togglePreview, which pauses or resumes the model's player for the address already
 * loaded, or asks the model to play a new preview. A left click released elsewhere in the row
 * opens the details.
 */
#include "songs/lookup/views/SongLookupRow.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "platform/ui/Color.h"
#include "songs/lookup/views/AddTrackButton.h"
#include "songs/lookup/views/SongCoverView.h"

namespace tickora {
namespace {

// Plain-text format stops song data that contains markup from being read as rich text.
QLabel* plain(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

}  // namespace

// Equal stretches between the four columns spread them across the width, with the first and last
// at the edges.
TrackDetailsRow::TrackDetailsRow(const TrackInfo& item, QWidget* parent) : QWidget(parent) {
    setObjectName("trackDetailsRow");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(labelledColumn("BPM", bpmValue(item), this));
    row->addStretch(1);
    row->addWidget(labelledColumn("DURATION", durationValue(item), this));
    row->addStretch(1);
    row->addWidget(labelledColumn("SIG", sigValue(item), this));
    row->addStretch(1);
    row->addWidget(labelledColumn("KEY", keyValue(item), this));
}

// The object names carry the caption, for example "columnBPM" and "columnValueBPM", so one
// column's value can be found by name. The ISRC column is built here too.
QWidget* TrackDetailsRow::labelledColumn(const QString& label, const QString& value, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName("column" + label);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    auto* top = plain(label, column);
    top->setObjectName("columnLabel");
    QPalette palette = top->palette();
    palette.setColor(QPalette::WindowText, Color::secondaryLabel());
    top->setPalette(palette);
    auto* bottom = plain(value, column);
    bottom->setObjectName("columnValue" + label);
    stack->addWidget(top, 0, Qt::AlignHCenter);
    stack->addWidget(bottom, 0, Qt::AlignHCenter);
    return column;
}

SongLookupRow::SongLookupRow(TrackInfo track, std::shared_ptr<SongLookupModel> model, bool adminMode,
                             std::function<void(const TrackInfo&)> addAction,
                             std::function<void(const TrackInfo&)> openDetails, QWidget* parent)
    : QFrame(parent), track_(std::move(track)), model_(std::move(model)), openDetails_(std::move(openDetails)) {
    setObjectName("songLookupRow");
    setCursor(Qt::PointingHandCursor);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 8, 12, 8);
    stack->setSpacing(6);

    // Album info.
    auto* info = new QHBoxLayout();
    cover_ = new SongCoverView(track_.albumImageHref, this);
    info->addWidget(cover_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(1);
    texts->addWidget(plain(QString::fromStdString(track_.artistName), this));
    auto* name = plain(QString::fromStdString(track_.name), this, true);
    name->setObjectName("songName");
    texts->addWidget(name);
    texts->addWidget(plain(QString::fromStdString(track_.albumName), this));
    info->addLayout(texts, 1);
    // The button is shown whenever the tempo is usable, but enabled only when there is a preview
    // address.
    if (hasUsableTempo(track_)) {
        preview_ = new QPushButton(this);
        preview_->setObjectName("previewButton");
        preview_->setAccessibleName("Preview");
        preview_->setFlat(true);
        preview_->setIcon(assets::symbolIcon("play.circle.fill", Color::tint()));
        preview_->setIconSize(QSize(28, 28));
        preview_->setEnabled(track_.previewUrl.has_value());
        // togglePreview receives the shared model and this row's song.
        connect(preview_, &QPushButton::clicked, this, [this] { togglePreview(*model_, track_); });
        info->addWidget(preview_, 0, Qt::AlignVCenter);
    }
    stack->addLayout(info);

    if (hasUsableTempo(track_)) {
        details_ = new TrackDetailsRow(track_, this);
        stack->addWidget(details_);
    }
    if (adminMode) {
        // A missing ISRC shows "?".
        isrc_ = TrackDetailsRow::labelledColumn("ISRC", QString::fromStdString(track_.isrc.value_or("?")), this);
        stack->addWidget(isrc_, 0, Qt::AlignLeft);
    }
    // The add action receives the row's own song; if it is empty, nothing happens.
    add_ = new AddTrackButton(track_, *model_, [this, addAction = std::move(addAction)] {
        if (addAction) addAction(track_);
    }, this);
    stack->addWidget(add_);
}

void SongLookupRow::togglePreview(SongLookupModel& model, const TrackInfo& track) {
    if (!track.previewUrl) return;
    // The same address as the loaded player toggles between play and pause instead of restarting.
    if (model.player && *track.previewUrl == model.playingUrl) {
        if (model.player->isPlaying())
            model.player->pause();
        else
            model.player->play();
        return;
    }
    // Any other address, or no player yet, starts a new preview through the model.
    model.playPreview(*track.previewUrl);
}

void SongLookupRow::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first. Only a left-button release that ends inside the row, with a
    // handler set, opens the details, so pressing and then dragging out before the release opens
    // nothing.
    QFrame::mouseReleaseEvent(event);
    // The buttons take their own taps; what reaches the row opens the details.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && openDetails_)
        openDetails_(track_);
}

}  // namespace tickora
