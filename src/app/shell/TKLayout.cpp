/*
 * Holds the single shared layout state, created on first use, and a replaceable reader that tells
 * which side a sensor housing is on; resetForTesting drops both. The layout is stored as its raw
 * integer. Reading it back checks the range and falls back to the device default.
 */
#include "app/shell/TKLayout.h"

#include <cstdint>
#include <memory>

#include "platform/data/UserDefaults.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

std::unique_ptr<TKLayout>& sharedLayout() {
    static std::unique_ptr<TKLayout> layout;
    return layout;
}

// Left empty, it makes notchOnRight answer false.
std::function<bool()>& notchReader() {
    static std::function<bool()> reader;
    return reader;
}

std::int64_t raw(TickoraScreenLayout layout) {
    return static_cast<std::int64_t>(layout);
}

}  // namespace

TKLayout& TKLayout::shared() {
    if (!sharedLayout()) sharedLayout() = std::make_unique<TKLayout>();
    return *sharedLayout();
}

TickoraScreenLayout TKLayout::deviceDefaultLayout() {
    return DeviceInfo::isIphone() ? kLibraryOnly : kSideBySide;
}

void TKLayout::saveLayout() const {
    UserDefaults::standardUserDefaults().setInteger(raw(screenLayout_), kDefaultLastScreenLayout);
}

TickoraScreenLayout TKLayout::savedScreenLayout() const {
    const Value stored = UserDefaults::standardUserDefaults().objectForKey(kDefaultLastScreenLayout);
    if (stored.isNumber()) {
        // The cast to unsigned makes a negative stored value huge, so it fails the check below;
        // for example, -1 falls back to the device default.
        const auto value = static_cast<std::uint64_t>(stored.toInt());
        if (value <= 2) return TickoraScreenLayout{static_cast<std::int64_t>(value)};
    }
    return deviceDefaultLayout();
}

bool TKLayout::isLibraryPageVisible() const {
    // Side by side counts for both pages; the other two layouts are the full-screen ones.
    return screenLayout_ == kSideBySide || screenLayout_ == kLibraryOnly;
}

bool TKLayout::isSequencerPageVisible() const {
    return screenLayout_ == kMetronomeOnly || screenLayout_ == kSideBySide;
}

bool TKLayout::isFullScreenLayout() const {
    return screenLayout_ == kMetronomeOnly || screenLayout_ == kLibraryOnly;
}

void TKLayout::updateSafeArea(EdgeInsets insets) {
    safeAreaOffsetHorizontal_ = insets.left;
    safeAreaOffsetVertical_ = insets.top;
}

bool TKLayout::notchOnRight() const {
    return notchReader() ? notchReader()() : false;
}

// The notch side keeps the full inset and the other side gets only the curve padding. With a
// 44-point inset and the notch on the right, left is 10 and right is 44; with no notch on the
// right, left is 44 and right is 10. A zero inset gives 0 on both sides.
double TKLayout::leftSafeOffsetLessWithNoNotch() const {
    if (!notchOnRight()) return safeAreaOffsetHorizontal_;
    return safeAreaOffsetHorizontal_ > 0 ? paddingForCurve : 0;
}

double TKLayout::rightSafeOffsetLessWithNoNotch() const {
    if (notchOnRight()) return safeAreaOffsetHorizontal_;
    return safeAreaOffsetHorizontal_ > 0 ? paddingForCurve : 0;
}

TKLayout::Size TKLayout::sizeForLabelsPopUpFor(double viewHeight) {
    // A view of 568 points or less gets the shorter height of 320.
    return {267, viewHeight <= 568 ? 320.0 : 365.0};
}

void TKLayout::setNotchOnRightReader(std::function<bool()> reader) {
    notchReader() = std::move(reader);
}

void TKLayout::resetForTesting() {
    sharedLayout().reset();
    notchReader() = nullptr;
}

}  // namespace tickora
