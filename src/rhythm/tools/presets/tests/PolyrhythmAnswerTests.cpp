// The generator's answers close its page, and the page owns the model that
// holds them: what an answer captured stays alive until it has finished.
#include "PresetToolsFixture.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"
#include "rhythm/tools/presets/PolyrhythmViewModel.h"

namespace tickora::testing {
namespace {

class PolyrhythmAnswerTest : public PresetToolsFixture {};

TEST_F(PolyrhythmAnswerTest, CreateAndCancelMayFreeTheModelWhileTheirAnswerRuns) {
    Preferences prefs(UserDefaults::standardUserDefaults(), std::filesystem::path());
    for (const bool create : {true, false}) {
        std::unique_ptr<PolyrhythmViewModel> page;
        // Held only by the answers, as the main screen's refresh hook holds its screen.
        auto captured = std::make_shared<int>(0);
        const std::weak_ptr<int> observer = captured;
        bool capturedAliveAfterClosing = false;
        auto answer = [&page, &observer, &capturedAliveAfterClosing](const std::shared_ptr<int>& held) {
            page.reset();  // the page closes first
            capturedAliveAfterClosing = !observer.expired() && held;
        };
        page = std::make_unique<PolyrhythmViewModel>(
            nullptr, false, false, [] {}, PolyrhythmCreationType::simplePolyrhythm,
            [answer, captured](PolyrhythmCreationType, const PolyRhythmStoredSettings&) { answer(captured); },
            [answer, captured] { answer(captured); },
            [](std::int64_t) -> std::optional<std::string> { return std::nullopt; }, prefs);
        captured.reset();
        PolyrhythmViewModel* running = page.get();
        if (create)
            running->createPolyrhythm();
        else
            running->cancel();
        EXPECT_EQ(page, nullptr);
        EXPECT_TRUE(capturedAliveAfterClosing) << (create ? "Create" : "Cancel");
        EXPECT_TRUE(observer.expired()) << "and freed once the answer is done";
    }
}

}  // namespace
}  // namespace tickora::testing
