// The editor's one-off tip and the two note-group sources of the rhythm line.
//
// The tip ("Long press a button to edit the notes in it.") counts its showings
// per key in the user defaults, so a tip with a maximum of five is never shown a
// sixth time, however often the editor opens; it also stops once the user has
// done what it teaches. One bubble is up at a time.
//
// The rhythm palette and the saved rhythms share one area: side by side when it
// is wider than 600 points, one at a time (the palette's reveal button and the
// saved panel's close button switching between them) when it is narrower. The
// width is read 0.1 s after the editor comes on screen or turns, once the
// layout has settled.
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "rhythm/lines/RudimentEntryModel.h"

namespace tickora {

// ---------------------------------------------------------------- the tip

void RudimentEntryModel::showTipAboutLongPressToEdit() {
    showToolTipWithText(kLongPressTipText, kLongPressTipAnchor, kLongPressTipSeconds, kLongPressTipKey,
                        kLongPressTipMaximum, false);
}

void RudimentEntryModel::showToolTipWithText(const std::string& text, const std::string& anchor,
                                             double dismissAfter, const std::string& key,
                                             std::int64_t maxTimesToShow, bool forceOverride) {
    if (tooltipShowing_ && !forceOverride) return;
    if (!key.empty()) {
        if (AppData::data().userHasCompletedActionForKey(key)) return;
        if (AppDataServices::timesShown(key, true) > maxTimesToShow) return;
    }
    showToolTipWithText(text, anchor, dismissAfter);
}

void RudimentEntryModel::showToolTipWithText(const std::string& text, const std::string& anchor,
                                             double dismissAfter) {
    dismissToolTip();
    tooltipShowing_ = true;
    view_->showToolTip(text, anchor, dismissAfter);
}

void RudimentEntryModel::dismissToolTip() {
    if (tooltipShowing_) view_->dismissToolTip();
    tooltipShowing_ = false;
}

// ---------------------------------------------------------------- the rhythm panels

bool RudimentEntryModel::roomForSideBySideRhythmPanels() const {
    return view_->rhythmPanelsWidth() > kSideBySidePanelsMinimumWidth;
}

void RudimentEntryModel::decideWhetherToShowSavedPanel() {
    auto decide = guarded([this] {
        if (!roomForSideBySideRhythmPanels()) {
            hideSavedRhythms();
            return;
        }
        showRhythmPalette();
        showSavedRhythms();
        view_->setSavedRhythmsCloseButtonHidden(true);
    });
    if (services_.after) {
        services_.after(kPanelDecisionDelay, std::move(decide));
    } else {
        decide();
    }
}

void RudimentEntryModel::showSavedRhythms() {
    view_->setSavedRhythmsHidden(false);
    if (!roomForSideBySideRhythmPanels()) {
        hideRhythmPalette();
    } else {
        view_->setRevealSavedRhythmsButtonHidden(true);
    }
}

void RudimentEntryModel::hideSavedRhythms() {
    view_->setSavedRhythmsHidden(true);
    view_->setRhythmPaletteHidden(false);
    view_->setRevealSavedRhythmsButtonHidden(false);
}

void RudimentEntryModel::showRhythmPalette() {
    view_->setRhythmPaletteHidden(false);
}

void RudimentEntryModel::hideRhythmPalette() {
    view_->setRhythmPaletteHidden(true);
    view_->setSavedRhythmsCloseButtonHidden(false);
}

}  // namespace tickora
