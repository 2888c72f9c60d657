// The transcribe screen's widget tests: the model over a fake song player (the
// model tests' fixture), a 1280 × 800 window whose root screen stands for the
// main screen, fresh user defaults and preferences in a folder of the test's
// own, the application's look, and helpers to settle the queues and to save a
// screenshot.
#pragma once

#include <QApplication>
#include <QVBoxLayout>

#include "platform/ui/Animator.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/Preferences.h"
#include "transcribe/screen/tests/TranscribeFixture.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora::testing {

class TranscribeScreenFixture : public TranscribeFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        TranscribeFixture::SetUp();
        Preferences::resetSharedForTesting();
        Animator::setAnimationsEnabled(false);
        uitest::installStyledLook(Color::Appearance::Light);
        root = std::make_shared<ViewController>();
        auto* layout = new QVBoxLayout(root->view());
        layout->setContentsMargins(0, 0, 0, 0);
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        settle();
        Preferences::resetSharedForTesting();
        TranscribeFixture::TearDown();
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            queue->runPending();
        }
    }
    void screenshot(QWidget* what, const std::string& name) {
        settle();
        ASSERT_TRUE(uitest::saveScreenshot(what, uitest::screenshotPath(name)));
    }
    // The rectangle of `widget` in `ancestor`'s coordinates.
    static QRect rectIn(QWidget* widget, QWidget* ancestor) {
        return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
    }

    std::shared_ptr<ViewController> root;
    std::unique_ptr<Window> window;
};

}  // namespace tickora::testing
