// The transcribe screen's sheets as the user sees them: the settings, the song
// edit sheet, the chapter text, the onboarding page and the time-stamp entry,
// each presented in the window and saved as a screenshot.
#include <QComboBox>
#include <QPlainTextEdit>

#include "platform/Pasteboard.h"
#include "preferences/views/OptionPicker.h"
#include "transcribe/screen/views/PlaybackSettingsSheet.h"
#include "transcribe/screen/views/SongEditView.h"
#include "transcribe/screen/views/TimeStampEntrySheet.h"
#include "transcribe/screen/views/TranscribeOnboardView.h"
#include "transcribe/screen/views/TranscribeSheet.h"
#include "transcribe/screen/views/YouTubeTimestampView.h"
#include "transcribe/screen/views/tests/TranscribeScreenFixture.h"

namespace tickora::testing {
namespace {

// Every sheet test presents through the window's root controller and checks the sheet's place in
// window coordinates.
class TranscribeSheetsTest : public TranscribeScreenFixture {
  protected:
    void present(const std::shared_ptr<TranscribeSheetController>& sheet) {
        // The sheet is presented without animation, then settled so it is laid out before any
        // check.
        root->present(sheet, false);
        settle();
    }
    // The sheet lies inside the window.
    void expectInsideWindow(QWidget* content) {
        const QRect area = rectIn(content, window.get());
        EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(area)) << "sheet at " << area.x() << "," << area.y();
        // Besides fitting in the window, the sheet must not have collapsed to a sliver.
        EXPECT_GT(area.width(), 200);
    }
};

TEST_F(TranscribeSheetsTest, SettingsHandOnEveryChangeAtOnce) {
    open();
    std::vector<bool> looping;
    bool transcribe = false, score = false;
    // Plain local flags behind the bindings let the test read what the sheet writes.
    Binding<bool> transcribeBinding([&] { return transcribe; }, [&](const bool& v) { transcribe = v; });
    Binding<bool> scoreBinding([&] { return score; }, [&](const bool& v) { score = v; });
    // The final false turns administrator mode off, and the looping callback records each value it
    // receives.
    auto* content = new PlaybackSettingsSheet(Preferences::shared(), false, [&](bool on) { looping.push_back(on); },
                                              transcribeBinding, scoreBinding, false);
    bool dismissed = false;
    // The dismissal callback goes to the sheet wrapper, not to the content.
    auto sheet = PlaybackSettingsSheet::makeSheet(content, [&] { dismissed = true; });
    present(sheet);
    EXPECT_EQ(content->entryCount(), 4) << "three switches and the picker without admin mode";
    EXPECT_EQ(content->overlayClickSwitch(), nullptr);
    screenshot(window.get(), "transcribe_settings_sheet.png");
    expectInsideWindow(content);

    // Two taps turn looping on and then off. The callback sees both values in order, and the
    // footer follows each state.
    uitest::tap(content->songLoopingSwitch());
    EXPECT_EQ(content->footerOf(content->songLoopingSwitch()), PlaybackSettingsSheet::kSongLoopingOn);
    uitest::tap(content->songLoopingSwitch());
    EXPECT_EQ(looping, (std::vector<bool>{true, false}));
    EXPECT_EQ(content->footerOf(content->songLoopingSwitch()), PlaybackSettingsSheet::kSongLoopingOff);

    uitest::tap(content->scoreModeSwitch());
    EXPECT_TRUE(score);
    EXPECT_EQ(content->footerOf(content->scoreModeSwitch()), PlaybackSettingsSheet::kScoreModeOn);

    // Writing a preference goes straight through to the user defaults, stored as the option's
    // integer value.
    Preferences::shared().leftHandEditButton = VozorEdozavLeftButton::addSection;
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("leftHandButtonKey"), 1);

    // Escape closes the sheet, and the closing must still report the dismissal.
    uitest::pressEscape(window.get());
    settle();
    EXPECT_TRUE(dismissed) << "closing however it closes tells the screen";
}

TEST_F(TranscribeSheetsTest, AdministratorsAlsoSeeTheClickTrack) {
    open();
    // Empty callbacks and bindings are enough here, because only the last argument, administrator
    // mode, changes what the sheet lists.
    PlaybackSettingsSheet content(Preferences::shared(), false, {}, {}, {}, true);
    EXPECT_EQ(content.entryCount(), 5);
    ASSERT_NE(content.overlayClickSwitch(), nullptr);
    EXPECT_EQ(content.overlayClickSwitch()->isOn(), Preferences::shared().markupClick());
    uitest::tap(content.overlayClickSwitch());
    // The switch keeps no state of its own, so after the tap it still matches the preference.
    EXPECT_EQ(content.overlayClickSwitch()->isOn(), Preferences::shared().markupClick()) << "written straight through";
}

TEST_F(TranscribeSheetsTest, SongEditHandsBackOnDoneOnly) {
    open();
    TranscribedSong song;
    song.title = "Song";
    // A song without a time signature makes the pickers fall back to 4 over 4.
    song.timeSig = std::nullopt;
    std::vector<TranscribedSong> updates;
    auto sheet = SongEditView::makeSheet(song, [&](const TranscribedSong& s) { updates.push_back(s); });
    present(sheet);
    auto* view = qobject_cast<SongEditView*>(sheet->content());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->topPicker()->currentText(), "4");
    EXPECT_EQ(view->bottomPicker()->currentText(), "4");
    screenshot(window.get(), "transcribe_song_edit_sheet.png");
    expectInsideWindow(view);

    view->cancel();
    settle();
    EXPECT_TRUE(updates.empty()) << "Cancel calls nothing";
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // A fresh sheet is needed for the second round, since Cancel dismissed the first one.
    present(sheet = SongEditView::makeSheet(song, [&](const TranscribedSong& s) { updates.push_back(s); }));
    view = qobject_cast<SongEditView*>(sheet->content());
    view->bottomPicker()->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the signal is raised by hand as a user's
    // choice would raise it.
    emit view->bottomPicker()->activated(2);
    view->done();
    settle();
    ASSERT_EQ(updates.size(), 1u);
    // Index 2 of the lower picker is 8, so the new signature is 4/8, and the title passes through
    // unchanged.
    EXPECT_EQ(updates[0].timeSig->displayString(), "4/8");
    EXPECT_EQ(updates[0].title, song.title);
}

TEST_F(TranscribeSheetsTest, ChapterTextListsTheBarsAndCopiesThem) {
    TranscribedSong song;
    song.sourceType = SongSourceType::youTubeUrl;
    song.fileName = "abcdefghijk";
    // A 4000 s song is long enough to hold a bar past the hour mark.
    player->durationValue = 4000;
    Marker intro = bar(0, true);
    intro.label = "Intro";
    Marker untitled = bar(75.9);
    Marker outro = bar(3725, true);
    outro.label = "Outro";
    song.bars = {intro, untitled, outro};
    open(song);
    auto sheet = YouTubeTimestampView::makeSheet(model);
    present(sheet);
    auto* view = qobject_cast<YouTubeTimestampView*>(sheet->content());
    ASSERT_NE(view, nullptr);
    const std::string expected =
        "Table of Contents:\n\n00:00 - Intro\n01:15 - Untitled\n1:02:05 - Outro\n";
    EXPECT_EQ(view->chapterText()->text().toStdString(), expected);
    screenshot(window.get(), "transcribe_chapters_sheet.png");
    expectInsideWindow(view);

    // Copying puts exactly the listed text on the general pasteboard and raises an alert, which OK
    // then clears.
    uitest::tap(view->copyButton());
    settle();
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), expected);
    EXPECT_TRUE(view->showCopyAlert());
    EXPECT_TRUE(uitest::tapAlertAction("OK", window.get()));
    EXPECT_FALSE(view->showCopyAlert());
}

TEST_F(TranscribeSheetsTest, OnboardingClosesOnGetStartedAndStaysForLearnMore) {
    open();
    bool presented = true;
    std::vector<std::string> opened;
    // The help opener is swapped for one that records keys. It is cleared at the end so later
    // tests never call a lambda that captures this test's locals.
    TranscribeOnboardView::setHelpPageOpener([&](const std::string& key) { opened.push_back(key); });
    auto sheet = TranscribeOnboardView::makeSheet(
        Binding<bool>([&] { return presented; }, [&](const bool& v) { presented = v; }));
    present(sheet);
    auto* view = qobject_cast<TranscribeOnboardView*>(sheet->content());
    ASSERT_NE(view, nullptr);
    screenshot(window.get(), "transcribe_onboarding_sheet.png");
    expectInsideWindow(view);
    EXPECT_LE(view->getStartedButton()->width(), 300);
    EXPECT_GE(view->headerSymbol()->width(), 40);

    uitest::tap(view->learnMoreButton());
    EXPECT_EQ(opened, (std::vector<std::string>{"URL_HelpAudioFile"}));
    // Learn More opens the help page but leaves the sheet up; only Get Started writes false
    // through the binding.
    EXPECT_TRUE(presented);
    uitest::tap(view->getStartedButton());
    EXPECT_FALSE(presented);
    TranscribeOnboardView::setHelpPageOpener({});
}

TEST_F(TranscribeSheetsTest, TimeStampEntryAlwaysHandsTheTextToTheModel) {
    open();
    auto sheet = TimeStampEntrySheet::makeSheet(model);
    present(sheet);
    auto* view = qobject_cast<TimeStampEntrySheet*>(sheet->content());
    ASSERT_NE(view, nullptr);
    EXPECT_GE(view->editor()->height(), 200);
    screenshot(window.get(), "transcribe_timestamp_entry_sheet.png");
    expectInsideWindow(view);

    // Three time stamps, one of them past an hour. Each line becomes one bar labelled with its
    // text.
    view->editor()->setPlainText("00:00 - Intro\n04:14 - Basics\n01:03:12 - Something else");
    uitest::tap(view->doneButton());
    settle();
    EXPECT_EQ(root->presentedViewController(), nullptr) << "the sheet closes at once";
    ASSERT_EQ(model->bars().size(), 3u);
    EXPECT_EQ(model->bars()[1].label, std::optional<std::string>("Basics"));

    present(sheet = TimeStampEntrySheet::makeSheet(model));
    view = qobject_cast<TimeStampEntrySheet*>(sheet->content());
    // A second sheet is closed with its editor left empty.
    uitest::tap(view->doneButton());
    settle();
    EXPECT_TRUE(model->errorMessage().has_value()) << "an empty text still reaches the model, which says so";
}

}  // namespace
}  // namespace tickora::testing
