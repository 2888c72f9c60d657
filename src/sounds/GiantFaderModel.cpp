/*
 * Holds the giant fader's rules. It builds the volume button values once, copies the mirrored
 * channel and formats its title, updates which move buttons stay enabled, and stores the
 * mixer-lock notice flag in the sounds defaults.
 */
#include "sounds/GiantFaderModel.h"

#include "sounds/SoundsDefaults.h"

namespace tickora::sounds {

const std::vector<int>& GiantFaderModel::volumeButtonValues() {
    static const std::vector<int> values = [] {
        std::vector<int> out;
        // 100 down to 0 in steps of 10, eleven values.
        for (int v = 100; v >= 0; v -= 10) out.push_back(v);
        return out;
    }();
    return values;
}

void GiantFaderModel::copyChannel(const GiantFaderChannel& channel) {
    faderLabel_ = channel.title;
    faderSection_ = channel.section;
    volume_ = channel.volume;
    stickingTag_ = channel.stickingTag;
    positionTag_ = channel.positionTag;
}

std::string GiantFaderModel::titleText() const {
    return faderLabel_ + ": " + std::to_string(volume_) + "%";
}

void GiantFaderModel::moveFinished(bool previous, bool found) {
    // For example, previous pressed and a fader found re-enables next; previous pressed and none
    // found disables previous.
    if (found)
        (previous ? nextEnabled_ : prevEnabled_) = true;
    else
        (previous ? prevEnabled_ : nextEnabled_) = false;
}

bool GiantFaderModel::shouldShowMixerLockAlert(bool lockOn) {
    // The notice shows while the key is unset or false.
    return lockOn && !soundsDefaults()->objectForKey(kMixerLockAlertShownKey).toBool();
}

void GiantFaderModel::dontShowMixerLockAlertAgain() {
    soundsDefaults()->setObject(Value(true), kMixerLockAlertShownKey);
}

}  // namespace tickora::sounds
