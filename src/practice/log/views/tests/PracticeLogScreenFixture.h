// The practice-log screen opened as the root of a full-screen navigation in a
// window, and closed again (with the screen registry reset) after each test.
#pragma once

#include "PracticeLogViewsFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "platform/ui/NavigationController.h"
#include "practice/log/views/PracticeLogViewController.h"

namespace tickora::testing {

class PracticeLogScreenFixture : public PracticeLogViewsFixture {
  protected:
    void TearDown() override {
        if (host) host->dismiss(false);
        settle();
        navigation.reset();
        screen.reset();
        ScreenRegistry::resetForTesting();
        PracticeLogViewsFixture::TearDown();
    }
    // The screen opened with `type` in a window of this size; a second opening closes the first.
    void openScreen(std::int32_t type, int width, int height, bool tablet = true) {
        if (host) {
            host->dismiss(false);
            settle();
        }
        makeWindow(width, height);
        screen = std::make_shared<PracticeLogViewController>(type);
        screen->disableSplashScreen = true;
        screen->isTablet = tablet;
        navigation = std::make_shared<NavigationController>(screen);
        navigation->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
        host->present(navigation, false);
        settle();
    }

    std::shared_ptr<PracticeLogViewController> screen;
    std::shared_ptr<NavigationController> navigation;
};

}  // namespace tickora::testing
