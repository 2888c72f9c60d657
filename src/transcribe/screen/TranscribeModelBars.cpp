// Everything the transcribe screen shows about bars and sections, worked out
// from the short stored list of bar positions: numbers, ends and beats, the
// time signature where it changes, auto-numbered section names, section
// colours from the user's labels, and the tempo of each bar, section and song.
//
// Every rule walks `bars` in list order on a copy and writes it back once, so
// observers see one change per operation. Nothing here sorts the list.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "platform/DevLog.h"
#include "platform/Locale.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

namespace {

std::string timeSigText(const notation::TimeSignature& sig) {
    // Top over bottom, so 6 over 8 reads "6/8".
    return std::to_string(sig.top) + "/" + std::to_string(sig.bottom);
}

// A tempo stored as a whole number; lengths too short for one give 0 like
// lengths of nothing.
std::optional<std::int64_t> wholeTempo(double tempo) {
    // A zero length divides to infinity and is refused here. The bound keeps the conversion
    // defined, and whole tempi are truncated, so 119.9 gives 119.
    if (!std::isfinite(tempo) || std::fabs(tempo) >= 9.0e18) return std::nullopt;
    return static_cast<std::int64_t>(tempo);
}

}  // namespace

void TranscribeModel::updateBarNumbering() {
    // The bars are numbered first, then copies of the flag and loop markers get their section info
    // and are written back once each. Tempi come last, because they read the bar ends set by the
    // numbering.
    calculateBarNumbering();
    auto flags = flagMarkers.get();
    for (auto& flag : flags) {
        setSectionInfo(flag);
        setFlagLocation(flag);
    }
    auto loops = loopMarkers.get();
    for (auto& loop : loops) setSectionInfo(loop);
    flagMarkers = std::move(flags);
    loopMarkers = std::move(loops);
    calculateTempi();
}

void TranscribeModel::calculateBarNumbering() {
    const auto started = std::chrono::steady_clock::now();
    auto list = bars.get();
    const auto duration = providerDuration();
    if (!list.empty() && !duration) devlog("!! can't get duration from song");
    for (std::size_t i = 0; i < list.size(); ++i) {
        Marker& bar = list[i];
        // The first bar is always a section start with section 1 and bar 1, and it always shows
        // its time signature.
        bar.barNumber = static_cast<std::int64_t>(i) + 1;
        if (i == 0) {
            bar.isSection = true;
            bar.sectionNumber = 1;
            bar.sectionBarNumber = 1;
            bar.timeSigDisplayString = timeSigText(bar.timeSig);
        }
        if (i + 1 < list.size()) {
            bar.endLocation = list[i + 1].location;
        } else {
            // The last bar ends where the song ends. It has no end when the duration is unknown.
            bar.endLocation = duration;
        }
        bar.beatMarkers.clear();
        const int beats = bar.timeSig.top;
        if (beats > 0) {
            // The beats are spaced evenly over the bar, so a 4/4 bar from 10 to 12 gets beats at
            // 10, 10.5, 11 and 11.5. A bar with no end is treated as 2 s long.
            const double length = bar.endLocation ? *bar.endLocation - bar.location : 2.0;
            bar.beatMarkers.reserve(static_cast<std::size_t>(beats));
            for (int k = 0; k < beats; ++k) bar.beatMarkers.push_back(bar.location + length / beats * k);
        }
        if (i > 0) {
            const Marker& previous = list[i - 1];
            const bool starts = bar.isSection;
            // At a start the section number goes up by one. Outside score mode the bar number
            // restarts at 1 there; in score mode it runs on from the previous bar. For example,
            // after bar 8 a start gets 9, or its customBarNumber when it has one.
            bar.sectionNumber = previous.sectionNumber + (starts ? 1 : 0);
            const std::int64_t running = previous.sectionBarNumber ? *previous.sectionBarNumber + 1 : 1;
            if (!scoreMode.get()) {
                bar.sectionBarNumber = starts ? 1 : running;
            } else {
                bar.sectionBarNumber = starts && bar.customBarNumber ? *bar.customBarNumber : running;
            }
            if (!starts) {
                // A bar inside a section takes its name, auto name and colours from the bar before
                // it, so the whole section carries the start's values.
                bar.sectionName = previous.sectionName;
                bar.sectionNameAutoNumbered = previous.sectionNameAutoNumbered;
                bar.sectionColor = previous.sectionColor;
                bar.sectionTextIsWhite = previous.sectionTextIsWhite;
            }
            // The time signature is shown only where it changes, and any old text is cleared
            // elsewhere.
            if (bar.timeSig == previous.timeSig) {
                bar.timeSigDisplayString.reset();
            } else {
                bar.timeSigDisplayString = timeSigText(bar.timeSig);
            }
        }
    }
    // Section lengths in one backward pass: each start counts up to the next.
    std::size_t nextStart = list.size();
    // With starts at 0 and 4 in 10 bars, the pass gives section lengths of 4 and 6.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].isSection) {
            list[i].sectionBarCount = static_cast<std::int64_t>(nextStart - i);
            nextStart = i;
        }
    }
    bars = std::move(list);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    devlog("calculateBarNumbering took: %g seconds", seconds);
}

void TranscribeModel::calculateTempi() {
    auto list = bars.get();
    const auto duration = providerDuration();
    // With fewer than three bars, or no duration, only the song tempo is reset to 0, and the bar
    // tempi are left as they were.
    if (list.size() < 3 || !duration) {
        if (list.size() >= 3) devlog("!! can't get duration from song");
        calculatedTempo = 0;
        return;
    }
    for (auto& bar : list) {
        const double length = bar.endLocation ? *bar.endLocation - bar.location : 0.0;
        // Beats per minute: a 2 s bar of 4 beats gives 60 / 0.5 = 120. An unusable tempo stores 0
        // and keeps the old display text.
        auto tempo = wholeTempo(60.0 / (length / bar.timeSig.top));
        if (!tempo) {
            bar.calculatedTempo = 0;
        } else {
            bar.calculatedTempo = *tempo;
            bar.tempoDisplayString = std::to_string(*tempo);
        }
    }
    std::vector<std::size_t> group;
    for (std::size_t j = 0; j < list.size(); ++j) {
        const bool last = j + 1 == list.size();
        // Each section start, and the song's last bar, close the group of bars before them. Each
        // group gets its bars' whole-number mean, so 120 and 121 give 120.
        if (list[j].isSection || last) {
            if (!group.empty()) {
                std::int64_t sum = 0;
                for (auto k : group) sum += list[k].calculatedTempo;
                const std::int64_t average = sum / static_cast<std::int64_t>(group.size());
                for (auto k : group) {
                    list[k].calculatedSectionTempo = average;
                    list[k].sectionTempoDisplayString = std::to_string(average);
                }
                group.clear();
            }
            // The song's last bar is kept out of its section's mean and, when it is not itself a
            // start, takes its own tempo.
            if (last && !list[j].isSection) {
                list[j].calculatedSectionTempo = list[j].calculatedTempo;
                list[j].sectionTempoDisplayString = std::to_string(list[j].calculatedTempo);
            }
        }
        group.push_back(j);
    }
    std::vector<std::int64_t> tempi;
    tempi.reserve(list.size());
    for (const auto& bar : list) tempi.push_back(bar.calculatedTempo);
    std::sort(tempi.begin(), tempi.end());
    std::size_t low = 0, high = tempi.size();
    // The highest tempo is always dropped. One is then trimmed from each end while seven or more
    // remain. With 10 bars this averages the 3rd to 7th values in sorted order.
    if (high - low > 1) --high;
    while (high - low >= 7) {
        ++low;
        --high;
    }
    std::int64_t songTempo = 0;
    if (high > low) {
        std::int64_t sum = 0;
        for (std::size_t k = low; k < high; ++k) sum += tempi[k];
        songTempo = static_cast<std::int64_t>(static_cast<double>(sum) / static_cast<double>(high - low));
    }
    calculatedTempo = songTempo;
    bars = std::move(list);
}

void TranscribeModel::updateSectionMarkers() {
    auto list = bars.get();
    // Longer label texts first, so "Pre-Chorus" is tried before "Chorus".
    auto labels = userLabelsModel_->labels.get();
    // The stable sort keeps the user's order among labels of equal length.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const SectionLabel& a, const SectionLabel& b) { return a.text.size() > b.text.size(); });
    std::vector<std::string> lowered;
    lowered.reserve(labels.size());
    for (const auto& label : labels) lowered.push_back(Locale::lowercased(label.text));

    std::unordered_map<std::string, int> uses;
    std::vector<Marker> sections;
    for (auto& bar : list) {
        if (!bar.isSection) continue;
        if (bar.sectionName) {
            const std::string& name = *bar.sectionName;
            // Repeats of a name are counted by exact text, so a second "Chorus" is named "Chorus
            // (2)".
            const int n = ++uses[name];
            bar.sectionNameAutoNumbered = n == 1 ? name : name + " (" + std::to_string(n) + ")";
            // Each named start begins with the default colour and white text. The longest label
            // whose lowercased text lies inside the lowercased name then sets the colour, and the
            // text is white only on a dark label colour.
            bar.sectionColor = Marker::defaultSectionColor();
            bar.sectionTextIsWhite = true;
            const std::string lowerName = Locale::lowercased(name);
            for (std::size_t k = 0; k < labels.size(); ++k) {
                if (lowered[k].empty() || lowerName.find(lowered[k]) == std::string::npos) continue;
                bar.sectionColor = SectionColor::rgb(UIColor::fromHexString(labels[k].colorHex));
                bar.sectionTextIsWhite = UserLabelsModel::labelColor(labels[k].colorHex).isDark();
                break;
            }
        }
        // Every start is listed, named or not. Unnamed starts keep whatever auto name and colour
        // they had.
        sections.push_back(bar);
    }
    devlog("update Section Markers");
    bars = std::move(list);
    sectionMarkers = std::move(sections);
}

void TranscribeModel::nameUnnamedSections() {
    auto list = bars.get();
    bool changed = false;
    for (auto& bar : list) {
        // Every bar is given a name, not only section starts. The list is written back only when
        // something changed, so an unchanged list publishes nothing.
        if (!bar.sectionName || bar.sectionName->empty()) {
            bar.sectionName = "Section";
            changed = true;
        }
    }
    if (changed) bars = std::move(list);
}

void TranscribeModel::updateLocationMarkers() {
    auto duration = providerDuration();
    if (!duration) {
        devlog("££ WHOOPS - no duration for this song");
        return;
    }
    devlog("Updating location markers");
    auto list = bars.get();
    // Each call scales again: a location of 0.25 in a 200 s song becomes 50 and would become 10000
    // on a second call. Without a duration nothing changes.
    for (auto& bar : list) bar.location *= *duration;
    bars = std::move(list);
}

// Returns the text to show. "Missing Data" covers every failed lookup, and the bars stay as they
// were.
std::string TranscribeModel::distributeBarsEvenly(const std::optional<Marker>& sectionStart) {
    static const std::string missing = "Missing Data";
    if (!sectionStart) return missing;
    auto u = indexOfBar(sectionStart->id);
    if (!u) return missing;
    auto last = lastBarOfSection(sectionStart->sectionNumber);
    if (!last || !last->endLocation) return missing;
    if (!providerDuration()) {
        devlog("!! can't get duration from song");
        return missing;
    }
    auto l = indexOfBar(last->id);
    if (!l || *l < *u) return missing;
    auto list = bars.get();
    const double w = sectionStart->location;
    const bool endsSong = *l + 1 == list.size();
    // The song's last bar ends with the song: it keeps its place and only the
    // bars before it are spread.
    const std::size_t parts = endsSong ? *l - *u : *l - *u + 1;
    // Zero parts happen when the section's only bar is the song's last.
    if (parts == 0) return missing;
    const double spanEnd = endsSong ? last->location : *last->endLocation;
    const double a = (spanEnd - w) / static_cast<double>(parts);
    for (std::size_t k = 0; k < parts; ++k) list[*u + k].location = w + a * static_cast<double>(k);
    bars = std::move(list);
    // Renumbering recomputes the ends, beats and tempi from the new locations.
    updateBarNumbering();
    return "Bars Have Been Evenly Distributed";
}

bool TranscribeModel::sectionIsEvenlyDistributed(const std::optional<Marker>& firstBar) const {
    if (!firstBar) return false;
    auto u = indexOfBar(firstBar->id);
    if (!u) return false;
    const auto& list = bars.get();
    const Marker& first = list[*u];
    if (!lastBarOfSection(first.sectionNumber)) return false;
    auto length = [](const Marker& m) { return m.endLocation ? *m.endLocation - m.location : 0.0; };
    const double expected = length(first);
    // The walk stops at the first bar of another section. Bar lengths are compared with the first
    // bar's length within 1 ms, and a bar without an end counts as length 0.
    for (std::size_t i = *u; i < list.size() && list[i].sectionNumber == first.sectionNumber; ++i) {
        // The song's final bar ends with the song, not with a beat: not compared.
        if (i + 1 == list.size() && i != *u) break;
        if (std::fabs(length(list[i]) - expected) > 0.001) return false;
    }
    return true;
}

bool TranscribeModel::sectionIsEvenlyDistributed(std::int64_t sectionNumber) const {
    for (const auto& bar : bars.get()) {
        // Bars are in list order, so the first match is the section's first bar.
        if (bar.sectionNumber == sectionNumber) return sectionIsEvenlyDistributed(std::optional<Marker>(bar));
    }
    return false;
}

std::map<std::int64_t, std::vector<Marker>> TranscribeModel::markersBySection() const {
    std::vector<Marker> all;
    // Loop markers count only while looping is on. Markers outside the slider range, whose ends
    // are included, are dropped.
    if (loopParams.get().loopingEnabled) all = loopMarkers.get();
    all.insert(all.end(), bars.get().begin(), bars.get().end());
    all.insert(all.end(), flagMarkers.get().begin(), flagMarkers.get().end());
    const float start = sliderStartLocation.get(), end = sliderEndLocation.get();
    std::erase_if(all, [&](const Marker& m) {
        const float x = static_cast<float>(m.location);
        return x < start || x > end;
    });
    // The sort is stable, so markers at the same location keep the order loops, bars, flags.
    std::stable_sort(all.begin(), all.end(), [](const Marker& a, const Marker& b) { return a.location < b.location; });
    std::map<std::int64_t, std::vector<Marker>> grouped;
    for (auto& marker : all) grouped[marker.sectionNumber].push_back(std::move(marker));
    return grouped;
}

std::optional<std::size_t> TranscribeModel::nextSectionIndex(std::size_t index) const {
    const auto& list = bars.get();
    // None when no section starts after the index.
    for (std::size_t i = index + 1; i < list.size(); ++i) {
        if (list[i].isSection) return i;
    }
    return std::nullopt;
}

std::optional<Marker> TranscribeModel::sectionContaining(double location) const {
    const auto& list = bars.get();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // The latest start at or before the location wins. The margin puts a position a hair
        // before a start, such as 29.999995 for a start at 30, into that section.
        if (it->isSection && it->location <= location + kEdgeMargin) return *it;
    }
    return std::nullopt;
}

}  // namespace tickora
