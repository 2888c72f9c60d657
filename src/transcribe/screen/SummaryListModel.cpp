/*
 * Picks the markers the summary lists from the loop, bar and flag lists, orders them by time and
 * groups them by section number. It also cleans the title and builds the tempo text shown above
 * them.
 */
#include "transcribe/screen/SummaryListModel.h"

#include <algorithm>

#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

namespace {

bool isListed(const Marker& marker) {
    // Sections and time-signature changes are listed whatever their type. Any other marker is
    // listed only when it is a bar or flag with label or detail text, so unlabelled bars and
    // non-section loops drop out.
    if (marker.isSection || marker.timeSigDisplayString) return true;
    const bool labelledKind = marker.type == Marker::MarkerType::bar || marker.type == Marker::MarkerType::flag;
    return labelledKind && marker.hasLabelOrDetailText();
}

void removeAll(std::string& text, const std::string& mark) {
    // Each search restarts at the erase point, because erasing shifts the following text there, so
    // back-to-back marks are all removed.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
}

}  // namespace

std::map<std::int64_t, std::vector<Marker>> SummaryListModel::sectionsAndBars(const std::vector<Marker>& loops,
                                                                              const std::vector<Marker>& bars,
                                                                              const std::vector<Marker>& flags) {
    std::vector<Marker> kept;
    for (const auto* list : {&loops, &bars, &flags}) {
        std::copy_if(list->begin(), list->end(), std::back_inserter(kept), isListed);
    }
    // Appending loops, then bars, then flags before a stable sort is what keeps that order among
    // markers at one location.
    std::stable_sort(kept.begin(), kept.end(), [](const Marker& a, const Marker& b) { return a.location < b.location; });
    std::map<std::int64_t, std::vector<Marker>> grouped;
    for (auto& marker : kept) grouped[marker.sectionNumber].push_back(std::move(marker));
    return grouped;
}

std::map<std::int64_t, std::vector<Marker>> SummaryListModel::sectionsAndBars(const TranscribeModel& model) {
    return sectionsAndBars(model.loopMarkers.get(), model.bars.get(), model.flagMarkers.get());
}

std::string SummaryListModel::title(const std::optional<std::string>& songTitle) {
    std::string text = songTitle.value_or(kNoTitle);
    removeAll(text, "\U0001F3A7");        // 🎧
    removeAll(text, "\U0001F5A5\uFE0F");  // 🖥️
    return text;
}

std::string SummaryListModel::tempoText(std::int64_t calculatedTempo) {
    return " (" + std::to_string(calculatedTempo) + " BPM)";
}

bool SummaryListModel::showsRow(const Marker& marker) { return !(marker.isSection && !marker.hasLabelOrDetail()); }

}  // namespace tickora
