// What the application delegate asks of the main screen at launch, on the
// life-cycle changes and for what arrives from outside (the audio's part of the
// life cycle it asks of the main screen's model, MainViewController). The main screen
// implements it; the delegate finds it on its root screen and otherwise answers
// with what a screen-less application can do (pages through the coordinator).
#pragma once

#include <optional>
#include <string>

namespace tickora {

class MainScreenHooks {
  public:
    virtual ~MainScreenHooks() = default;

    // On a first launch, loads the preset and playlist to start with (the default
    // after a crash on the last run); then opens the page of a desktop shortcut
    // or shows the start page. Returns whether a shortcut was given.
    virtual bool appDidFinishLaunchingWithShortCutItem(const std::optional<std::string>& shortcutType,
                                                       bool onFirstLaunch) = 0;
    // A link of our scheme the link handler did not deal with itself.
    virtual void handleDeepLink(const std::string& url) = 0;
    // A library file to import (the user has agreed to it).
    virtual void handleOpenURL(const std::string& fileURL, bool openFileInPlace) = 0;
    // A library file to download and import (https only; the user has agreed).
    virtual void downloadPresetsOrPlaylists(const std::string& url) = 0;
    virtual void appOpenedFromNotificationWithLinkURL(const std::string& link) = 0;
    virtual void backgroundInboxCheck() = 0;
};

}  // namespace tickora
