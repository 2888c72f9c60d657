// The note glyph of one note value in the "Rhythms" font, as a wheel's row
// shows it. It carries the value's raw number, so a wheel can select by value.
#pragma once

#include <QLabel>

#include <cstdint>

namespace tickora {

class MusicalNoteView : public QLabel {
  public:
    // `note` is a note value in sixteenths (-1 for one bar).
    MusicalNoteView(std::int64_t note, double textSize, QWidget* parent = nullptr);

    std::int64_t note() const { return note_; }
    double textSize() const { return textSize_; }
    // The value's raw number.
    int tag() const { return int(note_); }

  private:
    std::int64_t note_;
    double textSize_;
};

}  // namespace tickora
