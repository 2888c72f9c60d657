// The rules of the transcribe screen's grouped bar list, without widgets: which
// trailing control a row gets (nothing, a trash button, a menu), the items of a
// row's menu by the marker's type and the zoom state, what each item does, the
// selected bar's outline, swipe-to-delete over a snapshot of a section, and the
// auto-scroll target. The list (GroupedBarList in views/) lays these out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "notation/UUID.h"
#include "songs/model/Marker.h"

namespace tickora {

class TranscribeModel;

struct MarkerMenuItem {
    enum class Kind { editBar, zoomOut, zoomToSection, zoomToBar, deleteMarker };
    Kind kind;
    std::string title;
    std::string image;
    bool destructive = false;
    friend bool operator==(const MarkerMenuItem&, const MarkerMenuItem&) = default;
};

class GroupedBarListModel {
  public:
    // The hint shown while nothing is listed.
    static constexpr const char* kHintTap = "Tap";
    static constexpr const char* kHintHelpSymbol = "questionmark.circle";
    static constexpr const char* kHintForUserGuide = "for user guide";
    static constexpr const char* kHintTitle = "Transcribe";
    static constexpr const char* kHintUse = "Use";
    static constexpr const char* kHintAddSymbol = "plus.circle";
    static constexpr const char* kHintAddBars = "to add Bar markers while playing";
    static constexpr double kHintGradientOpacity = 0.2;

    // The row outline and the trailing control.
    static constexpr double kOutlineCornerRadius = 20.0;
    static constexpr double kOutlineWidth = 2.0;
    static constexpr double kOutlineInset = 2.0;
    static constexpr double kMenuLabelMinimumHeight = 45.0;
    static constexpr double kTrashOpacity = 0.5;
    static constexpr const char* kEllipsisSymbol = "ellipsis";
    static constexpr const char* kTrashSymbol = "trash";

    static constexpr const char* kEditBar = "Edit Bar";
    static constexpr const char* kEditBarImage = "square.and.pencil";
    static constexpr const char* kZoomOut = "Zoom Out";
    static constexpr const char* kZoomOutImage = "minus.magnifyingglass";
    static constexpr const char* kZoomInImage = "plus.magnifyingglass";
    static constexpr const char* kDelete = "Delete";
    static constexpr const char* kDeleteImage = "trash.fill";

    enum class TrailingControl { none, trashButton, menu };
    // A flag's trash button; a menu for the selected bar, a loop marker or a
    // marker without a type; nothing for any other bar.
    static TrailingControl trailingControl(const Marker& marker, const notation::UUID& selectedBarId);

    // The menu's items in order: for a bar "Edit Bar", then the zoom-out item
    // while zoomed, else the section zoom (on a section start) and the bar zoom;
    // for a loop start its loop zoom (zoom-out while zoomed); always "Delete".
    static std::vector<MarkerMenuItem> menuItems(const Marker& marker, bool isZoomed);
    // The item of a zoom-to button: "Zoom Section", "Zoom Loop", "Zoom Bar", or
    // the zoom-out item while zoomed.
    static MarkerMenuItem zoomToSectionItem(const Marker& marker, bool asSection, bool isZoomed);
    static MarkerMenuItem zoomOutItem();

    // Runs an item. Editing goes to `openMarkerEditor` (marker, section details).
    using OpenMarkerEditor = std::function<void(const Marker& marker, bool sectionDetails)>;
    static void perform(TranscribeModel& model, const Marker& marker, MarkerMenuItem::Kind kind,
                        const OpenMarkerEditor& openMarkerEditor);

    // Who draws the outline: the selected bar, in its section colour or blue.
    static std::optional<SectionColor> outlineColor(const Marker& marker, const notation::UUID& selectedBarId);

    // Swipe-to-delete: the markers at these positions of the section's snapshot,
    // in ascending order of position, go to deleteMarker one by one. The model
    // removes by id, so every named marker goes, whatever the others' removal did.
    static void deleteMarkers(TranscribeModel& model, const std::vector<Marker>& snapshot,
                              std::vector<std::size_t> positions);

    // The id to scroll to for a new auto-scroll marker; none for the empty marker.
    static std::optional<notation::UUID> autoScrollTarget(const Marker& marker);

    // The section numbers in the order the list shows them: ascending.
    static std::vector<std::int64_t> sectionOrder(const std::map<std::int64_t, std::vector<Marker>>& sections);
};

}  // namespace tickora
