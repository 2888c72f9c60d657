/*
 * Maps each instrument kind to its staff offset, note-head glyph and note-head symbol, and hashes
 * instruments and voices to match their equality.
 */
#include "notation/NoteVoice.h"

#include "notation/Hashing.h"

namespace tickora::notation {

int Instrument::staffOffset() const {
    // All cymbal kinds and the hi-hat foot share -5, snare and cross-stick -1, the kick 1; the
    // toms and unassigned fall to 0.
    switch (kind_) {
        case Kind::hihat:
        case Kind::hihatOpen:
        case Kind::ride:
        case Kind::crash:
        case Kind::hihatFoot:
            return -5;
        case Kind::snare:
        case Kind::snareXStick:
            return -1;
        case Kind::kick:
            return 1;
        case Kind::melodic:
            return pitch_;
        default:
            return 0;
    }
}

namespace {

// Shared by the glyph and symbol lookups so the two agree; cross-stick is the only snare kind with
// a cross head.
bool drawsCrossHead(Instrument::Kind kind) {
    switch (kind) {
        case Instrument::Kind::hihat:
        case Instrument::Kind::hihatOpen:
        case Instrument::Kind::snareXStick:
        case Instrument::Kind::ride:
        case Instrument::Kind::crash:
        case Instrument::Kind::hihatFoot:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string Instrument::noteheadGlyph() const {
    return drawsCrossHead(kind_) ? "F" : "D";
}

const ElementSymbol& Instrument::noteHeadSymbol() const {
    return drawsCrossHead(kind_) ? ElementSymbol::noteX() : ElementSymbol::noteRegular();
}

std::size_t Instrument::hashValue() const {
    HashBuilder h;
    h.add(static_cast<int>(kind_));
    // The pitch is hashed only for melodic kinds, as equality ignores it otherwise, so equal
    // instruments hash alike.
    if (kind_ == Kind::melodic) h.add(pitch_);
    return h.value();
}

}  // namespace tickora::notation

std::size_t std::hash<tickora::notation::NoteVoice>::operator()(
    const tickora::notation::NoteVoice& v) const noexcept {
    // The id is included, as equality compares it too, so two voices with the same instrument and
    // bracketing still differ.
    return tickora::notation::HashBuilder().add(v.id).add(v.instrument).add(v.bracketed).value();
}
