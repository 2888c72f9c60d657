/*
 * pairBeats works out where each group starts, in sixteenths. For each neighbouring pair that
 * starts on a beat and lasts four sixteenths, it asks NoteGroup::joiningBeams for rebeamed copies.
 * extendedBeam decides how the beam of each touched element changes. A pair that cannot be joined
 * is left as it was.
 */
#include "notation/BeatPairing.h"

#include <algorithm>
#include <cstdint>

namespace tickora::notation {

namespace {

enum class Side { towardsLater, fromEarlier };

// The beam of one element once a beam runs past it on the given side; none
// when that element cannot carry a beam.
std::optional<BeamType> extendedBeam(const NoteOrRestElement& element, Side side) {
    if (!isBeamable(element.type)) return std::nullopt;
    // A beamable rest inside a joined beam carries one beam through it on both sides.
    if (element.isRest) return BeamType::middle({1, 0}, {1, 0});
    const BeamType& beam = element.beamType;
    const bool later = side == Side::towardsLater;
    switch (beam.kind) {
        case BeamType::Kind::standAlone:
            // A flagged note turns its flags into full beams toward the join; e.g. tails 2 facing
            // later becomes beamStart({2, 0}).
            return later ? BeamType::beamStart({beam.tails, 0}) : BeamType::beamEnd({beam.tails, 0});
        case BeamType::Kind::beamEnd:
            // An end gains one beam on its later side and becomes middle; seen from earlier it
            // already has a left beam, so it stays.
            return later ? BeamType::middle(beam.left, {1, 0}) : beam;
        case BeamType::Kind::beamStart:
            return later ? beam : BeamType::middle({1, 0}, beam.right);
        case BeamType::Kind::middle:
            return beam;
    }
    return beam;
}

bool isBeamableNote(const NoteOrRestElement& e) {
    return !e.isRest && isBeamable(e.type);
}

}  // namespace

std::optional<std::pair<NoteGroup, NoteGroup>> NoteGroup::joiningBeams(const NoteGroup& second) const {
    const auto& a = elements_;
    const auto& b = second.elements_;
    if (a.empty() || b.empty()) return std::nullopt;

    // A leading rest in the second group is beamed over to its first note.
    std::size_t target = 0;
    if (b[0].isRest) {
        if (b.size() < 2 || !isBeamableNote(b[1])) return std::nullopt;
        target = 1;
    }
    if (!isBeamable(b[target].type)) return std::nullopt;

    const NoteOrRestElement& boundary = a.back();
    // A rest closing the first group is only beamed across when an earlier element of that group
    // is a beamable note.
    if (boundary.isRest && std::none_of(a.begin(), a.end() - 1, isBeamableNote)) return std::nullopt;

    const auto boundaryBeam = extendedBeam(boundary, Side::towardsLater);
    const auto targetBeam = extendedBeam(b[target], Side::fromEarlier);
    const auto restBeam = target == 1 ? extendedBeam(b[0], Side::fromEarlier) : std::optional<BeamType>();
    // Any element that cannot carry the beam cancels the whole join before anything is changed, so
    // the groups are never left half rebeamed.
    if (!boundaryBeam || !targetBeam || (target == 1 && !restBeam)) return std::nullopt;

    std::pair<NoteGroup, NoteGroup> result(*this, second);
    auto rebeam = [](NoteGroup& group, const NoteOrRestElement& element, int index, const BeamType& beam) {
        NoteOrRestElement changed = element;
        changed.beamType = beam;
        group.updateElement(index, std::move(changed));
    };
    rebeam(result.first, boundary, boundary.elementIndexInNoteGroup, *boundaryBeam);
    rebeam(result.second, b[target], static_cast<int>(target), *targetBeam);
    if (restBeam) rebeam(result.second, b[0], 0, *restBeam);
    return result;
}

void pairBeats(std::vector<NoteGroup>& groups) {
    if (groups.size() < 2) return;
    std::vector<std::int64_t> starts;
    starts.reserve(groups.size());
    std::int64_t start = 0;
    for (const auto& g : groups) {
        starts.push_back(start);
        start += g.noteGroupLengthIn16ths();
    }
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
        // Example: lengths 2, 2, 3, 1 start at 0, 2, 4, 7; pairs (0, 1) and (2, 3) are tried,
        // while (1, 2) is skipped because it starts at 2.
        if (starts[i] % 4 != 0) continue;
        if (groups[i].noteGroupLengthIn16ths() + std::int64_t{groups[i + 1].noteGroupLengthIn16ths()} != 4)
            continue;
        if (auto pair = groups[i].joiningBeams(groups[i + 1])) {
            groups[i] = std::move(pair->first);
            groups[i + 1] = std::move(pair->second);
        }
    }
}

}  // namespace tickora::notation
