// The percussion voices a note sounds: an instrument (a drum, or a melodic
// pitch), where it sits on the staff and which note head draws it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "notation/ElementSymbol.h"
#include "notation/UUID.h"

namespace tickora::notation {

class Instrument {
  public:
    enum class Kind {
        unassigned,
        hihat,
        hihatOpen,
        snare,
        snareXStick,
        kick,
        highTom,
        midTom,
        lowTom,
        ride,
        crash,
        hihatFoot,
        melodic,
    };

    constexpr Instrument(Kind kind = Kind::unassigned) : kind_(kind) {}
    static constexpr Instrument melodic(int pitch) { return Instrument(Kind::melodic, pitch); }

    Kind kind() const { return kind_; }
    // Only meaningful for melodic instruments.
    int pitch() const { return pitch_; }

    // Half staff spaces from the centre line, negative upwards (a melodic
    // voice sits at its pitch).
    int staffOffset() const;
    // "D" a regular head, "F" a cross head, in the "Rhythms" font.
    std::string noteheadGlyph() const;
    const ElementSymbol& noteHeadSymbol() const;

    friend bool operator==(const Instrument& a, const Instrument& b) {
        return a.kind_ == b.kind_ && (a.kind_ != Kind::melodic || a.pitch_ == b.pitch_);
    }
    std::size_t hashValue() const;

  private:
    constexpr Instrument(Kind kind, int pitch) : kind_(kind), pitch_(pitch) {}
    Kind kind_;
    int pitch_ = 0;
};

enum class PlayingGroup { hands, feet };

struct NoteVoice {
    UUID id;  // a fresh one for every voice made
    Instrument instrument = Instrument::Kind::snare;
    bool bracketed = false;

    NoteVoice() = default;  // the default voice: a snare, not bracketed
    NoteVoice(Instrument instrument_, bool bracketed_) : instrument(instrument_), bracketed(bracketed_) {}

    int staffOffset() const { return instrument.staffOffset(); }
    std::string noteheadGlyph() const { return instrument.noteheadGlyph(); }
    const ElementSymbol& noteHeadSymbol() const { return instrument.noteHeadSymbol(); }

    friend bool operator==(const NoteVoice&, const NoteVoice&) = default;
};

}  // namespace tickora::notation

template <>
struct std::hash<tickora::notation::Instrument> {
    std::size_t operator()(const tickora::notation::Instrument& i) const noexcept { return i.hashValue(); }
};

template <>
struct std::hash<tickora::notation::NoteVoice> {
    std::size_t operator()(const tickora::notation::NoteVoice& v) const noexcept;
};
