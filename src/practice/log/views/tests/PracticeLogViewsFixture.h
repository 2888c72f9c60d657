// The practice-log screens' tests: the engine's fixture with the Qt application,
// animations off, the light theme, a window with a plain screen to present from,
// and a settle that drains posted events, the engine's worker and the main queue.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "platform/ui/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/log/tests/PracticeLogFixture.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora::testing {

class PracticeLogViewsFixture : public PracticeLogFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        PracticeLogFixture::SetUp();
        uitest::installStyledLook(Color::Appearance::Light);
    }
    void TearDown() override {
        if (host) host->dismiss(false);
        settle();
        host.reset();
        window.reset();
        PracticeLogFixture::TearDown();
    }
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            db().waitForWorker();
            mainQueue->runPending();
        }
    }
    void makeWindow(int width, int height) {
        window = std::make_unique<Window>();
        window->resize(width, height);
        host = std::make_shared<ViewController>();
        window->setRootViewController(host);
        window->makeKeyAndVisible();
    }
    QRect inWindow(QWidget* widget) const {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> host;
};

}  // namespace tickora::testing
