// The add button of a found song, centred in its width: its title and symbol
// come from the lookup model for the song ("Create Preset" / "Add To Playlist",
// then "Preset Created" / "Added To Playlist"), it is disabled once the song is
// added, and a tap runs the action the screen hands in.
#pragma once

#include <QPushButton>
#include <QWidget>

#include <functional>

#include "songs/lookup/SongLookupModel.h"

namespace tickora {

class AddTrackButton : public QWidget {
    Q_OBJECT
  public:
    AddTrackButton(TrackInfo item, SongLookupModel& model, std::function<void()> action, QWidget* parent = nullptr);

    // Brings title, symbol and enabled state in line with `item`.
    void setItem(TrackInfo item);
    QPushButton* button() const { return button_; }

  private:
    TrackInfo item_;
    SongLookupModel& model_;
    QPushButton* button_;
};

}  // namespace tickora
