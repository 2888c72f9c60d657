// The random-mute panel's rules without its widgets: what is muted at random
// on one rhythm (nothing, notes, note groups, bars or cycles) and how often,
// and the two links stored on the preset (rhythm 2 follows rhythm 1's muting;
// the overlay follows it). Every change goes to the main screen at once, so it
// is heard while the panel is open. Cancel sends back everything the panel
// changed: the links first, then the opening probability and type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rhythm/lines/LinePanelPort.h"

namespace tickora {

class RandomMuteModel;

class RandomMuteViewControllerDelegate {
  public:
    virtual ~RandomMuteViewControllerDelegate() = default;
    // Reads the line, probability and type from the panel.
    virtual void updateMuteThingsFromMuteController(const RandomMuteModel& controller) = 0;
    virtual void overlayMuteLinkButtonIsOn(bool on) = 0;
    virtual void metMuteLinkButtonIsOn(bool on) = 0;
    virtual void randomMuteViewControllerDidFinish() = 0;
    virtual void randomMuteViewControllerDidCancel() = 0;
};

struct RandomMuteInputs {
    std::int64_t initiatingMet = 0;
    bool alignRight = false;
    // Both come from the stored line: brought into range when the panel is made.
    double randomMuteProbability = 0;
    std::int64_t randomTypeValue = 0;
    bool muteOverlayLink = false;
    bool linkMetsStatus = false;
};

class RandomMuteModel {
  public:
    static constexpr double kMinWidth = 240;
    static constexpr double kMinHeight = 240;
    static constexpr const char* kMuteLinkMessage = "Muting follows Rhythm 1";

    RandomMuteModel(RandomMuteViewControllerDelegate& delegate, const RandomMuteInputs& inputs);

    // "Muting OFF", "Mute Notes", "Mute Note Groups", "Mute Bars", "Mute Cycles".
    static const std::vector<std::string>& randomChoices();
    // "Never Mute" below 1, "Always Mute" above 99, else "n% of the time".
    static std::string probabilityText(std::int64_t probability);

    void setView(LinePanelPort* view) { view_ = view; }

    std::int64_t initiatingMet() const { return initiatingMet_; }
    bool alignRight() const { return alignRight_; }
    std::int64_t randomMuteProbability() const { return probability_; }
    std::int64_t randomTypeValue() const { return type_; }
    bool overlayLinkOn() const { return overlayLink_; }
    bool metLinkOn() const { return metLink_; }

    // What the panel shows.
    std::string muteTypeTitle() const { return randomChoices()[std::size_t(type_)]; }
    std::string muteProbabilityText() const { return probabilityText(probability_); }
    bool muteTypeButtonShown() const { return !followsRhythm1(); }
    bool sliderStackShown() const { return !followsRhythm1() && type_ != 0; }
    bool muteLinkMessageShown() const { return followsRhythm1(); }
    bool linkOverlayMuteButtonShown() const { return initiatingMet_ == 0; }
    std::vector<Reveal> reveals() const;

    void muteTypeChosen(std::int64_t index);
    // While the slider moves nothing is sent; on release the value goes out.
    void randomMuteSliderValueChanged(double value);
    void sliderFinished();
    void linkOverlayMuteButtonTouched();
    void linkMetsButtonTouched();
    void doneTouched();
    void cancelTouched();

  private:
    // Rhythm 2 linked to rhythm 1 shows only the link and its message.
    bool followsRhythm1() const { return initiatingMet_ == 1 && metLink_; }
    void changed();

    RandomMuteViewControllerDelegate& delegate_;
    LinePanelPort* view_ = nullptr;
    std::int64_t initiatingMet_;
    bool alignRight_;
    std::int64_t probability_;
    std::int64_t type_;
    bool overlayLink_;
    bool metLink_;
    std::int64_t openingProbability_;
    std::int64_t openingType_;
    bool openingOverlayLink_;
    bool openingMetLink_;
};

}  // namespace tickora
