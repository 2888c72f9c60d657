// The library screen's wiring, layout rules and eye-notes panel, through its
// model over the real main screen model: the announcement of its first
// appearance, the queued item that waits for a save or an undo, notifications
// posted from another thread, the keys, the transport area's rules, the
// scroll button's dim on virtual time, and what the notes panel shows.
#include <thread>

#include "LibraryFixture.h"
#include "library/screen/EyeNotesPanel.h"
#include "library/screen/LibraryLayoutModel.h"
#include "library/screen/LibraryNotifications.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/MenusAndPromptsPort.h"
#include "main/state/PresetSaving.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {
namespace {

// What the layout and the panel ask of the widget, in order.
struct LayoutRecordingView : RecordingLibraryView {
    // Every layout call is appended here in call order, so tests can check the first call, the
    // last call or the exact sequence.
    std::vector<std::string> calls;
    // This is the answer given to isTempoControlVisible; setting it to false is what makes a
    // transport refresh turn the tempo lock off.
    bool tempoVisible = true;
    // The layout writes this through setTempoLockOn, so a test can see the lock being switched off
    // without a real control.
    bool lockOn = false;
    bool panelShown = true;
    // Holds the last value passed to setPlaylistTableHidden; it only changes when the panel hides
    // or shows the playlist table.
    bool tableHidden = false;
    // Becomes nullopt when the panel clears the minimized height, which is what the strip looks
    // like while it is hidden during playback.
    std::optional<double> stripHeight;
    // Starts at -1, a value the layout never passes, so a test can tell whether
    // showTempoPercentageSlider ran at all.
    double sliderOffset = -1;
    // Starts fully opaque at 1.0; the dim tests expect 0.3 once the scroll button has faded.
    double scrollAlpha = 1.0;
    // Holds the last text the eye-notes panel rendered, including its pieces, placeholder flag,
    // font name and size.
    EyeNotesText shown;

    bool isTempoControlVisible() override { return tempoVisible; }
    bool isTempoLockOn() override { return lockOn; }
    void setTempoLockOn(bool on) override {
        lockOn = on;
        calls.push_back(on ? "lock on" : "lock off");
    }
    void installGenericConstraints() override { calls.push_back("generic"); }
    void tallLayout() override { calls.push_back("tall"); }
    void wideLayout() override { calls.push_back("wide"); }
    void showTempoPercentageSlider(bool visible, double offset) override {
        sliderOffset = offset;
        calls.push_back(visible ? "slider shown" : "slider hidden");
    }
    // The play state is read at the moment the picker opens, so the recorded string shows whether
    // playback had already stopped.
    void presentButtonPicker(double w, double h) override {
        calls.push_back("picker " + std::to_string(int(w)) + "x" + std::to_string(int(h)) +
                        (TKState::isPlaying() ? " playing" : " stopped"));
    }
    void setScrollToBottomButtonAlpha(double alpha) override { scrollAlpha = alpha; }
    bool isEyeNotesDisplayShown() override { return panelShown; }
    void setPlaylistTableHidden(bool hidden) override { tableHidden = hidden; }
    void setEyeNotesMinimizedHeight(std::optional<double> height) override { stripHeight = height; }
    void showEyeNotesText(const EyeNotesText& text) override { shown = text; }
    // Only a leading "Tap " is rewritten, so "Tap the x" comes back as "Click the x" and any other
    // text passes through unchanged.
    std::string replaceTapWithClickIfNeeded(const std::string& text) override {
        return text.starts_with("Tap ") ? "Click " + text.substr(4) : text;
    }
};

// Attaches the recording view and starts with the playlist pane hidden, so every view call from
// the library lands in `view`.
class LibraryScreenWiringTest : public LibraryFixture {
  protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        // The view is set before any event fires; without it, the first calls from the layout or
        // the panel would not be recorded.
        library->setView(&view);
        // The arrow-key test depends on the pane starting hidden, because the first right arrow
        // there must do nothing.
        TKState::showingPlaylist(false);
    }
    // TKState, the device idiom and the menu services are process-wide statics, so any test that
    // changes them would otherwise leak into the next one.
    void TearDown() override {
        TKState::resetForTesting();
        // The layout test switches to Phone; this puts back the idiom the other tests start with.
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        MenusServices::resetForTesting();
        LibraryFixture::TearDown();
    }
    LayoutRecordingView view;
};

TEST_F(LibraryScreenWiringTest, FirstAppearanceMakesTheScreenTheDelegateAndAnnouncesItOnce) {
    // The delegate is cleared first so the assertion below proves that appearing is what set it.
    mvc->setDelegate(nullptr);
    int announced = 0;
    const void* sender = nullptr;
    ScopedObserver counting = observe(kLibraryViewDidLoad, [&](const Notification& n) {
        ++announced;
        sender = n.object;
    });
    // Two appearances still give one announcement and 26 observers, so coming back from a pushed
    // page registers nothing twice.
    library->screenEvents().viewDidAppear();
    library->screenEvents().viewDidAppear();  // a pushed page came back
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(mvc->delegate(), library.get());
    // The sender is compared through the TickoraPlayStateDelegate base, because a pointer to a
    // base of a multiply-inherited object need not equal the derived pointer.
    EXPECT_EQ(sender, static_cast<const void*>(static_cast<TickoraPlayStateDelegate*>(library.get())));
    EXPECT_EQ(library->screenEvents().observerCount(), 26u);
}

// Each case queues an item and posts one notification. Save and undo load the item, cancel only
// drops it, and all three leave the queue empty.
TEST_F(LibraryScreenWiringTest, SaveAndUndoLoadTheQueuedItemAndCancelForgetsIt) {
    struct Case {
        const char* name;
        bool loads;
    };
    for (const Case c : {Case{kNC_SaveCompleted, true}, Case{kNC_UndoCompleted, true},
                         Case{kNC_SaveDialogCancelled, false}}) {
        // Every case gets its own preset so a load left over from an earlier case can't satisfy
        // the check.
        auto waiting = preset(std::string("Waiting ") + c.name, 97);
        app().queuedItemToLoad = waiting;
        NotificationCenter::defaultCenter().post(c.name);
        // The handlers run on the main queue, so nothing changes until the pending work is
        // drained.
        mainQueue->runPending();
        EXPECT_EQ(app().queuedItemToLoad, nullptr) << c.name;
        EXPECT_EQ(app().currentlyLoadedPreset() == waiting, c.loads) << c.name;
    }
}

// The post happens on a worker thread, but the queued item stays untouched until the main queue
// runs.
TEST_F(LibraryScreenWiringTest, APostFromAnotherThreadIsAnsweredOnTheMainQueue) {
    auto waiting = preset("From a worker", 101);
    app().queuedItemToLoad = waiting;
    std::thread worker([] { NotificationCenter::defaultCenter().post(kNC_SaveCompleted); });
    worker.join();
    EXPECT_EQ(app().queuedItemToLoad, waiting);  // nothing ran on the worker
    mainQueue->runPending();
    EXPECT_EQ(app().currentlyLoadedPreset(), waiting);
}

// Only a Date under the key loads. A raw interval number, a string and an empty value are each
// ignored, and the preset stays unloaded.
TEST_F(LibraryScreenWiringTest, LoadByDateTakesOnlyADate) {
    auto wanted = preset("By date", 88);
    const Date created = *wanted->dateCreated();
    for (Value wrong : {Value(created.timeIntervalSinceReferenceDate), Value(std::string("yesterday")), Value()}) {
        Dictionary info{{kNC_loadPresetWithCreatedDate, wrong}};
        NotificationCenter::defaultCenter().post(kNC_loadPresetWithCreatedDate, nullptr, Value(info));
        mainQueue->runPending();
        EXPECT_NE(app().currentlyLoadedPreset(), wanted);
    }
    NotificationCenter::defaultCenter().post(kNC_loadPresetWithCreatedDate, nullptr,
                                             Value(Dictionary{{kNC_loadPresetWithCreatedDate, Value(created)}}));
    mainQueue->runPending();
    EXPECT_EQ(app().currentlyLoadedPreset(), wanted);
}

// The first right arrow, with the pane hidden, keeps the first item; after showingPlaylist(true)
// the same key moves to another item.
TEST_F(LibraryScreenWiringTest, ArrowKeysStepThePlaylistOnlyWhileItsPaneShows) {
    auto playlist = playlistOf({{"One", 100}, {"Two", 110}});
    load(playlist);
    const auto first = app().currentlyLoadedSetlistSong;
    library->screenEvents().keyboardRightArrow();
    mainQueue->runPending();
    EXPECT_EQ(app().currentlyLoadedSetlistSong, first);
    TKState::showingPlaylist(true);
    library->screenEvents().keyboardRightArrow();
    mainQueue->runPending();
    EXPECT_NE(app().currentlyLoadedSetlistSong, first);
}

// With the fixture's starting idiom, a landscape layout first installs the generic constraints and
// then goes tall. On Phone, landscape starts with wide and portrait goes tall.
TEST_F(LibraryScreenWiringTest, TheDesktopTakesTheTallLayoutAndAPhoneInLandscapeTheWide) {
    view.calls.clear();
    library->layout().layoutWithOrientationIsPortrait(false);
    EXPECT_EQ(view.calls.front(), "generic");
    EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "tall"), view.calls.end());
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    view.calls.clear();
    library->layout().layoutWithOrientationIsPortrait(false);
    EXPECT_EQ(view.calls.front(), "wide");  // the generic placements are made once
    library->layout().layoutWithOrientationIsPortrait(true);
    EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "tall"), view.calls.end());
}

// A hidden slider is moved out by 30 and a shown one sits at offset 0, with "slider shown" as the
// last call.
TEST_F(LibraryScreenWiringTest, TheSliderMovesIntoPlaceWhenShownAndAHiddenTempoTurnsTheLockOff) {
    auto playlist = playlistOf({{"One", 100}});
    load(playlist);
    view.sliderVisible = false;
    library->layout().refreshTransportLayout();
    EXPECT_EQ(view.sliderOffset, 30.0);
    view.sliderVisible = true;
    library->layout().refreshTransportLayout();
    EXPECT_EQ(view.sliderOffset, 0.0);
    EXPECT_EQ(view.calls.back(), "slider shown");

    // The lock value is 140 with the lock on. Hiding the tempo control makes the refresh turn the
    // lock off, and tempoLockValueWhenAutoDisabled reads 0.
    playlist->updateTempoLockValueTo(140);
    view.lockOn = true;
    view.tempoVisible = false;
    library->layout().refreshTransportLayout();
    EXPECT_FALSE(view.lockOn);
    EXPECT_EQ(playlist->tempoLockValueWhenAutoDisabled(), 0.0f);
}

// A call with false, the end of a hold, records nothing. A call with true while playing stops
// playback first, so the picker is logged as "picker 200x250 stopped", and tip 5 is reported to
// the menu services.
TEST_F(LibraryScreenWiringTest, OnlyTheBeginningOfAHoldOpensThePickerAndPlayingStopsFirst) {
    std::vector<std::int64_t> known;
    MenusServices menus;
    // Each tip the picker reports is captured here, in order.
    menus.knowsAboutTip = [&](std::int64_t tip) { known.push_back(tip); };
    MenusServices::install(menus);
    auto playlist = playlistOf({{"One", 100}, {"Two", 110}});
    load(playlist);
    library->layout().showButtonVisibilityPrefs(false);
    EXPECT_TRUE(view.calls.empty());
    library->controls().toggleStartStop();
    mainQueue->runPending();
    ASSERT_TRUE(TKState::isPlaying());
    view.calls.clear();
    library->layout().showButtonVisibilityPrefs(true);
    mainQueue->runPending();
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_EQ(view.calls, std::vector<std::string>{"picker 200x250 stopped"});
    EXPECT_EQ(known, std::vector<std::int64_t>{5});
}

// The dim fires two seconds after the last call. The second call at 1.5 s restarts the wait, so at
// 2.5 s (1.0 s after it) the alpha is still 1.0, and at 3.5 s (2.0 s after it) it reaches 0.3.
TEST_F(LibraryScreenWiringTest, TheScrollButtonDimsTwoSecondsAfterTheLastScrollUnlessAHeaderIsLoaded) {
    library->layout().showScrollToBottom(true);
    library->layout().hidePopUpControlsAfterDelay();
    mainQueue->advance(1.5);
    library->layout().hidePopUpControlsAfterDelay();  // scrolled again: the first timer is dropped
    mainQueue->advance(1.0);
    EXPECT_EQ(view.scrollAlpha, 1.0);
    mainQueue->advance(1.0);
    EXPECT_EQ(view.scrollAlpha, 0.3);

    // Whatever the timer did, false sets full opacity and true sets 0.3 straight away.
    library->layout().checkScrollToBottomButton(false);
    EXPECT_EQ(view.scrollAlpha, 1.0);
    library->layout().checkScrollToBottomButton(true);
    EXPECT_EQ(view.scrollAlpha, 0.3);
}

// No note and an empty note both show the placeholder, whose last piece is gray. Whitespace counts
// as a note: it is shown exactly as written, not gray, in HelveticaNeue.
TEST_F(LibraryScreenWiringTest, AnEmptyNoteShowsTheGrayPlaceholderAndWhitespaceStaysAsWritten) {
    library->eyeNotes().setupEyeNotes();
    library->eyeNotes().updateEyeNotesToText(std::nullopt);
    EXPECT_EQ(view.shown.plainText(), "Click the ellipsis to edit this note.");
    EXPECT_TRUE(view.shown.pieces.back().gray);
    library->eyeNotes().updateEyeNotesToText(std::string());
    EXPECT_TRUE(view.shown.isPlaceholder);
    library->eyeNotes().updateEyeNotesToText(std::string("   \n "));
    EXPECT_EQ(view.shown.plainText(), "   \n ");
    EXPECT_FALSE(view.shown.pieces.back().gray);
    EXPECT_EQ(view.shown.fontName, "HelveticaNeue");
}

// Traced cases: size 0 with no small override gives 13, and size 1 with no large override gives
// 20. A negative override also falls back to 20, a small override of 17 gives 17 at size 0, and a
// large override of 31 gives 31 at size 1.
TEST_F(LibraryScreenWiringTest, FontSizesComeFromThePresetUnlessItsOverrideIsZeroOrLess) {
    auto playlist = playlistOf({{"Ballad", 70}});
    load(playlist);
    auto preset = app().currentlyLoadedSetlistSong->preset();
    struct Case {
        float small, large;
        std::int32_t size;
        double expected;
    };
    library->eyeNotes().setupEyeNotes();
    for (const Case c : {Case{0, 0, 0, 13.0}, Case{0, 0, 1, 20.0}, Case{-3, -3, 1, 20.0}, Case{17, 0, 0, 17.0},
                         Case{0, 31, 1, 31.0}}) {
        preset->updateEyeNotesSmallFontSize(c.small);
        preset->updateEyeNotesLargeFontSize(c.large);
        library->eyeNotes().updateEyeNotesSizeTo(c.size);
        EXPECT_EQ(view.shown.fontSize, c.expected) << c.small << " " << c.large << " size " << c.size;
    }
    // Other user defaults replace 13 and 20.
    UserDefaults::standardUserDefaults().setFloat(15.0f, kDefault_eyeNotesButtonSmallOverrideFontSize);
    preset->updateEyeNotesSmallFontSize(0);
    // The panel is set up again after the default changes and before the size is applied, so 15
    // replaces 13.
    library->eyeNotes().setupEyeNotes();
    library->eyeNotes().updateEyeNotesSizeTo(0);
    EXPECT_EQ(view.shown.fontSize, 15.0);
}

// While stopped, the table shows and the strip is 130 tall. Starting playback hides the table and
// clears the strip height, and after the stop and the jump-to-top notification both come back.
TEST_F(LibraryScreenWiringTest, MaximizedWhenPlayingShowsTheStripWhileStoppedAndHidesTheTableOnStart) {
    auto playlist = playlistOf({{"One", 100}, {"Two", 110}});
    load(playlist);
    TKState::setIsShowingEyeNotes(true);
    library->eyeNotes().updateEyeNotesSizeTo(EyeNotesPanel::kMaximizedWhenPlaying);
    EXPECT_FALSE(view.tableHidden);
    EXPECT_EQ(view.stripHeight, 130.0);
    library->controls().toggleStartStop();
    mainQueue->runPending();
    ASSERT_TRUE(TKState::isPlaying());
    EXPECT_TRUE(view.tableHidden);
    EXPECT_EQ(view.stripHeight, std::nullopt);
    // The stop brings the strip back.
    library->controls().toggleStartStop();
    mainQueue->runPending();
    NotificationCenter::defaultCenter().post(kNC_TickoraStoppedCheckJumpToTop);
    mainQueue->runPending();
    EXPECT_FALSE(view.tableHidden);
    EXPECT_EQ(view.stripHeight, 130.0);
}

// Maximized text has three pieces: an underlined name line, then the note. A preset with no name
// leaves that line empty, and the last piece uses line height multiple 0.9.
TEST_F(LibraryScreenWiringTest, AMaximizedNoteIsHeadedByThePresetNameOrAnEmptyLine) {
    auto playlist = playlistOf({{"Named", 100}});
    load(playlist);
    auto preset = app().currentlyLoadedSetlistSong->preset();
    library->eyeNotes().updateEyeNotesSizeTo(EyeNotesPanel::kMaximized);
    library->eyeNotes().updateEyeNotesToText(std::string("Watch the bridge"));
    ASSERT_EQ(view.shown.pieces.size(), 3u);
    EXPECT_TRUE(view.shown.pieces[0].underlined);
    EXPECT_EQ(view.shown.plainText(), preset->name() + "\nWatch the bridge");
    preset->setValueForKey("name", Value());  // a nameless preset, as an import can bring
    library->eyeNotes().updateEyeNotesToText(std::string("Watch the bridge"));
    EXPECT_EQ(view.shown.plainText(), "\nWatch the bridge");
    EXPECT_EQ(view.shown.pieces.back().lineHeightMultiple, 0.9);
}

// The menu has three sizes in a fixed order and checks the one currently set. Choosing "Minimized"
// stores size 0 in the library state.
TEST_F(LibraryScreenWiringTest, TheDisplaySizeMenuChecksTheCurrentSize) {
    library->eyeNotes().updateEyeNotesSizeTo(EyeNotesPanel::kMaximizedWhenPlaying);
    const MenuItem menu = library->eyeNotes().resizeEyeNotesMenu();
    EXPECT_EQ(menu.title, "Display Size");
    ASSERT_EQ(menu.children.size(), 3u);
    EXPECT_EQ(menu.children[0].title, "Minimized");
    EXPECT_EQ(menu.children[1].title, "Maximized");
    EXPECT_EQ(menu.children[2].title, "Maximized when Playing");
    EXPECT_FALSE(menu.children[0].checked);
    EXPECT_TRUE(menu.children[2].checked);
    menu.choose("Minimized");
    EXPECT_EQ(library->state().mEyeNotesSize, 0);
}

}  // namespace
}  // namespace tickora::testing
