/*
 * Holds the transport's seven button flags and its size as published fields. It maps the flags to
 * and from a playlist's dictionary through one key table, and mirrors every size change into user
 * defaults through a sink kept alive by `sizeWriter_`. The table's order is used both to build and
 * to read the dictionary, so a flag added there takes part in both directions.
 */
#include "playlists/PlaylistButtonVisibility.h"

#include <utility>

#include "platform/data/UserDefaults.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// The seven flags in their stored order.
constexpr std::pair<const char*, Published<bool> PlaylistButtonVisibility::*> kFlags[] = {
    {playlistTransportSizeShouldShrink, &PlaylistButtonVisibility::shouldShrink},
    {playlistPrevNextButtons, &PlaylistButtonVisibility::prevNextButtons},
    {playlistTempoButton, &PlaylistButtonVisibility::tempoButton},
    {playlistTweakButtons, &PlaylistButtonVisibility::tweakButtons},
    {playlistMuteButton, &PlaylistButtonVisibility::muteButton},
    {playlistPercentageSlider, &PlaylistButtonVisibility::percentageSlider},
    {kDefault_playlistControlsPlayOnTop, &PlaylistButtonVisibility::playOnTop},
};

}  // namespace

PlaylistButtonVisibility::PlaylistButtonVisibility(bool shouldShrink, bool prevNextButtons, bool tempoButton,
                                                   bool tweakButtons, bool muteButton, bool percentageSlider,
                                                   bool playOnTop)
    : shouldShrink(this, shouldShrink),
      prevNextButtons(this, prevNextButtons),
      tempoButton(this, tempoButton),
      tweakButtons(this, tweakButtons),
      muteButton(this, muteButton),
      percentageSlider(this, percentageSlider),
      playOnTop(this, playOnTop),
      transportSize(this, UserDefaults::standardUserDefaults().floatForKey(kDefault_playlistControlsHeightSlider)) {
    // The subscription lives as long as `sizeWriter_`; without it the defaults would stop carrying
    // the last chosen size to playlists that never chose one.
    sizeWriter_ = transportSize.sink([](const double& size) {
        UserDefaults::standardUserDefaults().setFloat(static_cast<float>(size), kDefault_playlistControlsHeightSlider);
    });
}

Dictionary PlaylistButtonVisibility::asDictionary() const {
    Dictionary dictionary;
    for (const auto& [key, flag] : kFlags) dictionary[key] = Value((this->*flag).get());
    return dictionary;
}

void PlaylistButtonVisibility::updateFromDictionary(const Dictionary& dictionary, double storedSize) {
    for (const auto& [key, flag] : kFlags) {
        const auto found = dictionary.find(key);
        // A key that is absent or not a Boolean leaves that flag at its current value rather than
        // resetting it.
        if (found != dictionary.end() && found->second.isBool()) (this->*flag) = found->second.toBool();
    }
    // Sizes are stored as floats: 0.01 comes back a hair off.
    constexpr double kSlack = 1e-6;
    // For example, a stored 0.0099999 counts as 0.01 and is taken, while 0, meaning never chosen,
    // fails the test and keeps the size read from user defaults.
    if (storedSize >= kMinimumTransportSize - kSlack && storedSize <= kMaximumTransportSize + kSlack)
        transportSize = storedSize;
}

}  // namespace tickora
