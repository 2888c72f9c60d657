/*
 * Builds a rhythm pattern from note groups and a time signature and keeps derived tables in step
 * with them. processNoteGroups rebuilds those tables from the stored groups, signature and cycle
 * count; make calls it, and setTimeSignature and setNumberOfCycles call it when their value
 * changes. Processing copies each group once per cycle, advances a sixteenth-note position to
 * assign bars and record bar lines, renumbers and shifts the copies, and gathers them into bars
 * that each become one repeat group. The remaining methods read these tables or the stored groups.
 */
#include "notation/RhythmPattern.h"

#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "notation/NoteGroupTotals.h"
#include "notation/RhythmPatternError.h"
#include "platform/DevLog.h"

namespace tickora::notation {

namespace {

// A group's subdivisions counted by state, over one list of groups.
int countSubdivisions(const std::vector<NoteGroup>& groups, bool notesOnly) {
    int count = 0;
    for (const auto& g : groups) count += notesOnly ? g.numberOfNotes() : g.numberOfVisibleElements();
    return count;
}

}  // namespace

// Without groups every derived field is empty, which is what processing gives.
RhythmPattern::RhythmPattern() = default;

Result<RhythmPattern> RhythmPattern::make(std::vector<NoteGroup> noteGroups, TimeSignature timeSignature,
                                          const std::optional<std::vector<TickoraAttachment>>& attachments) {
    // An invalid time signature returns its error before anything is built.
    if (auto status = checkTimeSignature(timeSignature); !status) return status.error();
    RhythmPattern pattern;
    pattern.timeSignature_ = timeSignature;
    pattern.noteGroups_ = std::move(noteGroups);
    // Attachments go onto the raw groups before processing, so the derived tables reflect them.
    if (attachments) {
        pattern.applyAttachments(*attachments);
        DevLog::write("attachments applied.");
    }
    pattern.processNoteGroups();
    return pattern;
}

Status RhythmPattern::checkTimeSignature(const TimeSignature& timeSignature) {
    // The lower number is kept within 1 to 16 because processing divides 16 by it to get
    // sixteenths per beat.
    if (timeSignature.top < 1 || timeSignature.bottom < 1 || timeSignature.bottom > 16) {
        return rhythmPatternError(RhythmPatternErrorCode::invalidTimeSignatureFormat);
    }
    return Status::success();
}

Status RhythmPattern::setTimeSignature(const TimeSignature& timeSignature) {
    if (auto status = checkTimeSignature(timeSignature); !status) return status;
    if (timeSignature != timeSignature_) {
        timeSignature_ = timeSignature;
        processNoteGroups();
    }
    return Status::success();
}

void RhythmPattern::setNumberOfCycles(int cycles) {
    // Negative counts clamp to 0; zero cycles leave the display lists, bars and repeat groups
    // empty.
    cycles = cycles < 0 ? 0 : cycles;
    if (cycles == numberOfCycles_) return;
    numberOfCycles_ = cycles;
    processNoteGroups();
}

void RhythmPattern::processNoteGroups() {
    DevLog::write("processNoteGroups");
    barlineLocations_.clear();
    barlineLocationsAsPercentage_.clear();
    rhythmPatternNoteGroups_.clear();
    indexesForRate_.clear();
    rateIndexForPosition_.clear();

    // Checked on every way in, so never below 1.
    const double perBar =
        static_cast<double>(std::int64_t{timeSignature_.top} * (16 / timeSignature_.bottom));
    const int groupCount = static_cast<int>(noteGroups_.size());

    // Position is in sixteenths; perBar above is the bar's length in them, e.g. 4/4 gives 16 and
    // 6/8 gives 12.
    double position = 0;  // sixteenths from the start of the display
    int elementCounter = 0;
    NoteGroupTotals totals;
    int currentBar = 0;
    std::vector<NoteGroup> barGroups;
    std::vector<Bar> bars;
    allElementsByBar_.clear();  // keeps its capacity for the next run
    rhythmPatternNoteGroups_.reserve(static_cast<std::size_t>(groupCount) * numberOfCycles_);
    indexesForRate_.reserve(rhythmPatternNoteGroups_.capacity());

    for (int cycle = 0; cycle < numberOfCycles_; ++cycle) {
        for (int k = 0; k < groupCount; ++k) {
            NoteGroup group = noteGroups_[k];
            const double subdivisions = group.numberOfSubdivisions();
            const double length = group.noteGroupLengthIn16ths();
            group.updateEachElement([&](NoteOrRestElement& e) {
                const double start = position;
                // Each element advances by its share of the group's length: with 3 subdivisions
                // over 4 sixteenths each step is 4/3, and snapping turns a sum landing just short
                // of 4 back into 4.
                position += e.lengthInSubdivisions * length / subdivisions;
                position = snappedPosition(position);
                // With 16 per bar, an element from 12 to 16 ends exactly on the line and records
                // its index plus 1; one from 14 to 18 records its index plus 0.5.
                if (std::floor(position / perBar) != std::floor(start / perBar)) {
                    const double bars = position / perBar;
                    // On the bar line after the element, or inside it.
                    barlineLocations_.push_back(elementCounter + (bars == std::floor(bars) ? 1.0 : 0.5));
                }
                // Taken from the start, so an element crossing a bar line counts in the bar it
                // starts in.
                e.bar = static_cast<int>(std::trunc(start / perBar));
                e.parentNoteGroupIndex = k;
                ++elementCounter;
                allElementsByBar_.push_back(e);
            });

            // A group belongs to the bar in which its last element starts.
            const auto& elements = group.noteOrRestElements();
            // Empty groups never close a bar; when the last element moves on, the groups gathered
            // so far become the finished bar.
            if (!elements.empty() && elements.back().bar != currentBar) {
                currentBar = elements.back().bar;
                bars.emplace_back(timeSignature_, std::move(barGroups));
                barGroups.clear();
            }

            const NoteGroupTotals before = totals;
            // Counts before this group run across earlier groups and cycles, so indexes continue
            // through the whole display.
            group.renumber(before.subdivisions, before.visibleElements, before.notes);
            barGroups.push_back(group);
            // barGroups took its copy first, so only the pattern-wide list gets positions shifted
            // by the quarters of all earlier groups.
            group.offsetPositions(before.baseLengthInQuarters, false);
            rhythmPatternNoteGroups_.push_back(std::move(group));

            const NoteGroupTotals own = NoteGroupTotals::of(noteGroups_[k]);
            totals += own;
            // With groups of 3 and 2 visible elements, the first cycle gives index lists {0, 1, 2}
            // and {3, 4} and rate indexes 0, 0, 0, 1, 1; a second cycle continues with {5, 6, 7},
            // {8, 9} and rates 2, 2, 2, 3, 3.
            std::vector<int> positions(own.visibleElements);
            for (int i = 0; i < own.visibleElements; ++i) positions[i] = before.visibleElements + i;
            indexesForRate_.push_back(std::move(positions));
            rateIndexForPosition_.insert(rateIndexForPosition_.end(), own.visibleElements,
                                         cycle * groupCount + k);
        }
        // One cycle's counts are taken once, from the stored groups; with zero cycles they keep
        // their previous values.
        if (cycle == 0) {
            numberOfVisibleElementsInOneCycle_ = countSubdivisions(noteGroups_, false);
            numberOfNotesInOneCycle_ = countSubdivisions(noteGroups_, true);
        }
    }
    if (!barGroups.empty()) bars.emplace_back(timeSignature_, std::move(barGroups));

    repeatGroups_.clear();
    repeatGroups_.reserve(bars.size());
    // Each bar becomes its own repeat group, numbered from 1.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].displayBarNumber = static_cast<int>(i) + 1;
        RepeatGroup& repeat = repeatGroups_.emplace_back();
        repeat.bars.push_back(std::move(bars[i]));  // a braced list would copy the bar
    }

    notesAndRestsInDisplay_.clear();
    noteOrRestAtIndexInDisplay_.clear();
    locationsOfNotesInDisplay_.clear();
    notesAndRestsInDisplay_.reserve(elementCounter);
    for (const auto& g : rhythmPatternNoteGroups_) {
        for (const auto& e : g.noteOrRestElements()) {
            notesAndRestsInDisplay_.push_back(e);
            // Renumbering clears the note number of every rest.
            noteOrRestAtIndexInDisplay_.push_back(e.isRest ? -1 : e.noteNumber.value_or(-1));
            if (!e.isRest) locationsOfNotesInDisplay_.push_back(e.elementIndexInRhythmPattern);
        }
    }
    // With 8 elements, a bar line recorded at 4 becomes 0.5. Bar lines are recorded only while
    // walking elements, so the count is never zero when one is divided.
    const double count = static_cast<double>(notesAndRestsInDisplay_.size());
    barlineLocationsAsPercentage_.reserve(barlineLocations_.size());
    for (double location : barlineLocations_) barlineLocationsAsPercentage_.push_back(location / count);
}

double RhythmPattern::snappedPosition(double sixteenths) {
    // Rounds half up for the non-negative positions used here and snaps only within 0.0001, so
    // 3.99999 becomes 4 while 4.5 stays.
    const double rounded = std::trunc(sixteenths + 0.5);
    return std::fabs(sixteenths - rounded) < 0.0001 ? rounded : sixteenths;
}

void RhythmPattern::setRepeatCount(int count) {
    // Nothing is reprocessed; the next processing rebuilds the repeat groups and drops the count
    // set here.
    for (auto& group : repeatGroups_) group.repeatCount = count;
}

bool RhythmPattern::isSwingable() const {
    // Only plain sixteenths and eighths count; dotted values do not, and an empty display gives
    // false.
    for (const auto& e : notesAndRestsInDisplay_) {
        if (e.type == NoteValueBase64::sixteenth || e.type == NoteValueBase64::eighth) return true;
    }
    return false;
}

bool RhythmPattern::isShuffleable() const {
    // Duplicate looks collapse, so fewer than two distinct looks, including no groups at all, give
    // false.
    std::unordered_set<std::int64_t> looks;
    for (const auto& g : noteGroups_) looks.insert(g.idUniqueToNoteRestVisual());
    return looks.size() > 1;
}

std::vector<std::vector<NoteGroup>> RhythmPattern::barNoteGroups() const {
    std::vector<std::vector<NoteGroup>> groups;
    for (const auto& repeat : repeatGroups_) {
        for (const auto& bar : repeat.bars) groups.push_back(bar.barRelativeNoteGroups);
    }
    return groups;
}

std::vector<NoteOrRestElement> RhythmPattern::allNoteOrRestElements() const {
    std::vector<NoteOrRestElement> elements;
    for (const auto& repeat : repeatGroups_) {
        for (const auto& bar : repeat.bars) {
            for (const auto& g : bar.barRelativeNoteGroups) {
                elements.insert(elements.end(), g.noteOrRestElements().begin(), g.noteOrRestElements().end());
            }
        }
    }
    return elements;
}

std::vector<std::string> RhythmPattern::allStringRenderings() const {
    std::vector<std::string> renderings;
    // Reads the stored groups, so it yields one cycle's renderings whatever the cycle count.
    for (const auto& g : noteGroups_) {
        renderings.insert(renderings.end(), g.stringRendering().begin(), g.stringRendering().end());
    }
    return renderings;
}

}  // namespace tickora::notation
