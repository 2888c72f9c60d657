// The playlists tests: a real store with a playlist, fresh user defaults, the
// cache and the transport height back at their defaults, the manual main queue,
// and a count of the settings-changed notices.
#pragma once

#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "playlists/PlaylistControlsModel.h"
#include "playlists/PlaylistState.h"
#include "playlists/PlaylistTransportHeight.h"
#include "store/tests/PlaylistFixture.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {

class PlaylistsFixture : public PlaylistFixture {
  protected:
    void SetUp() override {
        PlaylistFixture::SetUp();
        UserDefaults::resetForTesting();
        PlaylistState::resetForTesting();
        PlaylistTransportHeight::resetForTesting();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        settingsChanged = observe(kNC_playlistSettingsChanged, [this](const Notification&) { ++saves; });
        gig = playlist("Gig");
    }
    void TearDown() override {
        settingsChanged = {};
        gig.reset();
        PlaylistState::resetForTesting();
        PlaylistFixture::TearDown();
    }
    void setExtra(const std::string& key, Value value) { gig->updateDictOfExtraPropertiesValue(std::move(value), key); }

    std::shared_ptr<Setlist> gig;
    int saves = 0;
    ScopedObserver settingsChanged;
};

}  // namespace tickora::testing
