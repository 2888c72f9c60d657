#include "playlists/PlaylistItemCombiner.h"

#include <algorithm>
#include <utility>

#include "playlists/PlaylistItemExpander.h"
#include "playlists/StoredLineFilling.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {
using Key = std::pair<std::int64_t, std::int64_t>;

Key timeSignatureKey(const Preset& preset) {
    const auto line = preset.met0();
    if (!line) return {1, 1};
    return {std::max<std::int64_t>(1, line->timeSignatureTopValue()),
            std::max<std::int64_t>(1, line->timeSignatureBottomValue())};
}

Array arrayOrEmpty(const Value& value) {
    if (const Array* array = value.asArray()) return *array;
    return {};
}

Value joined(const Value& base, const Value& addition) {
    Array out = arrayOrEmpty(base);
    const Array more = arrayOrEmpty(addition);
    out.insert(out.end(), more.begin(), more.end());
    return Value(std::move(out));
}

}  // namespace

std::int64_t PlaylistItemCombiner::maxSongIndex(const Items& items) {
    std::int64_t highest = -1;
    for (const auto& item : items)
        if (item) highest = std::max(highest, item->songIndex());
    return highest;
}

void PlaylistItemCombiner::combineMetronomesWithBase(Metronome& base, const Metronome& addition) {
    base.setRateList(joined(base.rateList(), addition.rateList()));
    base.setRateListNoteRates(joined(base.rateListNoteRates(), addition.rateListNoteRates()));
    base.setCustomAccents(joined(base.customAccents(), addition.customAccents()));
    base.setCustomRudimentA(joined(base.customRudimentA(), addition.customRudimentA()));
    base.setCustomRudimentB(joined(base.customRudimentB(), addition.customRudimentB()));
}

PlaylistItemCombiner::Items PlaylistItemCombiner::combineSetlistSongs(const Items& items,
                                                                      const std::shared_ptr<Setlist>& setlist,
                                                                      const std::string& name) {
    Items made;
    if (items.empty() || !items.front() || !items.front()->preset() ||
        !items.front()->preset()->managedObjectContext())
        return made;

    PlaylistItemExpander expander;
    const Items flat = expander.expandItems(items);

    std::vector<Items> runs;
    bool haveKey = false;
    Key previous{};
    for (const auto& copy : flat) {
        const auto preset = copy->preset();
        if (!preset) continue;
        const Key key = timeSignatureKey(*preset);
        if (!haveKey || key != previous) runs.emplace_back();
        runs.back().push_back(copy);
        previous = key;
        haveKey = true;
    }

    std::int64_t row = maxSongIndex(items);
    int k = 0;
    for (const auto& run : runs) {
        if (run.empty() || !run.front()->preset()) continue;
        const auto first = run.front()->preset();
        auto templ = Preset::createCopyOfPreset(*first);
        if (!templ) continue;
        ManagedObjectContext* moc = templ->managedObjectContext();
        Preset::setNameForPreset(k == 0 ? name : name + " ( " + std::to_string(k) + ")", *templ);
        ++k;
        templ->setRepeatsValue(1);
        const auto base0 = templ->met0();
        const auto base1 = templ->met1();
        if (base0 && base1) {
            base0->clearPatternAccentsAndRudiments();
            base1->clearPatternAccentsAndRudiments();
            for (const auto& copy : run) {
                const auto preset = copy->preset();
                const auto line0 = preset ? preset->met0() : nullptr;
                const auto line1 = preset ? preset->met1() : nullptr;
                if (!line0 || !line1) continue;
                fillOutStoredLine(*line0);
                fillOutStoredLine(*line1);
                combineMetronomesWithBase(*base0, *line0);
                combineMetronomesWithBase(*base1, *line1);
            }
            for (const auto& line : {base0, base1}) {
                line->setContainsAccentsDiddlesTiesEtcValue(0);
                line->updateWhatMetContains();
            }
            if (auto item = SetlistSong::createNewSetlistSongFor(setlist, templ, row)) {
                made.push_back(item);
                ++row;
            }
        }
        if (moc) moc->deleteObject(templ);
    }

    for (const auto& copy : expander.copiedSetlistSongs()) {
        ManagedObjectContext* moc = copy->managedObjectContext();
        if (!moc) continue;
        // The copy's own preset goes with it; the originals are untouched.
        if (auto preset = copy->preset()) moc->deleteObject(preset);
        moc->deleteObject(copy);
    }
    return made;
}

}  // namespace tickora
