// The sounds screens' tests: the models' fixture (store, catalogue, recorded
// previews) with the Qt application, animations off and the light theme.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "platform/ui/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/testing/UITesting.h"
#include "sounds/tests/SoundScreensFixture.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora::sounds::testing {

class SoundViewsFixture : public SoundScreensFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        SoundScreensFixture::SetUp();
        uitest::installStyledLook(Color::Appearance::Light);
    }
    // Posted events and main-queue work (a fader's move is one) until none is left.
    void settleMain() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            mainQueue->runPending();
        }
    }
};

}  // namespace tickora::sounds::testing
