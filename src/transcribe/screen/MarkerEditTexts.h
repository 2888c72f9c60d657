// The marker edit sheet's texts and choices, without widgets: its titles, the
// labels of its navigation rows and bar menu, the rows of "Bars in Section" and
// "Beats in Bar", and the numbers its pickers offer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "songs/model/Marker.h"

namespace tickora::markeredit {

inline constexpr const char* kDone = "Done";
inline constexpr const char* kRemoveSectionTitle = "Remove Section?";
inline constexpr const char* kRemoveSectionMessage =
    "Are you sure you want to remove this section? Its bars will be added to the previous section.";
inline constexpr const char* kRemove = "Remove";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kRemoveSectionItem = "Remove Section";
inline constexpr const char* kViewEditSection = "View/Edit Section";
inline constexpr const char* kUndoSection = "Undo Section";
inline constexpr const char* kSectionHeader = "Section";
inline constexpr const char* kSectionDetailsPlaceholder = "Section details";
inline constexpr const char* kBarLabelPlaceholder = "Bar Label";
inline constexpr const char* kDetailTextPlaceholder = "Detail Text";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kBottom = "Bottom";
inline constexpr const char* kSectionBarNumberingHeader = "Section Bar Numbering";
inline constexpr const char* kSectionBarNumberingFooter =
    "For sections with repeating bars, you can adjust the start bar number to reflect the accurate numbering "
    "from "
    "your score. Enable the custom start bar number and select the starting point for this section.";
inline constexpr const char* kCustomStartBarNumber = "Custom Start Bar Number";
inline constexpr const char* kStartBarNumber = "Start Bar Number";
inline constexpr const char* kDistributeBarsEvenly = "Distribute Bars Evenly";
inline constexpr const char* kDistributeFooter =
    "Use this to evenly distribute each bar's start time within the section, ensuring bars have equal "
    "durations.";
inline constexpr const char* kBarsInSection = "Bars in Section";
inline constexpr const char* kBeatsInBar = "Beats in Bar";
// Template of the widest bar label, so the rows' columns line up.
inline constexpr const char* kWidestBarLabel = "Bar 999";

// Section mode's title: the section's numbered name, or "".
std::string sectionTitle(const Marker& marker);
// "Bar n"; "" when the number is absent.
std::string barText(const std::optional<std::int64_t>& sectionBarNumber);
std::string barText(const std::optional<Marker>& bar);
// "Time Signature For Section" or "… Bar".
std::string timeSignatureHeader(bool sectionMode);
// The bar menu's first item: offered from the second bar of the song on.
bool offersToggleSection(const Marker& marker);
std::string toggleSectionTitle(const Marker& marker);

struct BarRow {
    std::string bar;     // "Bar 5"
    std::string span;    // "0:09.84 → 0:12.00"
    std::string length;  // "(0:02.16)"
};
BarRow barsInSectionRow(const Marker& bar);
// "1. 12.500" for the first beat at 12.5 s.
std::string beatRowText(std::size_t index, double time);

std::vector<int> timeSignatureTops();     // 1 … 30
std::vector<int> timeSignatureBottoms();  // 2, 4, 8, 16
// 1 … barNumber + 20.
std::vector<std::int64_t> startBarNumbers(const Marker& marker);

}  // namespace tickora::markeredit
