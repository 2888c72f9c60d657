// The main screen's side of the line panels: each panel's delegate message
// routed to the line model that carries it out (LineActions for random mute
// and transpose, ShuffleLock for shift and randomize, SwingDelayMarkers for
// swing and the links, LinePasteAndClear for pasting). The models change the
// loaded preset's lines and the engine; the router adds nothing of its own but
// the shuffle-lock tip, which the widget shows at the lock strip.
#pragma once

#include <functional>
#include <string>

#include "rhythm/lines/DisplaceAndShuffleModel.h"
#include "rhythm/lines/PasteAttributesModel.h"
#include "rhythm/lines/RandomMuteModel.h"
#include "rhythm/lines/SwingModel.h"
#include "rhythm/lines/TransposeModel.h"

namespace tickora {

class MainLineModels;

class LinePanelsRouter : public TransposeViewControllerDelegate,
                         public DisplaceAndShuffleViewControllerDelegate,
                         public RandomMuteViewControllerDelegate,
                         public SwingViewControllerDelegate,
                         public PasteAttributesTableViewControllerDelegate {
  public:
    explicit LinePanelsRouter(MainLineModels& lines) : lines_(lines) {}

    MainLineModels& lines() { return lines_; }
    // Where a lock's tip is shown; none: nowhere.
    void setShuffleLockTipPresenter(std::function<void(const std::string&)> show) {
        showTip_ = std::move(show);
    }

    // TransposeViewControllerDelegate
    void transposeMet(std::int64_t met, std::int64_t lines, std::int64_t amount, bool linkMets) override;
    void swapBassAndKeysForMet(std::int64_t met, std::int64_t lines, bool linkMets) override;
    void transposeViewControllerDidFinishTransposingMet(std::int64_t met, std::int64_t line1Amount,
                                                        std::int64_t line2Amount, bool linkingMets) override;
    void transposeViewControllerDidCancel() override;

    // DisplaceAndShuffleViewControllerDelegate
    void displaceForMet(std::int64_t met, bool toRight) override;
    void shuffleRhythmForMet(std::int64_t met) override;
    void shuffleSoundsForMet(std::int64_t met) override;
    void shuffleAccentsForMet(std::int64_t met) override;
    void shuffleAccentGroupsForMet(std::int64_t met) override;
    void invertAccentsForMet(std::int64_t met, bool linkingMets) override;
    void updateShuffleLockDisplay() override;
    void showTipAboutShuffleLockWithText(const std::string& text) override;
    void displaceAndShuffleViewControllerDidFinish() override;
    void displaceAndShuffleViewControllerDidCancel() override;

    // RandomMuteViewControllerDelegate
    void updateMuteThingsFromMuteController(const RandomMuteModel& controller) override;
    void overlayMuteLinkButtonIsOn(bool on) override;
    void metMuteLinkButtonIsOn(bool on) override;
    void randomMuteViewControllerDidFinish() override;
    void randomMuteViewControllerDidCancel() override;

    // SwingViewControllerDelegate
    void swingSliderChangedToValue(std::int64_t percentage, std::int64_t met) override;
    void swingTypeChangedToValue(std::int64_t type, std::int64_t met) override;
    void swingLinkButtonIsOn(bool on) override;
    void overlaySwingLinkButtonIsOn(bool on) override;
    void swingViewControllerViewControllerDidFinish() override;
    void swingViewControllerViewControllerDidCancel() override;

    // PasteAttributesTableViewControllerDelegate
    void pasteAttributesTableViewControllerDidCancel() override;
    void pasteAttributesTableViewControllerDidPasteWithAttributeKeys(const std::vector<std::string>& keys,
                                                                     std::int64_t sourceMet,
                                                                     std::int64_t destinationMet) override;

  private:
    MainLineModels& lines_;
    std::function<void(const std::string&)> showTip_;
};

}  // namespace tickora
