// The unwired-button trial: after a delegate launch, every visible button of
// the main screen and of the library is clicked, one at a time from a calm
// screen, and each must change something a user can see (a screen or sheet
// opened, a menu, a message, a text or switch on screen, a setting, what is
// stored or the transport). A button that changes none of these is reported by
// name; only the ones listed below, each with why, may stay quiet.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>

#include <map>
#include <algorithm>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "WindowSeen.h"
#include "app/TickoraAppDelegate.h"
#include "app/testing/LaunchedProgram.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/MainViewController.h"
#include "main/state/TKState.h"
#include "main/state/Transport.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/ui/Window.h"

namespace tickora {
namespace {

// Buttons that rightly change nothing on a calm screen, each with why.
const std::map<std::string, std::string>& quietOnPurpose() {
    static const std::map<std::string, std::string> quiet = {
        // The presets list shows already: the tab's click scrolls it to its top
        // or to the loaded preset, which a calm screen shows already.
        {"main > tabLibrary", "the presets list is shown and scrolled already"},
    };
    return quiet;
}

class UnwiredButtonsTrialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program = std::make_unique<apptest::LaunchedProgram>(dir.path());
        // The demo library gives the library's rows and playlist buttons something to act on.
        ASSERT_TRUE(program->installDemoLibrary());
        ASSERT_TRUE(program->loadPlaylistNamed("Playlists Introduction"));
        // Wide enough for the main screen and the library side by side.
        program->window()->resize(1280, 800);
        program->settle();
    }
    void TearDown() override {
        if (TKState::isPlaying()) program->delegate().mainViewController()->transport().toggleStartStop();
        program.reset();
    }
    void settle() { program->settle(); }
    void advance(double seconds) {
        program->advance(seconds);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MainScreenViewController* mainScreen() { return program->mainScreen(); }
    LibraryScreenViewController* library() { return program->library(); }

    // Each visible, enabled button under `root`, by a name a user could find it
    // by: its object name, else its text or tip, with its place among namesakes.
    static std::vector<std::pair<std::string, QAbstractButton*>> buttonsOf(const std::string& screen,
                                                                           QWidget* root) {
        std::vector<std::pair<std::string, QAbstractButton*>> found;
        if (!root) return found;
        std::map<std::string, int> seen;
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || !button->isEnabled() || button->window() != root->window()) continue;
            std::string name = button->objectName().toStdString();
            if (name.empty()) name = button->text().toStdString();
            if (name.empty()) name = button->toolTip().toStdString();
            if (name.empty()) name = button->accessibleName().toStdString();
            if (name.empty()) name = button->metaObject()->className();
            const int n = ++seen[name];
            found.emplace_back(screen + " > " + name + (n > 1 ? " #" + std::to_string(n) : ""), button);
        }
        return found;
    }
    std::vector<std::pair<std::string, QAbstractButton*>> visibleButtons() {
        auto all = buttonsOf("main", mainScreen() ? mainScreen()->view() : nullptr);
        LibraryScreenViewController* shownLibrary = library();
        for (auto& entry : buttonsOf("library", shownLibrary ? shownLibrary->view() : nullptr)) {
            // A button of the library pane is counted once, as the library's.
            std::erase_if(all, [&](const auto& e) { return e.second == entry.second; });
            all.push_back(entry);
        }
        return all;
    }

    // What a user sees, plus what the transport and the loaded item are doing.
    std::pair<apptest::WindowSeen, std::string> seen() {
        AppData& app = AppData::data();
        std::string state = std::to_string(TKState::isPlaying()) + std::to_string(TKState::isPaused()) + "|" +
                            std::to_string(app.tempo()) + "|" + std::to_string(app.unsavedChanges);
        if (auto preset = app.currentlyLoadedPreset()) state += "|" + preset->name();
        if (auto playlist = app.currentlyLoadedSetlist()) state += "|" + playlist->name();
        state += "|" + std::to_string(program->links().links().size());
        return {apptest::windowSeen(program->window()->rootViewController()), state};
    }
    // Back to the plain screen: no menu, nothing presented, no message, stopped.
    void calmDown() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) menu->close();
        Coordinator::shared().dismissToRoot();
        for (int i = 0; i < 4 && uitest::topPresented(program->window()); ++i) {
            uitest::topPresented(program->window())->dismiss(false);
            settle();
        }
        if (auto* main = mainScreen()) {
            main->hideHUDs();
            main->model().menus().tips().hideToolTip();
        }
        if (TKState::isPlaying()) program->delegate().mainViewController()->transport().toggleStartStop();
        advance(3.0);
    }

    DevLogCapture log;
    TemporaryDirectory dir;
    std::unique_ptr<apptest::LaunchedProgram> program;
};

TEST_F(UnwiredButtonsTrialTest, EveryVisibleButtonOfTheMainScreenAndTheLibraryChangesSomething) {
    ASSERT_NE(mainScreen(), nullptr);
    ASSERT_NE(library(), nullptr) << "the library shows beside the main screen";
    calmDown();
    std::vector<std::string> names;
    for (const auto& [name, button] : visibleButtons()) names.push_back(name);
    EXPECT_GT(names.size(), 10u) << ::testing::PrintToString(names);

    std::vector<std::string> silent;
    for (const std::string& name : names) {
        calmDown();
        // Found again by name: an earlier click may have rebuilt the buttons.
        QAbstractButton* button = nullptr;
        for (const auto& [again, candidate] : visibleButtons())
            if (again == name) button = candidate;
        if (!button) continue;  // the button shows only in another state
        const auto before = seen();
        button->click();
        settle();
        advance(0.35);  // messages shown after a short delay
        if (seen() == before && !quietOnPurpose().count(name)) silent.push_back(name);
    }
    EXPECT_TRUE(silent.empty()) << "buttons that change nothing: " << ::testing::PrintToString(silent);
    for (const auto& [name, why] : quietOnPurpose())
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end())
            << name << " is not on screen any more: take it off the list (" << why << ")";
}

}  // namespace
}  // namespace tickora
