// The line editor's panels under test: the Qt application with the light
// theme and animations off, a fresh settings folder, and the manual main queue
// whose virtual time drives the panels' delayed steps.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <memory>

#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora::testing {

class PanelViewsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        assets::registerApplicationFonts();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting(dir_.path());
        AppData::resetForTesting();
        queue = ManualMainQueue::install();
        uitest::installStyledLook(Color::Appearance::Light);
    }
    void TearDown() override {
        settle();
        AppData::resetForTesting();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Posted events and due main-queue work until none is left.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            queue->runPending();
        }
    }
    void advance(double seconds) {
        queue->advance(seconds);
        settle();
    }
    // Whether `widget` lies wholly inside `outer` (both in `outer`'s coordinates).
    static bool inside(const QWidget* outer, const QWidget* widget) {
        const QRect r(widget->mapTo(outer, QPoint(0, 0)), widget->size());
        return outer->rect().contains(r);
    }

    DevLogCapture log_;
    TemporaryDirectory dir_;
    std::shared_ptr<ManualMainQueue> queue;
};

}  // namespace tickora::testing
