/*
 * Builds a notation RhythmPattern from a line's stored lists and reads tables and lists back out
 * of it. The constructor checks each rate entry and length pair with DefaultNoteGroupDataHandler,
 * drops the pairs it cannot use, lays each per-note list onto the notes through attachmentList,
 * and makes the time signature layable before handing it all to RhythmPattern::make.
 * rateListAndNoteRates and customRudimentsAndAccents turn the pattern back into the stored lists.
 * The display and shuffle calls pass through to the pattern, which holds all the state.
 */
#include "rhythm/tools/RhythmPatternWrapper.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "rhythm/tools/DefaultNoteGroupDataHandler.h"
#include "rhythm/tools/StoredNumbers.h"

namespace tickora {

using notation::NoteGroup;
using notation::RhythmPattern;
using notation::TickoraAttachment;
using notation::TimeSignature;

namespace {

// Entry i of every list that has one; none when all three are absent or empty.
std::optional<std::vector<TickoraAttachment>> attachmentList(const std::optional<IntList>& rudimentsA,
                                                             const std::optional<IntList>& rudimentsB,
                                                             const std::optional<IntList>& accents) {
    const auto sizeOf = [](const std::optional<IntList>& list) { return list ? list->size() : 0; };
    // The longest list sets the count. Example: three accents and one rudiment-A entry give three
    // attachments, with line1 set only on the first.
    const std::size_t count = std::max({sizeOf(rudimentsA), sizeOf(rudimentsB), sizeOf(accents)});
    if (count == 0) return std::nullopt;
    // A list that is absent or too short leaves that field empty for later notes.
    const auto entry = [](const std::optional<IntList>& list, std::size_t i) -> std::optional<std::int64_t> {
        if (!list || i >= list->size()) return std::nullopt;
        return (*list)[i];
    };
    std::vector<TickoraAttachment> attachments(count);
    for (std::size_t i = 0; i < count; ++i) {
        attachments[i].accent = entry(accents, i);
        attachments[i].line1 = entry(rudimentsA, i);
        attachments[i].line2 = entry(rudimentsB, i);
    }
    return attachments;
}

// Below 1 counts as 1; a bottom the pattern cannot lay out (above 16) is laid
// out as sixteenths, which keeps every note and only moves the bar lines.
TimeSignature layableSignature(int top, int bottom) {
    TimeSignature signature(top, bottom);
    if (!RhythmPattern::checkTimeSignature(signature)) {
        // The log shows signature.top, the top after the constructor's adjustment.
        devlog("Time signature %d/%d cannot be laid out; drawn as %d/16", top, bottom, signature.top);
        signature.bottom = 16;
    }
    return signature;
}

}  // namespace

RhythmPatternWrapper::RhythmPatternWrapper(const Value& rates, const Value& over16ths, int timesigTop,
                                           int timeSigBottom, const std::optional<IntList>& rudimentsA,
                                           const std::optional<IntList>& rudimentsB,
                                           const std::optional<IntList>& accents) {
    const DefaultNoteGroupDataHandler handler;
    // Entries past the shorter list are dropped, e.g. five rates and four lengths give four groups
    // at most.
    const std::size_t count = std::min(rates.size(), over16ths.size());
    if (rates.size() != over16ths.size()) {
        devlog("Rate list has %zu entries but %zu note rates; using %zu", rates.size(), over16ths.size(),
               count);
    }
    std::vector<NoteGroup> groups;
    groups.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A fraction, string or other non-whole length skips its group rather than reading as some
        // other number.
        const auto length = wholeNumber(over16ths.at(i));
        if (!length) {
            devlog("Note rate %zu is not a number; group left out", i);
            continue;
        }
        auto group = handler.makeNoteGroup(rates.at(i), *length);
        if (!group) {
            devlog("Note group %zu left out: %s", i, group.error().localizedDescription.c_str());
            continue;
        }
        groups.push_back(std::move(group).value());
    }
    auto pattern = RhythmPattern::make(std::move(groups), layableSignature(timesigTop, timeSigBottom),
                                       attachmentList(rudimentsA, rudimentsB, accents));
    // The signature was made layable above, so making the pattern cannot fail.
    if (pattern) rhythmPattern_ = std::move(pattern).value();
}

std::vector<NoteGroupRendering> RhythmPatternWrapper::noteGroupDisplayRenderings() const {
    std::vector<NoteGroupRendering> renderings;
    // Groups are listed bar by bar in display order, one rendering each.
    for (const auto& bar : rhythmPattern_.barNoteGroups()) {
        for (const auto& group : bar) {
            NoteGroupRendering& rendering = renderings.emplace_back();
            rendering.notesAndRests.reserve(group.noteOrRestElements().size());
            for (const auto& element : group.noteOrRestElements())
                rendering.notesAndRests.push_back(element.glyph);
            // A snapshot: the group's own tuplet object is shared with its copies.
            if (group.tuplet())
                rendering.tuplet = std::make_shared<const notation::TupletUI>(*group.tuplet());
        }
    }
    return renderings;
}

RhythmPatternNoteGroupResult RhythmPatternWrapper::rateListAndNoteRates() const {
    const DefaultNoteGroupDataHandler handler;
    RhythmPatternNoteGroupResult result;
    // One rate-list entry and one length per group, in pattern order, so the result can be fed
    // back to the constructor.
    for (const auto& group : rhythmPattern_.rhythmPatternNoteGroups()) {
        NoteGroupInput input = handler.makeNoteGroupInput(group);
        result.rateList.push_back(std::move(input.input));
        result.rateListNoteRates.push_back(input.noteGroupLengthIn16ths);
    }
    return result;
}

RhythmPatternAttachmentsResult RhythmPatternWrapper::customRudimentsAndAccents() const {
    RhythmPatternAttachmentsResult result;
    // Each field is collected separately, so a note missing one value shortens only that list.
    for (const auto& element : rhythmPattern_.notesAndRestsInDisplay()) {
        if (!element.tickoraAttachment) continue;
        const TickoraAttachment& attachment = *element.tickoraAttachment;
        if (attachment.line1) result.customRudimentsA.push_back(*attachment.line1);
        if (attachment.line2) result.customRudimentsB.push_back(*attachment.line2);
        if (attachment.accent) result.customAccents.push_back(*attachment.accent);
    }
    return result;
}

IntList RhythmPatternWrapper::voiceCountingSoundIndexes() const {
    IntList indexes;
    // One index per counting element, in the pattern's order.
    for (const auto& element : rhythmPattern_.countingElements()) {
        indexes.push_back(notation::voiceCountingSoundIndex(element));
    }
    return indexes;
}

std::vector<int> RhythmPatternWrapper::shuffleUsingShuffledIndices(
    const std::optional<std::vector<int>>& indices) {
    return rhythmPattern_.shuffle(indices);
}

}  // namespace tickora
