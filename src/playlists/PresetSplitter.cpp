#include "playlists/PresetSplitter.h"

#include <algorithm>

#include "rhythm/tools/MetronomeEntityLine.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {
// One group's note rates and note groups are pushed in step; `length` is the sum of its note
// rates.
struct BarGroup {
    Array noteRates;
    Array rateList;
    std::int64_t length = 0;  // sixteenths
};

// An empty list passes. Any entry that is not a non-negative integer rejects the whole list.
const Array* integerList(const Value& value) {
    const Array* list = value.asArray();
    if (!list) return nullptr;
    for (const Value& entry : *list)
        if (!entry.isInteger() || entry.toInt() < 0) return nullptr;
    return list;
}

// A value that is not an array gives an empty list, so its slices below are all empty.
Array listOrEmpty(const Value& value) {
    const Array* list = value.asArray();
    return list ? *list : Array{};
}

void fillOutStoredLine(Metronome& line) {
    MetronomeEntityLine entity(line);
    MetronomeHelpers::fillOutMetronome(entity);
}

// Both ends are clamped into [0, size], so a short list gives a short or empty cut instead of
// reading past its end. For example, with size 4, the range 3..6 gives one entry.
Array clampedSlice(const Array& list, std::int64_t from, std::int64_t to) {
    const auto size = static_cast<std::int64_t>(list.size());
    from = std::clamp<std::int64_t>(from, 0, size);
    to = std::clamp<std::int64_t>(to, 0, size);
    if (from >= to) return {};
    return Array(list.begin() + from, list.begin() + to);
}

}  // namespace

std::string PresetSplitter::barName(std::int64_t first, std::int64_t last) {
    // For example, (3, 3) gives "Bar 3" and (3, 4) gives "Bar 3-4". A `last` below `first` also
    // gives the single form.
    if (last <= first) return "Bar " + std::to_string(first);
    return "Bar " + std::to_string(first) + "-" + std::to_string(last);
}

void PresetSplitter::processBarsWithStartBarNumber(std::int64_t startBarNumber,
                                                   const Value& met0rateListNoteRates,
                                                   const Value& met0rateList, std::int64_t num16thsPerBar,
                                                   const Value& customAccents, const Value& customRudimentA,
                                                   const Value& customRudimentB,
                                                   const BarGroupHandler& completion) {
    const Array* rates = integerList(met0rateListNoteRates);
    const Array* groups = met0rateList.asArray();
    // Extra note groups beyond the note rates are ignored; fewer groups, a bar length below 1 or
    // no handler produce nothing.
    if (!rates || !groups || num16thsPerBar < 1 || groups->size() < rates->size() || !completion) return;
    const Array accents = listOrEmpty(customAccents);
    const Array rudimentA = listOrEmpty(customRudimentA);
    const Array rudimentB = listOrEmpty(customRudimentB);

    const std::int64_t length = num16thsPerBar;
    std::int64_t bar = startBarNumber;
    std::int64_t noteOffset = 0;
    BarGroup group;
    const auto emit = [&](std::int64_t last) {
        // The group's note count sets how many accent and sticking entries it takes. Those entries
        // start at `noteOffset`, which is the sum of the notes in the groups already emitted.
        const std::int64_t notes = Metronome::getNumberOfNotesInRatesList(Value(group.rateList));
        completion(barName(bar, last), group.noteRates, group.rateList,
                   clampedSlice(accents, noteOffset, noteOffset + notes),
                   clampedSlice(rudimentA, noteOffset, noteOffset + notes),
                   clampedSlice(rudimentB, noteOffset, noteOffset + notes));
        // `max` moves the next bar past `last`, so a zero-length tail with `last` = bar - 1 still
        // advances.
        bar = std::max(bar, last) + 1;
        noteOffset += notes;
        group = BarGroup{};
    };
    // For example, with a bar of 16 starting at bar 1 and rates 8, 8, 16, 4: the second 8 reaches
    // 16 and emits "Bar 1", the 16 emits "Bar 2", and the 4 is left for the tail. A single rate of
    // 32 would emit "Bar 1-2".
    for (std::size_t i = 0; i < rates->size(); ++i) {
        group.noteRates.push_back((*rates)[i]);
        group.rateList.push_back((*groups)[i]);
        group.length += (*rates)[i].toInt();
        // A group of no length covers no bar: it joins the next one rather
        // than close a run of zero bars.
        if (group.length > 0 && group.length % length == 0) emit(bar + group.length / length - 1);
    }
    // The tail rounds a partial bar up. In the example above, the 4 gives last = 3 + (4 + 15) / 16
    // - 1 = 3, named "Bar 3".
    if (!group.noteRates.empty()) emit(bar + (group.length + length - 1) / length - 1);
}

void PresetSplitter::splitPresetIntoSetlistSongs(const Preset& preset,
                                                 const std::shared_ptr<Setlist>& setlist,
                                                 std::int64_t insertIndex, std::int64_t startBarNumber) {
    // All edits happen on this copy, so the preset passed in is never changed.
    auto copy = Preset::createCopyOfPreset(preset);
    if (!copy) return;
    ManagedObjectContext* moc = copy->managedObjectContext();
    const auto line0 = copy->met0();
    const auto line1 = copy->met1();
    if (moc && line0 && line1 && !line0->isEmpty()) {
        fillOutStoredLine(*line0);
        fillOutStoredLine(*line1);
        const Value noteRates = line0->rateListNoteRates();
        const Value rateList = line0->rateList();
        const Value accents = line0->customAccents();
        const Value rudimentA = line0->customRudimentA();
        const Value rudimentB = line0->customRudimentB();
        const std::int64_t barLength = line0->numberof16thNotesInBar();
        // The lists were already copied into values above, so clearing the lines here loses none
        // of the data the walk needs.
        line0->clearPatternAccentsAndRudiments();
        line1->clearPatternAccentsAndRudiments();

        // `running` is the row the last item went after; a negative `insertIndex` starts at row 0.
        std::int64_t running = std::max<std::int64_t>(0, insertIndex);
        const auto tempo = static_cast<std::uint16_t>(std::max<std::int64_t>(0, copy->tempoValue()));
        processBarsWithStartBarNumber(
            startBarNumber, noteRates, rateList, barLength, accents, rudimentA, rudimentB,
            [&](const std::string& name, const Array& rates, const Array& groups, const Array& accentCut,
                const Array& cutA, const Array& cutB) {
                // Made outside the playlist and placed here: with the playlist the
                // factory would save the store once more per bar, and a long preset
                // makes hundreds of items. The place is the factory's: after row
                // `running`, or at the end past it. One save follows the walk.
                auto item = SetlistSong::createNewSetlistSongFor(nullptr, copy, -1);
                if (!item) return;
                if (setlist) {
                    // Each item goes right after the previous one while that row is inside the
                    // playlist, and is appended otherwise. `running` also advances without a
                    // playlist, so bar order holds either way.
                    const auto count = static_cast<std::int64_t>(setlist->setlistSongsCount());
                    if (running + 1 < count)
                        setlist->insertObjectInSetlistSongsAtIndex(item,
                                                                   static_cast<std::size_t>(running + 1));
                    else
                        setlist->addSetlistSongsObject(item);
                }
                ++running;
                // Every item plays its bar or run of bars exactly once, at the copy's tempo.
                item->setOverrideRepeatsEnabledValue(true);
                item->setOverrideRepeatsValue(1);
                item->setOverrideTempoValue(tempo);
                const auto own = item->preset();
                const auto line = own ? own->met0() : nullptr;
                if (!line) return;
                own->setName(name);
                line->setRateListNoteRates(Value(rates));
                line->setRateList(Value(groups));
                line->setCustomAccents(Value(accentCut));
                line->setCustomRudimentA(Value(cutA));
                line->setCustomRudimentB(Value(cutB));
                // The flag is zeroed before `updateWhatMetContains` looks at the new lists.
                line->setContainsAccentsDiddlesTiesEtcValue(0);
                line->updateWhatMetContains();
            });
    }
    // This runs whether or not any item was made: one save covers every item and the deleted copy,
    // and its result is ignored.
    if (moc) {
        moc->deleteObject(copy);
        (void)moc->save();
    }
}

}  // namespace tickora
