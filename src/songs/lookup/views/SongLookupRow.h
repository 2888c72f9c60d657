// One found song in the lookup's result list: the album info (cover, artist,
// song name in bold, album, and the preview button), the line of tempo,
// duration, time signature and key, the ISRC column in admin mode, and the add
// button. A song whose tempo is exactly 1.0 or 2.0 has no usable tempo yet and
// shows neither the details line nor the preview button. A tap on the row
// outside its buttons opens the song's details.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

#include "songs/lookup/SongLookupModel.h"

namespace tickora {

class AddTrackButton;
class SongCoverView;

// The labelled columns of a row: the label in the secondary colour over the value.
class TrackDetailsRow : public QWidget {
    Q_OBJECT
  public:
    explicit TrackDetailsRow(const TrackInfo& item, QWidget* parent = nullptr);
    static QWidget* labelledColumn(const QString& label, const QString& value, QWidget* parent);
    // The value texts of the standard columns, in their order.
    static QString bpmValue(const TrackInfo& t) { return QString::fromStdString(t.tempoText()); }
    static QString durationValue(const TrackInfo& t) { return QString::fromStdString(TrackInfo::durationText(t.duration)); }
    static QString sigValue(const TrackInfo& t) { return QString::number(t.timeSignature) + "/4"; }
    static QString keyValue(const TrackInfo& t) { return QString::fromStdString(t.keyText()); }
};

class SongLookupRow : public QFrame {
    Q_OBJECT
  public:
    SongLookupRow(TrackInfo track, std::shared_ptr<SongLookupModel> model, bool adminMode,
                  std::function<void(const TrackInfo&)> addAction, std::function<void(const TrackInfo&)> openDetails,
                  QWidget* parent = nullptr);

    // True when the song has a tempo to show.
    static bool hasUsableTempo(const TrackInfo& track) {
        return track.tempo != kTrackNoTempo && track.tempo != kTrackUnknownTempoMark;
    }
    // Plays, pauses, resumes or switches the lookup's preview for `track`.
    static void togglePreview(SongLookupModel& model, const TrackInfo& track);

    const TrackInfo& track() const { return track_; }
    QPushButton* previewButton() const { return preview_; }
    TrackDetailsRow* detailsRow() const { return details_; }
    QWidget* isrcColumn() const { return isrc_; }
    AddTrackButton* addButton() const { return add_; }
    SongCoverView* cover() const { return cover_; }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TrackInfo track_;
    std::shared_ptr<SongLookupModel> model_;
    std::function<void(const TrackInfo&)> openDetails_;
    SongCoverView* cover_;
    QPushButton* preview_ = nullptr;
    TrackDetailsRow* details_ = nullptr;
    QWidget* isrc_ = nullptr;
    AddTrackButton* add_;
};

}  // namespace tickora
