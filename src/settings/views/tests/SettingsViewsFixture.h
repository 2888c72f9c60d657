// Screen tests of the settings pages: a Qt application without a display, the
// manual main queue with virtual time, user defaults in a fresh temporary folder
// and no settings object yet. Pages are shown in a real window inside a
// navigation stack, as the settings root pushes them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>

#include <memory>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/Preferences.h"
#include "app/navigation/ScreenRegistry.h"
#include "main/state/MenusAndPromptsPort.h"
#include "settings/AppIconService.h"
#include "settings/views/SettingsScreens.h"

namespace tickora::settingsviewstest {

class SettingsViewsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        forget();
        dir_ = std::make_unique<TemporaryDirectory>();
        Paths::setRootForTesting(dir_->path());
    }
    void TearDown() override {
        window.reset();
        forget();
        Paths::setRootForTesting({});
    }
    static void forget() {
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
    }
    static UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

    // Shows `page` pushed over a plain root screen, so leaving it is a pop.
    void showPushed(std::shared_ptr<ViewController> page, QSize size = {480, 800}) {
        root = std::make_shared<HostingController>(new QWidget());
        navigation = std::make_shared<NavigationController>(root);
        window = std::make_unique<Window>();
        window->resize(size);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(std::move(page), false);
        queue->runPending();
    }
    // Shows `screen` as the window's root (a page that brings its own navigation stack).
    void showAsRoot(const std::shared_ptr<ViewController>& screen, QSize size = {480, 700}) {
        window = std::make_unique<Window>();
        window->resize(size);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        queue->runPending();
    }
    // The preferences page as the window's root, as the menu presents it; its navigation stack.
    NavigationController* showPreferences(std::function<void()> dismiss = [] {}) {
        ScreenRequest request;
        request.dismiss = std::move(dismiss);
        preferencesPage = ScreenRegistry::makePage(TickoraPage::Preferences, request);
        showAsRoot(preferencesPage);
        return dynamic_cast<NavigationController*>(preferencesPage.get());
    }
    void leavePage() {
        navigation->popViewControllerAnimated(false);
        queue->runPending();
    }

    // Writes the window to the build's test-output folder and checks its size.
    void screenshot(QWidget* what, const std::string& name) {
        QApplication::processEvents();  // pending layout requests, as the event loop runs them
        const std::string path = uitest::screenshotPath(name);
        ASSERT_TRUE(uitest::saveScreenshot(what, path));
        QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size() / image.devicePixelRatio(), what->size());
    }

    // Every widget in `widgets` lies inside `inside` and none overlaps another.
    static void expectInsideWithoutOverlap(QWidget* inside, const std::vector<QWidget*>& widgets) {
        std::vector<QRect> rects;
        for (QWidget* w : widgets) {
            ASSERT_NE(w, nullptr);
            const QRect r(w->mapTo(inside, QPoint(0, 0)), w->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), inside->size()).contains(r))
                << w->objectName().toStdString() << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                << r.height();
            for (const QRect& other : rects)
                EXPECT_FALSE(other.intersects(r)) << w->objectName().toStdString();
            rects.push_back(r);
        }
    }

    // Counts the posts of a notification from now on.
    struct Counter {
        int count = 0;
        Value lastInfo;
        ScopedObserver observer;
    };
    std::shared_ptr<Counter> count(const std::string& name) {
        auto counter = std::make_shared<Counter>();
        counter->observer = observe(name, [c = counter.get()](const Notification& n) {
            ++c->count;
            c->lastInfo = n.userInfo;
        });
        return counter;
    }

    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<HostingController> root;
    std::shared_ptr<NavigationController> navigation;
    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> preferencesPage;

  private:
    DevLogCapture quietLog_;
    std::unique_ptr<TemporaryDirectory> dir_;
};

// The same world with every settings page registered, as the application's
// start-up leaves it; the registrations are forgotten afterwards.
class InstalledSettingsFixture : public SettingsViewsFixture {
  protected:
    void SetUp() override {
        SettingsViewsFixture::SetUp();
        ScreenRegistry::resetForTesting();
        MenusServices::resetForTesting();
        settingsscreens::install();
    }
    void TearDown() override {
        ScreenRegistry::resetForTesting();
        MenusServices::resetForTesting();
        AlternateIconApplication::installShared(nullptr);
        SettingsViewsFixture::TearDown();
    }
};

}  // namespace tickora::settingsviewstest
