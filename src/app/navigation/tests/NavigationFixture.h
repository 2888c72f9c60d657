// The library container in a window nobody sees, its navigation handed to a
// fresh coordinator, fresh settings, the manual main queue, and the addresses
// the coordinator sends out caught instead of opened.
#pragma once

#include <gtest/gtest.h>

#include "app/navigation/Coordinator.h"
#include "app/navigation/LibraryTabAndNavViewController.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AppDetails.h"
#include "app/shell/MakerWebsite.h"
#include "app/shell/TabBarViewModel.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/Preferences.h"
#include "store/CoreDataManager.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {

// Each test gets a fresh shared Coordinator driving the container's navigation controller, plus a
// manual main queue and settings under a temporary root. Its URL opener records addresses in
// opened instead of opening them.
class NavigationFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        // Installed first, so work queued during setup waits until a test calls runPending or
        // advance.
        mainQueue = ManualMainQueue::install();
        // Set before resetShared, so the reset settings live under the temporary directory.
        Paths::setRootForTesting(dir.path());
        resetShared();
        coordinator().setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            // Returning true reports every address as opened.
            return true;
        });
        root = std::make_shared<ViewController>();
        root->setTitle("Library");
        container = std::make_shared<LibraryTabAndNavViewController>(root);
        // setupWith takes the container's navigation controller, so the container must exist
        // first.
        coordinator().setupWith(container->getNavigationController());
        window = std::make_unique<Window>();
        window->resize(800, 600);
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        // Drains the work queued while the window appears, so each test starts idle.
        mainQueue->runPending();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        window.reset();
        container.reset();
        root.reset();
        // Drains queued work before the shared state is reset.
        mainQueue->runPending();
        resetShared();
        CoreDataManager::resetSharedManagerForTesting();
        // Puts back the Tablet idiom, because tests may switch it.
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        Paths::setRootForTesting({});
    }
    static void resetShared() {
        Coordinator::resetSharedForTesting();
        MakerWebsite::resetSiteRootForTesting();
        AppDetails::setRatingURLForTesting(std::nullopt);
        TabBarViewModel::resetSharedForTesting();
        ScreenRegistry::resetForTesting();
        TKState::resetForTesting();
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
    }
    static Coordinator& coordinator() { return Coordinator::shared(); }
    std::shared_ptr<NavigationController> navigation() { return container->getNavigationController(); }

    DevLogCapture log;
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> mainQueue;
    // Addresses in the order the coordinator sent them.
    std::vector<std::string> opened;
    std::shared_ptr<ViewController> root;
    std::shared_ptr<LibraryTabAndNavViewController> container;
    std::unique_ptr<Window> window;
};

}  // namespace tickora::testing
