/*
 * Holds one or several note groups as one unit and joins the beams of a two-group beat. It derives
 * identity hashes, a total length in sixteenths and a complexity for the unit, and the query
 * methods walk the parts in order. rate() reads the visual hash, so each constructor sets the
 * hashes before calling it.
 */
#include "notation/CompoundNoteGroup.h"

#include <algorithm>

namespace tickora::notation {

namespace {

// Visual hashes of the compound shapes that belong to the sextuplet and
// thirty-second level whatever their parts are rated: an eighth and a
// sixteenth triplet (either order), a sextuplet beat, eight thirty-seconds,
// and four thirty-seconds with an eighth (either order).
constexpr std::int64_t kSextupletAnd32ndShapes[] = {
    467845724175LL,         14502730531155LL,     -9074266380448162371LL,
    -7515762420763173625LL, 431997895345215428LL, 432156533078179268LL,
};

}  // namespace

CompoundNoteGroup::CompoundNoteGroup(NoteGroup noteGroup)
    : idCombo_(noteGroup.idUniqueToNoteRestAndSubdivisionCombo()),
      idVisual_(noteGroup.idUniqueToNoteRestVisual()),
      length_(noteGroup.noteGroupLengthIn16ths()) {
    // The initializers read the hashes and length from noteGroup before the body moves it into the
    // list.
    noteGroups_.push_back(std::move(noteGroup));
    rate();
}

CompoundNoteGroup::CompoundNoteGroup(std::vector<NoteGroup> noteGroups) : noteGroups_(std::move(noteGroups)) {
    // Only exactly two parts totalling four sixteenths are rebeamed; if joiningBeams declines, the
    // parts are kept as given.
    if (noteGroups_.size() == 2 &&
        noteGroups_[0].noteGroupLengthIn16ths() + std::int64_t{noteGroups_[1].noteGroupLengthIn16ths()} ==
            4) {
        if (auto pair = noteGroups_[0].joiningBeams(noteGroups_[1])) {
            noteGroups_[0] = std::move(pair->first);
            noteGroups_[1] = std::move(pair->second);
        }
    }
    // The hashes are taken after rebeaming, so a joined pair hashes with its joined beams.
    std::vector<std::int64_t> combos, visuals;
    for (const auto& g : noteGroups_) {
        combos.push_back(g.idUniqueToNoteRestAndSubdivisionCombo());
        visuals.push_back(g.idUniqueToNoteRestVisual());
        // length_ starts at 0 from its default initializer and adds up the lengths of the parts.
        length_ += g.noteGroupLengthIn16ths();
    }
    idCombo_ = combinedHash(combos);
    idVisual_ = combinedHash(visuals);
    rate();
}

void CompoundNoteGroup::rate() {
    // A listed shape overrides the ratings of its parts. Otherwise the first part's complexity
    // stands for the whole unit, and an empty list is rated custom.
    if (std::find(std::begin(kSextupletAnd32ndShapes), std::end(kSextupletAnd32ndShapes), idVisual_) !=
        std::end(kSextupletAnd32ndShapes)) {
        complexity_ = NoteGroup::Complexity::includeCommonSextupletAnd32nds;
    } else if (noteGroups_.empty()) {
        complexity_ = NoteGroup::Complexity::custom;
    } else {
        complexity_ = noteGroups_.front().complexity();
    }
}

std::int64_t CompoundNoteGroup::combinedHash(const std::vector<std::int64_t>& values) {
    std::uint64_t h = 17;
    // Unsigned arithmetic makes overflow wrap rather than be undefined; e.g. {5} gives 17 x 31 + 5
    // = 532, and {5, 7} gives 532 x 31 + 7 = 16499.
    for (std::int64_t v : values) h = h * 31u + static_cast<std::uint64_t>(v);
    return static_cast<std::int64_t>(h);
}

std::vector<NoteOrRestElement> CompoundNoteGroup::allElements() const {
    std::vector<NoteOrRestElement> all;
    for (const auto& g : noteGroups_) {
        all.insert(all.end(), g.noteOrRestElements().begin(), g.noteOrRestElements().end());
    }
    return all;
}

int CompoundNoteGroup::numberOfNotes() const {
    int count = 0;
    for (const auto& g : noteGroups_) {
        for (const auto& e : g.noteOrRestElements()) count += e.isRest ? 0 : 1;
    }
    return count;
}

int CompoundNoteGroup::numberOfSubdivisions() const {
    int count = 0;
    for (const auto& g : noteGroups_) count += g.numberOfSubdivisions();
    return count;
}

bool CompoundNoteGroup::hasEmptyTuplet() const {
    return std::any_of(noteGroups_.begin(), noteGroups_.end(),
                       [](const auto& g) { return g.isEmptyTuplet(); });
}

bool CompoundNoteGroup::hasDottedNote() const {
    return std::any_of(noteGroups_.begin(), noteGroups_.end(),
                       [](const auto& g) { return g.hasDottedNote(); });
}

std::optional<NoteValueBase64> CompoundNoteGroup::shortestNoteValue() const {
    std::optional<NoteValueBase64> shortest;
    for (const auto& g : noteGroups_) {
        // Keeps the smallest value seen; parts that have no value are skipped.
        if (auto v = g.shortestNoteValue(); v && (!shortest || *v < *shortest)) shortest = v;
    }
    return shortest;
}

}  // namespace tickora::notation
