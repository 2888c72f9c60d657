/*
 * Answers the grouped bar list's questions about one marker row: its trailing control, its menu
 * items, and what each chosen item does to the TranscribeModel. It also covers the selected bar's
 * outline, swipe deletion over a section snapshot, the auto-scroll target and section order. Menu
 * items are built by menuItems and zoomToSectionItem. When one is chosen, perform hands its kind
 * back to the model's zoom and delete calls or to the editor callback.
 */
#include "transcribe/screen/GroupedBarListModel.h"

#include <algorithm>

#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

using Kind = MarkerMenuItem::Kind;

GroupedBarListModel::TrailingControl GroupedBarListModel::trailingControl(const Marker& marker,
                                                                          const notation::UUID& selectedBarId) {
    // The flag test comes first, so a flag gets the trash button even while it is the selected
    // bar.
    if (marker.type == Marker::MarkerType::flag) return TrailingControl::trashButton;
    if (marker.type == Marker::MarkerType::bar && marker.id != selectedBarId) return TrailingControl::none;
    return TrailingControl::menu;
}

// The zoom-out item is never destructive; menuItems and zoomToSectionItem both reuse it.
MarkerMenuItem GroupedBarListModel::zoomOutItem() { return {Kind::zoomOut, kZoomOut, kZoomOutImage, false}; }

MarkerMenuItem GroupedBarListModel::zoomToSectionItem(const Marker& marker, bool asSection, bool isZoomed) {
    if (isZoomed) return zoomOutItem();
    // Without asSection the word is always "Bar". With it, a loop gives "Loop" and any other type
    // "Section". For example, a section-start bar with asSection gives "Zoom Section" of kind
    // zoomToSection.
    const char* word = !asSection ? "Bar" : (marker.type == Marker::MarkerType::loop ? "Loop" : "Section");
    return {asSection ? Kind::zoomToSection : Kind::zoomToBar, std::string("Zoom ") + word, kZoomInImage, false};
}

std::vector<MarkerMenuItem> GroupedBarListModel::menuItems(const Marker& marker, bool isZoomed) {
    std::vector<MarkerMenuItem> items;
    if (marker.type == Marker::MarkerType::bar) {
        items.push_back({Kind::editBar, kEditBar, kEditBarImage, false});
        // While zoomed, a bar offers only the zoom-out item. Otherwise the section zoom comes
        // before the bar zoom, and only on a section start.
        if (isZoomed) {
            items.push_back(zoomOutItem());
        } else {
            if (marker.isSection) items.push_back(zoomToSectionItem(marker, true, false));
            items.push_back(zoomToSectionItem(marker, false, false));
        }
    }
    // A loop that is not a section start gets no zoom item. It and any flag end up with only
    // "Delete".
    if (marker.type == Marker::MarkerType::loop && marker.isSection) {
        items.push_back(zoomToSectionItem(marker, true, isZoomed));
    }
    items.push_back({Kind::deleteMarker, kDelete, kDeleteImage, true});
    return items;
}

void GroupedBarListModel::perform(TranscribeModel& model, const Marker& marker, MarkerMenuItem::Kind kind,
                                  const OpenMarkerEditor& openMarkerEditor) {
    switch (kind) {
        case Kind::editBar:
            // The editor opens without section details, and nothing happens when no callback is
            // given.
            if (openMarkerEditor) openMarkerEditor(marker, false);
            return;
        case Kind::zoomOut: model.toggleSongZoom(); return;
        case Kind::zoomToSection: model.zoomToSection(marker); return;
        // The model's bar zoom: a bar only; zoom type "bar", then the bar's range
        // less the edge margin (refused with the error haptic when empty).
        case Kind::zoomToBar: model.zoomToBar(marker); return;
        case Kind::deleteMarker: model.deleteMarker(marker); return;
    }
}

std::optional<SectionColor> GroupedBarListModel::outlineColor(const Marker& marker,
                                                              const notation::UUID& selectedBarId) {
    if (marker.id != selectedBarId) return std::nullopt;
    // Only the selected bar gets an outline; a bar without a section colour falls back to
    // "systemBlue".
    return marker.sectionColor.value_or(SectionColor::named("systemBlue"));
}

void GroupedBarListModel::deleteMarkers(TranscribeModel& model, const std::vector<Marker>& snapshot,
                                        std::vector<std::size_t> positions) {
    // Positions index the snapshot, not the live list, so one deletion cannot shift the others;
    // positions past the snapshot's end are skipped.
    std::sort(positions.begin(), positions.end());
    for (const std::size_t position : positions) {
        if (position < snapshot.size()) model.deleteMarker(snapshot[position]);
    }
}

std::optional<notation::UUID> GroupedBarListModel::autoScrollTarget(const Marker& marker) {
    // The model marks every marker it names; one left unmarked counts as a real one.
    if (marker.isEmptyMarker.value_or(false)) return std::nullopt;
    return marker.id;
}

std::vector<std::int64_t> GroupedBarListModel::sectionOrder(
    const std::map<std::int64_t, std::vector<Marker>>& sections) {
    std::vector<std::int64_t> keys;
    // A std::map yields its keys in ascending order, and the sort keeps them so.
    for (const auto& [key, markers] : sections) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace tickora
