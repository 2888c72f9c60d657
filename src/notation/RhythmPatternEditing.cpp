// Pattern-level edits: the application's attachments onto the notes,
// displacement (rotation) of the groups and the shuffle of the groups between
// leading and trailing silent bars.
#include <algorithm>
#include <vector>

#include "notation/RhythmPattern.h"
#include "platform/DevLog.h"

namespace tickora::notation {

namespace {

// Bars that hold groups but no note: the silence that a shuffle keeps in place.
bool isSilentBar(const std::vector<NoteGroup>& groups) {
    return !groups.empty() && std::none_of(groups.begin(), groups.end(),
                                           [](const NoteGroup& g) { return g.numberOfNotes() > 0; });
}

bool isPermutation(const std::vector<int>& order) {
    std::vector<bool> seen(order.size(), false);
    for (int i : order) {
        if (i < 0 || static_cast<std::size_t>(i) >= order.size() || seen[i]) return false;
        seen[i] = true;
    }
    return true;
}

}  // namespace

void RhythmPattern::applyAttachments(const std::vector<TickoraAttachment>& attachments) {
    noteGroups_ = applyingAttachments(attachments, std::move(noteGroups_));
}

std::vector<NoteGroup> RhythmPattern::applyingAttachments(const std::vector<TickoraAttachment>& attachments,
                                                          std::vector<NoteGroup> groups) {
    std::string list = "[";
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        list += (i ? ", \"" : "\"") + attachments[i].description() + "\"";
    }
    DevLog::write("applying attachments: " + list + "]");

    std::size_t cursor = 0;
    for (auto& group : groups) {
        std::vector<Subdivision> subdivisions = group.subdivisions();
        for (auto& old : subdivisions) {
            if (cursor >= attachments.size() || old.state() != SubdivisionState::note) continue;
            const TickoraAttachment& given = attachments[cursor++];
            auto attachment = old.tickoraAttachment() ? old.tickoraAttachment()->merging(given) : given;
            // An empty voice list becomes the one default snare voice.
            old = Subdivision(SubdivisionState::note, std::move(attachment), old.storedNoteLength(),
                              old.voices());
        }
        group.setSubdivisions(std::move(subdivisions));
    }
    return groups;
}

void RhythmPattern::displace(int amount) {
    const auto count = static_cast<long long>(noteGroups_.size());
    if (count > 0) {
        const long long magnitude = amount < 0 ? -static_cast<long long>(amount) : amount;
        const long long steps = magnitude % count;
        if (amount >= 0) {
            std::rotate(noteGroups_.begin(), noteGroups_.end() - steps, noteGroups_.end());
        } else {
            std::rotate(noteGroups_.begin(), noteGroups_.begin() + steps, noteGroups_.end());
        }
    }
    processNoteGroups();
}

std::vector<int> RhythmPattern::shuffle(const std::optional<std::vector<int>>& indices,
                                        const RandomSource& random) {
    auto bars = barNoteGroups();
    std::size_t leading = 0;
    while (leading < bars.size() && isSilentBar(bars[leading])) ++leading;
    std::size_t trailing = bars.size();
    while (trailing > leading && isSilentBar(bars[trailing - 1])) --trailing;

    std::vector<NoteGroup> middle;
    for (std::size_t b = leading; b < trailing; ++b) {
        for (auto& g : bars[b]) middle.push_back(std::move(g));
    }
    const int count = static_cast<int>(middle.size());

    std::vector<int> order;
    if (indices && static_cast<int>(indices->size()) == count && isPermutation(*indices)) {
        order = *indices;
    } else {
        DevLog::write("Rhythms don't match so can't shuffle in the same way");
        order = randomPermutation(count, random);
    }

    std::vector<NoteGroup> groups;
    auto take = [&groups](NoteGroup group) {
        // The bar's copies carry positions and numbers from the old layout;
        // rebuilding from the subdivisions starts them afresh, so the next
        // processing run does not add its offsets on top.
        group.rebuildElements();
        groups.push_back(std::move(group));
    };
    for (std::size_t b = 0; b < leading; ++b) {
        for (auto& g : bars[b]) take(std::move(g));
    }
    for (int j = 0; j < count; ++j) take(middle[order[j]]);
    for (std::size_t b = trailing; b < bars.size(); ++b) {
        for (auto& g : bars[b]) take(std::move(g));
    }
    noteGroups_ = std::move(groups);
    processNoteGroups();
    return order;
}

}  // namespace tickora::notation
