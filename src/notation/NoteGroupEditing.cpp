// The note-group editor's operations. Each changes this copy and leaves it
// consistent (elements, tuplet and glyphs rebuilt); none of them touches the
// identity fields, which describe the group as it was made.
#include <algorithm>

#include "notation/NoteGroup.h"

namespace tickora::notation {

namespace {

// A held step: it extends the sounding element before it, so it neither sounds nor shows as a rest
// of its own.
Subdivision heldStep(std::optional<TickoraAttachment> attachment = std::nullopt) {
    return Subdivision(SubdivisionState::consolidatedRest, std::move(attachment));
}

// Every visible rest becomes a held step that lengthens the element before it. A held step in
// first place is turned back into a visible rest by assignNoteLengths during the rebuild.
void joinVisibleRestsToPrevious(std::vector<Subdivision>& subs) {
    for (auto& s : subs) {
        if (s.state() == SubdivisionState::visibleRest) s.setState(SubdivisionState::consolidatedRest);
    }
}

}  // namespace

void NoteGroup::setAllowRests(bool allow) {
    // Turning rests on leaves the steps as they are; only turning them off rewrites existing
    // visible rests.
    allowRests_ = allow;
    if (allow) return;
    std::vector<Subdivision> subs = *subdivisions_;
    joinVisibleRestsToPrevious(subs);
    setSubdivisions(std::move(subs));
}

void NoteGroup::toggleSubdivision(int index) {
    // An index outside the steps is ignored without any change.
    if (index < 0 || index >= numberOfSubdivisions()) return;
    const Subdivision& old = (*subdivisions_)[index];
    SubdivisionState next = SubdivisionState::note;
    // The cycle is note, then held, then visible rest (only while rests are allowed, otherwise
    // back to note), then note. The step's attachment is kept.
    switch (old.state()) {
        case SubdivisionState::note:
            next = SubdivisionState::consolidatedRest;
            break;
        case SubdivisionState::consolidatedRest:
            next = allowRests_ ? SubdivisionState::visibleRest : SubdivisionState::note;
            break;
        case SubdivisionState::visibleRest:
            next = SubdivisionState::note;
            break;
    }
    Subdivision replacement(next, old.tickoraAttachment());
    subdivisions_.mutate()[index] = std::move(replacement);
    // Elements, beams and glyphs are derived from the steps, so they must be rebuilt after the
    // in-place change.
    rebuildElements();
}

void NoteGroup::splitNotes() {
    // Values are in 64ths, so a step of raw value 1 (a sixty-fourth) cannot be halved.
    if (rawValue(subdivisionNoteType_) < 2) return;
    // New steps carry accent 0 when the group carries accents, so the accent
    // line keeps one entry per step.
    const std::optional<TickoraAttachment> attachment =
        startsWithAccent()
            ? std::optional<TickoraAttachment>(TickoraAttachment{0, std::nullopt, std::nullopt})
            : std::nullopt;
    std::vector<Subdivision> doubled;
    doubled.reserve(subdivisions_->size() * 2);
    // A held step after each original step keeps every note's sounding length. For example, four
    // sixteenth notes become eight thirty-second steps, with each note held for two steps.
    for (const auto& s : *subdivisions_) {
        doubled.push_back(s);
        doubled.push_back(heldStep(attachment));
    }
    setSubdivisions(std::move(doubled));
}

void NoteGroup::invertNotes() {
    // Read before the loop, because the loop rewrites the states that startsWithAccent may depend
    // on.
    const bool accented = startsWithAccent();
    int visibleRests = 0;
    for (auto& s : subdivisions_.mutate()) {
        // Notes become visible rests, and held steps and visible rests both become notes.
        s.setState(s.state() == SubdivisionState::note ? SubdivisionState::visibleRest
                                                       : SubdivisionState::note);
        if (s.state() == SubdivisionState::visibleRest) ++visibleRests;
        if (!accented) continue;
        TickoraAttachment attachment = s.tickoraAttachment().value_or(TickoraAttachment{});
        if (!attachment.accent) attachment.accent = 0;
        s.setTickoraAttachment(attachment);
    }
    // Two or more rests after inverting turn rests on so that they stay visible; a single rest
    // does not, and this method never turns rests off.
    if (visibleRests >= 2) allowRests_ = true;
    rebuildElements();
}

void NoteGroup::doubleTime() {
    // Only the length changes and the steps stay the same, so each step gets shorter. Integer
    // halving turns a length of 3 into 1.
    setNoteGroupLengthIn16ths(length_ / 2);
    rebuildElements();
}

void NoteGroup::halfTime() {
    setNoteGroupLengthIn16ths(length_ * 2);
    rebuildElements();
}

void NoteGroup::displace(int amount) {
    // An empty list must be rejected here, since rotating around begin + 1 needs at least one
    // step.
    if (subdivisions_->empty()) return;
    std::vector<Subdivision> subs = *subdivisions_;
    if (amount >= 0) {
        // Any amount of zero or more moves exactly one step; the size of amount does not matter.
        std::rotate(subs.rbegin(), subs.rbegin() + 1, subs.rend());  // last to the front
    } else {
        std::rotate(subs.begin(), subs.begin() + 1, subs.end());  // first to the end
    }
    // Rotation can put a visible rest into a group that allows none, so such rests are joined to
    // the previous element again.
    if (!allowRests_) joinVisibleRestsToPrevious(subs);
    setSubdivisions(std::move(subs));
}

void NoteGroup::interpretWithHeldSteps(const std::vector<int>& insertionIndices) {
    // The steps are taken in runs of four; a group whose step count is not a multiple of four is
    // left unchanged.
    if (subdivisions_->size() % 4 != 0) return;
    const Subdivision held = heldStep();  // every inserted step shares its id
    std::vector<Subdivision> result;
    result.reserve(subdivisions_->size() / 4 * (4 + insertionIndices.size()));
    for (std::size_t start = 0; start < subdivisions_->size(); start += 4) {
        std::vector<Subdivision> run(subdivisions_->begin() + start, subdivisions_->begin() + start + 4);
        // The indices are applied in order to the growing run, so each one counts steps already
        // inserted. With {1, 3, 5}, a b c d becomes a H b H c H d, seven steps per run.
        for (int index : insertionIndices) run.insert(run.begin() + index, held);
        result.insert(result.end(), run.begin(), run.end());
    }
    setSubdivisions(std::move(result));
}

void NoteGroup::interpretAsQuintuplets() {
    interpretWithHeldSteps({1});
}

void NoteGroup::interpretAsSeptuplets() {
    interpretWithHeldSteps({1, 3, 5});
}

}  // namespace tickora::notation
