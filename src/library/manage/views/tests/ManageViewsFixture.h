// The library-management screens' tests: the store fixture of the models with
// the Qt application, animations off, the light theme and a shown window.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "library/manage/tests/ManageFixture.h"
#include "platform/ui/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora::testing {

class ManageViewsFixture : public ManageFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        ManageFixture::SetUp();
        uitest::installStyledLook(Color::Appearance::Light);
    }
    void TearDown() override {
        window.reset();
        settleMain();
        ManageFixture::TearDown();
    }
    void show(std::shared_ptr<ViewController> root) {
        window = std::make_unique<Window>();
        window->resize(760, 560);
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        settleMain();
    }
    void settleMain() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            mainQueue->runPending();
        }
    }
    std::unique_ptr<Window> window;
};

}  // namespace tickora::testing
