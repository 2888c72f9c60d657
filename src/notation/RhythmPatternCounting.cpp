// Spoken counting of a pattern: "1 e + a" for sixteenths, "1 + 2 +" in eighth
// metres, "1 t l" for triplets on the beat. The time signature has been
// checked on the way in, so 16 / bottom is at least 1.
#include <cmath>
#include <cstdint>

#include "notation/RhythmPattern.h"

namespace tickora::notation {

namespace {

using Partial16th = CountingElement::Partial16th;
using PartialTriplet = CountingElement::PartialTriplet;

// Beat, then + t + l + over six slots; spread to the group's subdivisions.
std::vector<CountingElement> tripletTemplate(int beat) {
    // Six slots to a beat: the beat's number, then plus, trip, plus, let and plus. The caller
    // spreads them over the group's subdivisions and picks one per note index.
    return {CountingElement::beat(beat),
            CountingElement::partialTriplet(PartialTriplet::plus),
            CountingElement::partialTriplet(PartialTriplet::trip),
            CountingElement::partialTriplet(PartialTriplet::plus),
            CountingElement::partialTriplet(PartialTriplet::letMark),
            CountingElement::partialTriplet(PartialTriplet::plus)};
}

}  // namespace

std::optional<int> RhythmPattern::beatNumber(long long atSixteenth) const {
    // Sixteenths per beat: 4 in 4/4 and 2 in 6/8. A negative position, or one between beats, has
    // no beat number. The number wraps at `top`, so in 3/4 sixteenth 12 gives (12 / 4) % 3 + 1 =
    // 1.
    const long long perBeat = 16 / timeSignature_.bottom;
    if (atSixteenth < 0 || atSixteenth % perBeat != 0) return std::nullopt;
    return static_cast<int>((atSixteenth / perBeat) % timeSignature_.top) + 1;
}

std::vector<CountingElement> RhythmPattern::countingElements(const std::vector<double>& atPositions) const {
    // Whole positions only: any fraction, infinity or NaN gets noCount. Each position is first
    // reduced to its offset within the bar.
    const std::int64_t perBeat = 16 / timeSignature_.bottom;
    const std::int64_t perBar = timeSignature_.top * perBeat;
    // Eighth metres count a beat in two parts ("1 +"); every other bottom counts in four ("1 e +
    // a").
    const std::int64_t partsPerBeat = timeSignature_.bottom == 8 ? 2 : 4;
    std::vector<CountingElement> result;
    result.reserve(atPositions.size());
    for (double x : atPositions) {
        if (!std::isfinite(x) || x != std::trunc(x)) {
            result.push_back(CountingElement::noCount());
            continue;
        }
        // std::fmod keeps the sign of x, so a negative position gives a negative offset. Unless
        // that offset is a whole number of parts, the switch falls to its default case.
        const auto g = static_cast<std::int64_t>(std::fmod(x, static_cast<double>(perBar)));
        switch (g % partsPerBeat) {
            case 0:
                // In 4/4, offset 8 gives beat (8 / 4) % 4 + 1 = 3. In 2/2 a beat is eight
                // sixteenths, so offset 4 starts a part but not a beat, and it is counted as 1.
                result.push_back(CountingElement::beat(
                    g % perBeat == 0 ? static_cast<int>((g / perBeat) % timeSignature_.top) + 1 : 1));
                break;
            case 1:
                // In 6/8 every odd offset is the "+" between two beats: offset 3 gives "+".
                result.push_back(CountingElement::partial16th(timeSignature_.bottom == 8 ? Partial16th::plus
                                                                                         : Partial16th::e));
                break;
            case 2:
                result.push_back(CountingElement::partial16th(Partial16th::plus));
                break;
            case 3:
                result.push_back(CountingElement::partial16th(Partial16th::a));
                break;
            default:  // negative positions
                result.push_back(CountingElement::noCount());
                break;
        }
    }
    return result;
}

// Walks one cycle of the source groups and keeps a running position in sixteenths. A group with no
// notes adds only its length to that position.
std::vector<CountingElement> RhythmPattern::countingElements() const {
    std::vector<CountingElement> result;
    long long pos = 0;
    for (const auto& group : noteGroups_) {
        const int length = group.noteGroupLengthIn16ths();
        const int subdivisions = group.numberOfSubdivisions();
        const std::vector<int> notes = group.noteIndices();
        if (!notes.empty()) {
            const auto beat = beatNumber(pos);
            // Syllables come from the triplet template only for a triplet-based group that is four
            // sixteenths long and starts on a beat. Every other group is counted by the positions
            // of its notes.
            if (length == 4 && group.isTripletBased() && beat) {
                const auto slots = CountingElement::spread(tripletTemplate(*beat), subdivisions);
                for (int i : notes) result.push_back(slots[i]);
            } else {
                std::vector<double> positions;
                positions.reserve(notes.size());
                for (int i : notes) {
                    // Note i of a group sits at pos + i / subdivisions * length. A 4-sixteenth
                    // group with 2 subdivisions at pos 8 puts note 1 at 10, counted "+" in 4/4.
                    // With 5 subdivisions the positions are fractions and get noCount.
                    positions.push_back(static_cast<double>(i) / subdivisions * length +
                                        static_cast<double>(pos));
                }
                const auto counted = countingElements(positions);
                result.insert(result.end(), counted.begin(), counted.end());
            }
        }
        pos += length;
    }
    return result;
}

}  // namespace tickora::notation
