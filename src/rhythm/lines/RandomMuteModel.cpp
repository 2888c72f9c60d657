/*
 * Keeps the random-mute panel's choice and forwards each change to the delegate, which reads it
 * back from the model. The constructor brings the stored values into range and records them as the
 * opening values. Cancel uses those opening values to undo the links, the probability and the
 * type.
 */
#include "rhythm/lines/RandomMuteModel.h"

#include "rhythm/lines/PanelValues.h"

namespace tickora {

// The opening copies are declared after the working fields, so they take the values after
// clamping: a stored type of 7 opens as 0 ("Muting OFF"), a probability of 150.7 as 100, and an
// initiating line other than 1 as 0.
RandomMuteModel::RandomMuteModel(RandomMuteViewControllerDelegate& delegate, const RandomMuteInputs& inputs)
    : delegate_(delegate),
      initiatingMet_(inputs.initiatingMet == 1 ? 1 : 0),
      alignRight_(inputs.alignRight),
      probability_(PanelValues::percentage(inputs.randomMuteProbability)),
      type_(inputs.randomTypeValue >= 0 && inputs.randomTypeValue < std::int64_t(randomChoices().size())
                ? inputs.randomTypeValue
                : 0),
      overlayLink_(inputs.muteOverlayLink),
      metLink_(inputs.linkMetsStatus),
      openingProbability_(probability_),
      openingType_(type_),
      openingOverlayLink_(overlayLink_),
      openingMetLink_(metLink_) {}

const std::vector<std::string>& RandomMuteModel::randomChoices() {
    static const std::vector<std::string> choices = {"Muting OFF", "Mute Notes", "Mute Note Groups",
                                                     "Mute Bars", "Mute Cycles"};
    return choices;
}

std::string RandomMuteModel::probabilityText(std::int64_t probability) {
    // 0 gives "Never Mute", 100 gives "Always Mute", 42 gives "42% of the time".
    if (probability < 1) return "Never Mute";
    if (probability > 99) return "Always Mute";
    return std::to_string(probability) + "% of the time";
}

std::vector<Reveal> RandomMuteModel::reveals() const {
    return {{RevealPart::rhythm, initiatingMet_, 0, metLink_}};
}

void RandomMuteModel::changed() {
    if (view_) view_->refresh();
}

void RandomMuteModel::muteTypeChosen(std::int64_t index) {
    // An index outside the five choices is ignored. A valid choice is sent at once, unlike the
    // slider.
    if (index < 0 || index >= std::int64_t(randomChoices().size())) return;
    type_ = index;
    delegate_.updateMuteThingsFromMuteController(*this);
    changed();
}

void RandomMuteModel::randomMuteSliderValueChanged(double value) {
    // Only the shown value changes here; sliderFinished sends it.
    probability_ = PanelValues::percentage(value);
    changed();
}

void RandomMuteModel::sliderFinished() {
    delegate_.updateMuteThingsFromMuteController(*this);
}

void RandomMuteModel::linkOverlayMuteButtonTouched() {
    overlayLink_ = !overlayLink_;
    delegate_.overlayMuteLinkButtonIsOn(overlayLink_);
    changed();
}

void RandomMuteModel::linkMetsButtonTouched() {
    metLink_ = !metLink_;
    delegate_.metMuteLinkButtonIsOn(metLink_);
    changed();
}

void RandomMuteModel::doneTouched() {
    delegate_.randomMuteViewControllerDidFinish();
}

void RandomMuteModel::cancelTouched() {
    // The links were stored on the preset as they were tapped: a link tapped
    // here goes back too, and one left alone is not sent (each marks the preset changed).
    if (overlayLink_ != openingOverlayLink_) delegate_.overlayMuteLinkButtonIsOn(openingOverlayLink_);
    if (metLink_ != openingMetLink_) delegate_.metMuteLinkButtonIsOn(openingMetLink_);
    // The values are restored before the update, so the delegate reads the opening probability and
    // type; the cancel message comes last.
    probability_ = openingProbability_;
    type_ = openingType_;
    overlayLink_ = openingOverlayLink_;
    metLink_ = openingMetLink_;
    delegate_.updateMuteThingsFromMuteController(*this);
    changed();
    delegate_.randomMuteViewControllerDidCancel();
}

}  // namespace tickora
