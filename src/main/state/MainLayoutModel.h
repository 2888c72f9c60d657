// The main screen's layout state and its layout passes: the first layout once
// both the main view and the library view have loaded, the tall or wide layout
// on every size change, the big numbers' position, the orientation and the
// layout mask under which the rhythm panels keep their zoom. Each pass computes
// every frame (MainLayoutGeometry) and hands them to the widget whole.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/BigNumbersSettingKeys.h"
#include "main/state/MainLayoutGeometry.h"
#include "main/state/MainScreenContext.h"

namespace tickora {

class PageNavigation;

inline constexpr const char* kNC_PlaylistTransportSizeChanged = "kPlaylistTransportSizeChanged";

class MainLayoutModel {
  public:
    static constexpr double kFadeCoverAllViewDelay = 0.4;
    static constexpr std::uint64_t kAllOrientations = 30;

    MainLayoutModel(MainScreenContext& context, PageNavigation& navigation);

    // Once, when the one-time layout is installed: the cover fades 0.4 s later;
    // the owner adds what else starts then (the what's-new check, the regular
    // rhythm-panel hosts).
    void setOnGenericConstraintsInstalled(std::function<void()> hook) { onGeneric_ = std::move(hook); }

    // The layout pass: nothing until the library screen exists; the one-time
    // layout first, then the tall or the wide layout.
    void constraintLayoutWithOrientationIsPortrait(bool portrait);
    // Size changes (the window, the attached-document panel, the transport).
    void recalcSizeAfterChange();
    // Lays the screen out again with the current state.
    void relayout(bool animated = false);
    void viewSafeAreaInsetsDidChange() { relayout(); }
    // The playlist transport changed height; phones keep the quick-look panel above it.
    void playlistTransportControlsSizeChanged(double transportHeight);

    void setBigNumbersPositionTo(std::int64_t position);
    void layoutBigNumbers() { relayout(); }
    // 2, 4, 8 or 16 for portrait, upside down, landscape right and landscape
    // left (the status-bar orientations 1-4); anything else 30.
    void storeCurrentOrientation(std::int64_t interfaceOrientation);
    // The key under which the rhythm panels' zoom is kept per layout.
    std::uint64_t currentLayoutMask() const;

    // Whether the window is taller than wide (the screen's portrait).
    bool isPortrait() const;
    MainLayoutInput input() const;
    const MainLayoutFrames& frames() const { return frames_; }
    // Width of the visible scrolling area in the last pass (or the window's).
    double anchorWidth() const;

    bool mLayoutIsTall = true;
    bool didSetGenericConstraints = false;
    bool didSetIPadConstraints = false;
    bool didInitialiseMixer = false;
    bool mEventEditorNeedsReLayout = false;
    bool mShouldHideSeq2 = false;
    bool bottomBarShown = false;
    bool practiceEventEditorShown = false;
    std::uint64_t kCurrentOrientationDirection = kAllOrientations;
    std::int64_t mBigNumbersPreferredPosition = 0;
    double transportControlsHeight = 0;

  private:
    void installGenericConstraints();

    MainScreenContext& c_;
    PageNavigation& navigation_;
    std::function<void()> onGeneric_;
    MainLayoutFrames frames_;
    bool laidOut_ = false;
};

}  // namespace tickora
