// The playlist screens' tests: the playlists fixture (a real store, fresh user
// defaults, the manual main queue) with the Qt application, animations off, the
// light theme, and a window to present in.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "playlists/tests/PlaylistsFixture.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora::testing {

class PlaylistViewsFixture : public PlaylistsFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        PlaylistsFixture::SetUp();
        Animator::setAnimationsEnabled(false);
        uitest::installStyledLook(Color::Appearance::Light);
    }
    void TearDown() override {
        window.reset();
        settleMain();
        PlaylistsFixture::TearDown();
    }
    void show(std::shared_ptr<ViewController> root, QSize size = QSize(760, 700)) {
        window = std::make_unique<Window>();
        window->resize(size);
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
    // A widget's rectangle in `ancestor`'s coordinates.
    static QRect rectIn(const QWidget* widget, const QWidget* ancestor) {
        return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
    }
    std::unique_ptr<Window> window;
};

}  // namespace tickora::testing
