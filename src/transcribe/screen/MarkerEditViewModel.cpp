// The marker editor's operations. Each move to another bar or section first
// saves the working copy (so nothing typed is lost) and then asks the
// transcribe model to reopen the editor on the target; the transcribe model
// calls loadMarker back with the freshly numbered bar.
#include "transcribe/screen/MarkerEditViewModel.h"

#include "platform/DevLog.h"

namespace tickora {

MarkerEditViewModel::MarkerEditViewModel(std::weak_ptr<MarkerManager> manager)
    : manager_(std::move(manager)) {
    if (auto m = manager_.lock()) isPlaying = m->markerManagerIsPlaying();
}

std::vector<Marker> MarkerEditViewModel::barsForIndexes(const std::vector<std::size_t>& indexes,
                                                        const MarkerManager& manager) {
    const auto& bars = manager.markerManagerBars();
    std::vector<Marker> result;
    result.reserve(indexes.size());
    for (auto i : indexes) {
        if (i < bars.size()) result.push_back(bars[i]);
    }
    return result;
}

std::string MarkerEditViewModel::barTitle(const Marker& marker) {
    std::string title = marker.sectionNameAutoNumbered.value_or("") + ": ";
    if (marker.sectionBarNumber) title += "Bar " + std::to_string(*marker.sectionBarNumber);
    return title;
}

void MarkerEditViewModel::modifyMarker(const std::function<void(Marker&)>& change) {
    Marker copy = marker.get();
    change(copy);
    marker = std::move(copy);
}

void MarkerEditViewModel::open(const std::optional<Marker>& target, bool sectionMode) {
    if (auto m = manager_.lock()) m->openMarkerEditor(target, sectionMode);
}

void MarkerEditViewModel::loadMarker(const Marker& m, bool sectionMode) {
    auto manager = manager_.lock();
    if (!manager) return;
    marker = m;
    editingSectionDetails = sectionMode;
    std::weak_ptr<MarkerManager> weak = manager_;
    nudge = [weak](double location, double change) {
        auto strong = weak.lock();
        return strong ? strong->nudgeLocation(location, change) : location;
    };
    initialTimeSig = m.timeSig;
    prevBar = manager->barBefore(m);
    nextBar = manager->barAfter(m);
    prevSection = manager->previousSectionStart(m);
    nextSection = manager->nextSectionStart(m);
    barsInSection = barsForIndexes(manager->barIndexesInSection(m.sectionNumber), *manager);
    useCustomBarNumber = m.customBarNumber.has_value();
    tempCustomBarNumber = m.customBarNumber.value_or(m.barNumber);
}

void MarkerEditViewModel::saveMarker() {
    auto manager = manager_.lock();
    if (!manager) return;
    modifyMarker([](Marker& m) { m.locationBeforeNudge = m.location; });
    const Marker copy = marker.get();
    manager->replaceMarker(copy.id, copy);
    auto renumber = [&] {
        manager->updateSectionMarkers();
        manager->updateBarNumbering();
        // The sheet saving is still on screen, so the selection is refreshed even
        // while editing: the panels read the selected copy, which would otherwise
        // keep the old name until the playhead next moved.
        manager->selectBar(manager->barWithId(manager->markerManagerSelectedBar().id), true, false);
    };
    if (editingSectionDetails.get()) renumber();
    if (initialTimeSig && !(*initialTimeSig == copy.timeSig)) {
        manager->setTimeSignature(copy.timeSig, copy, editingSectionDetails.get());
    }
    renumber();
}

void MarkerEditViewModel::editSection() {
    barThatWasBeingEdited = marker.get();
    if (!manager_.lock()) return;
    saveMarker();
    open(marker.get(), true);
}

std::optional<std::string> MarkerEditViewModel::backToBarLabel() const {
    const auto& bar = barThatWasBeingEdited.get();
    if (!bar) return std::nullopt;
    if (!bar->sectionBarNumber) return std::string();
    return "Bar " + std::to_string(*bar->sectionBarNumber);
}

void MarkerEditViewModel::toggleSection() {
    if (!manager_.lock()) return;
    const bool wasSection = marker.get().isSection;
    modifyMarker([wasSection](Marker& m) { m.isSection = !wasSection; });
    if (editingSectionDetails.get()) {
        // Removing a section joins its bars to the previous one, which opens.
        const auto target = wasSection ? prevSection.get() : std::optional<Marker>(marker.get());
        saveMarker();
        open(target, true);
        return;
    }
    barThatWasBeingEdited = std::nullopt;
    saveMarker();
    open(marker.get(), false);
}

void MarkerEditViewModel::openBar(const std::optional<Marker>& target) {
    const std::optional<Marker> bar = target;  // may be barThatWasBeingEdited itself
    barThatWasBeingEdited = std::nullopt;
    if (!manager_.lock()) return;
    saveMarker();
    open(bar, false);
}

void MarkerEditViewModel::openSection(const std::optional<Marker>& target) {
    if (!manager_.lock()) return;
    const std::optional<Marker> section = target;
    saveMarker();
    open(section, true);
}

void MarkerEditViewModel::jumpToSection(const Marker& section, bool fromBarMode) {
    if (fromBarMode) barThatWasBeingEdited = std::nullopt;
    if (!manager_.lock()) return;
    // Saved from either mode: a jump must not drop what was typed for the
    // section being left.
    const Marker target = section;
    saveMarker();
    open(target, !fromBarMode);
}

void MarkerEditViewModel::applySectionLabel(const SectionLabel& label) {
    modifyMarker([&](Marker& m) {
        m.sectionName = label.text;
        m.sectionNameAutoNumbered = label.text;
        m.sectionColor = SectionColor::rgb(UIColor::fromHexString(label.colorHex));
        // The text colour follows the label's number as the labels list reads
        // it, which differs from the strict reading above for malformed texts.
        m.sectionTextIsWhite = UserLabelsModel::labelColor(label.colorHex).isDark();
    });
    devlog("marker.sectionName = %s", marker.get().sectionName.value_or("?").c_str());
}

void MarkerEditViewModel::customBarNumberSwitchChanged(bool isOn) {
    if (isOn) return;
    modifyMarker([](Marker& m) { m.customBarNumber.reset(); });
    if (!manager_.lock()) return;
    saveMarker();
    open(marker.get(), true);
}

void MarkerEditViewModel::customBarNumberPicked(std::int64_t number) {
    const auto old = marker.get().customBarNumber;
    modifyMarker([number](Marker& m) { m.customBarNumber = number; });
    if (old && *old == number) return;
    if (!manager_.lock()) return;
    saveMarker();
    open(marker.get(), true);
}

void MarkerEditViewModel::distributeSectionBars() {
    auto manager = manager_.lock();
    if (!manager) return;
    // The status text is for the screen's own button; the sheet reopens instead.
    manager->distributeBarsEvenly(barsInSection.empty() ? std::nullopt
                                                        : std::optional<Marker>(barsInSection.front()));
    saveMarker();
    open(marker.get(), true);
}

}  // namespace tickora
