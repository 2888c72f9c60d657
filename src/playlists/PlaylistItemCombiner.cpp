/*
 * Merges a chosen run of playlist items into new combined items, one for each stretch of equal
 * time signature. PlaylistItemExpander::walk unrolls the items in play order, and each preset is
 * pushed once per time it plays. Each run's first preset is copied as a template, named and set to
 * one repeat. Then the completed lists of every played preset are appended to the template's two
 * lines. A new item is created from each template at rising song indices after the highest one in
 * the input.
 */
#include "playlists/PlaylistItemCombiner.h"

#include <algorithm>
#include <utility>

#include "platform/DevLog.h"
#include "playlists/PlaylistItemExpander.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "rhythm/tools/MetronomeLine.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {
using Key = std::pair<std::int64_t, std::int64_t>;

// A preset without met0 gets the key 1/1. A top or bottom below 1 counts as 1.
Key timeSignatureKey(const Preset& preset) {
    const auto line = preset.met0();
    if (!line) return {1, 1};
    return {std::max<std::int64_t>(1, line->timeSignatureTopValue()),
            std::max<std::int64_t>(1, line->timeSignatureBottomValue())};
}

// A value that is not an array reads as empty, so appending it adds nothing.
Array arrayOrEmpty(const Value& value) {
    if (const Array* array = value.asArray()) return *array;
    return {};
}

// Keeps the base entries first and then the addition's, in order.
Value joined(const Value& base, const Value& addition) {
    Array out = arrayOrEmpty(base);
    const Array more = arrayOrEmpty(addition);
    out.insert(out.end(), more.begin(), more.end());
    return Value(std::move(out));
}

// A stored line's lists, completed as fillOutMetronome completes them, in
// values: the played preset itself is not touched.
bool filledLine(const std::shared_ptr<Metronome>& stored, PlainMetronomeLine& line) {
    // Returns false without a stored line. The caller reuses one line object, and all four lists
    // are overwritten on each call.
    if (!stored) return false;
    line.rates = stored->rateList();
    line.accents = stored->customAccents();
    line.rudimentA = stored->customRudimentA();
    line.rudimentB = stored->customRudimentB();
    MetronomeHelpers::fillOutMetronome(line);
    return true;
}
}  // namespace

// Null items are skipped. The result is -1 when no item is left to read.
std::int64_t PlaylistItemCombiner::maxSongIndex(const Items& items) {
    std::int64_t highest = -1;
    for (const auto& item : items)
        if (item) highest = std::max(highest, item->songIndex());
    return highest;
}

// PlainMetronomeLine carries no note rates, so they come from the stored line as a separate
// argument.
void PlaylistItemCombiner::appendLine(Metronome& base, const PlainMetronomeLine& addition,
                                      const Value& noteRates) {
    base.setRateList(joined(base.rateList(), addition.rates));
    base.setRateListNoteRates(joined(base.rateListNoteRates(), noteRates));
    base.setCustomAccents(joined(base.customAccents(), addition.accents));
    base.setCustomRudimentA(joined(base.customRudimentA(), addition.rudimentA));
    base.setCustomRudimentB(joined(base.customRudimentB(), addition.rudimentB));
}

void PlaylistItemCombiner::combineMetronomesWithBase(Metronome& base, const Metronome& addition) {
    base.setRateList(joined(base.rateList(), addition.rateList()));
    base.setRateListNoteRates(joined(base.rateListNoteRates(), addition.rateListNoteRates()));
    base.setCustomAccents(joined(base.customAccents(), addition.customAccents()));
    base.setCustomRudimentA(joined(base.customRudimentA(), addition.customRudimentA()));
    base.setCustomRudimentB(joined(base.customRudimentB(), addition.customRudimentB()));
}

// The unrolled run is read straight from the chosen items: every copy the
// design makes would only be read and deleted again, and each copy is a store
// write. The result is the same; the store is spared 2 writes per played item.
PlaylistItemCombiner::Items PlaylistItemCombiner::combineSetlistSongs(const Items& items,
                                                                      const std::shared_ptr<Setlist>& setlist,
                                                                      const std::string& name) {
    // An empty list, a null first item, or a first item without a preset or managed object context
    // gives an empty result. So does any null item, or an unrolled length that does not fit, which
    // is also logged.
    Items made;
    if (items.empty() || !items.front() || !items.front()->preset() ||
        !items.front()->preset()->managedObjectContext())
        return made;
    for (const auto& item : items)
        if (!item) return made;
    if (!PlaylistItemExpander::sizeOf(items).fits()) {
        DevLog::write(PlaylistItemExpander::kTooLong);
        return made;
    }

    // Runs of equal time signature over the played presets, in play order.
    std::vector<std::vector<std::shared_ptr<Preset>>> runs;
    bool haveKey = false;
    Key previous{};
    PlaylistItemExpander::walk(items, true, [&](const SetlistSong& item, std::uint64_t times) {
        const auto preset = item.preset();
        if (!preset) return true;
        const Key key = timeSignatureKey(*preset);
        // A new run opens on the first preset or when the key changes. This happens before the
        // copies are pushed, so a preset played 0 times can leave an empty run.
        if (!haveKey || key != previous) runs.emplace_back();
        for (std::uint64_t n = 0; n < times; ++n) runs.back().push_back(preset);
        previous = key;
        haveKey = true;
        return true;
    });

    // The first new item takes the highest existing song index, and each next item takes one more.
    std::int64_t row = maxSongIndex(items);
    int k = 0;
    for (const auto& run : runs) {
        if (run.empty()) continue;
        auto templ = Preset::createCopyOfPreset(*run.front());
        if (!templ) continue;
        ManagedObjectContext* moc = templ->managedObjectContext();
        // With the name "Set", the runs are named "Set", "Set ( 1)", "Set ( 2)".
        Preset::setNameForPreset(k == 0 ? name : name + " ( " + std::to_string(k) + ")", *templ);
        ++k;
        templ->setRepeatsValue(1);
        const auto base0 = templ->met0();
        const auto base1 = templ->met1();
        // Without both lines no item is made, but the run still used up its name number.
        if (base0 && base1) {
            base0->clearPatternAccentsAndRudiments();
            base1->clearPatternAccentsAndRudiments();
            PlainMetronomeLine line0, line1;
            for (const auto& preset : run) {
                // A played preset missing either line adds nothing to either line, which keeps the
                // two lines the same length.
                if (!filledLine(preset->met0(), line0) || !filledLine(preset->met1(), line1)) continue;
                appendLine(*base0, line0, preset->met0()->rateListNoteRates());
                appendLine(*base1, line1, preset->met1()->rateListNoteRates());
            }
            // The contains flag is zeroed first, then updateWhatMetContains is called on the
            // joined lists.
            for (const auto& line : {base0, base1}) {
                line->setContainsAccentsDiddlesTiesEtcValue(0);
                line->updateWhatMetContains();
            }
            if (auto item = SetlistSong::createNewSetlistSongFor(setlist, templ, row)) {
                made.push_back(item);
                ++row;
            }
        }
        // The template is passed to its context's deleteObject whether or not an item was created
        // from it.
        if (moc) moc->deleteObject(templ);
    }
    return made;
}

}  // namespace tickora
