// The library-management tests: a real store with playlists, the manual main
// queue, fresh user defaults, nothing loaded, a fixed clock (12 Dec 2026
// 22:26:45 in London) and a screen that records what it was asked.
#pragma once

#include <algorithm>
#include <deque>

#include "app/shell/CurrentlyLoadedCoreDataItems.h"
#include "library/manage/PresetHelpers.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "store/StoreServices.h"
#include "store/tests/PlaylistFixture.h"

namespace tickora::testing {

// Answers prompts and alerts as the test says; each is kept until answered.
class RecordingCaller : public PresetPromptPresenter {
  public:
    struct Prompt {
        std::string title, message, placeholder, initialText;
        std::function<void(const std::string&)> accepted;
    };
    struct Alert {
        std::string title, message, button;
        std::function<void()> dismissed;
    };
    struct Replace {
        std::string title, message;
        std::function<void()> replace, cancel;
    };

    void promptForName(const std::string& title, const std::string& message, const std::string& placeholder,
                       const std::string& initialText, std::function<void(const std::string&)> accepted) override {
        prompts.push_back({title, message, placeholder, initialText, std::move(accepted)});
    }
    void showAlert(const std::string& title, const std::string& message, const std::string& buttonTitle,
                   std::function<void()> dismissed) override {
        alerts.push_back({title, message, buttonTitle, std::move(dismissed)});
    }
    void askToReplace(const std::string& title, const std::string& message, std::function<void()> replace,
                      std::function<void()> cancel) override {
        replaces.push_back({title, message, std::move(replace), std::move(cancel)});
    }

    // Types into the oldest open prompt and presses OK.
    void type(const std::string& text) {
        ASSERT_FALSE(prompts.empty()) << "no prompt is open";
        auto prompt = std::move(prompts.front());
        prompts.pop_front();
        prompt.accepted(text);
    }
    // Closes the oldest alert, returning its message.
    std::string dismissAlert() {
        if (alerts.empty()) return "<no alert>";
        auto alert = std::move(alerts.front());
        alerts.pop_front();
        if (alert.dismissed) alert.dismissed();
        return alert.message;
    }

    std::deque<Prompt> prompts;
    std::deque<Alert> alerts;
    std::deque<Replace> replaces;
};

class ManageFixture : public PlaylistFixture {
  protected:
    static constexpr double kFixedNow1970 = 1797114405;  // 2026-12-12 22:26:45 UTC

    void SetUp() override {
        PlaylistFixture::SetUp();
        UserDefaults::resetForTesting();
        StoreServices::resetForTesting();
        CurrentlyLoadedCoreDataItems::shared().resetForTesting();
        PresetHelpers::setClockForTesting([] { return Date::fromTimeIntervalSince1970(kFixedNow1970); });
        caller = std::make_shared<RecordingCaller>();
    }
    void TearDown() override {
        PresetHelpers::setClockForTesting({});
        CurrentlyLoadedCoreDataItems::shared().resetForTesting();
        StoreServices::resetForTesting();
        caller.reset();
        PlaylistFixture::TearDown();
    }
    // How often each notification was posted while the counter lives.
    struct PostCounter {
        explicit PostCounter(std::vector<std::string> names) {
            for (const auto& name : names)
                observers.push_back(observe(name, [this, name](const Notification&) { order.push_back(name); }));
        }
        std::size_t count(const std::string& name) const { return std::count(order.begin(), order.end(), name); }
        std::vector<std::string> order;
        std::vector<ScopedObserver> observers;
    };

    std::shared_ptr<RecordingCaller> caller;
};

}  // namespace tickora::testing
