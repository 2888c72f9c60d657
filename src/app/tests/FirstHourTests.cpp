// A new user's first hour with the window the launch builds: the notices that
// open by themselves wait their turn and leave Space to the metronome; renaming
// a preset from its title menu; changing the time signature of the default
// preset with the picker, then hearing every beat of the new bar; giving a
// rhythm's slots other sounds by the arrow and by a drag, in the window's
// default size; a song that cannot play is no practice.
#include <chrono>
#include <fstream>

#include <QLineEdit>
#include <QPushButton>

#include "AppTestSupport.h"
#include "MainScreenUserFixture.h"
#include "engine/AudioErrorReporter.h"
#include "platform/GreetingQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/testing/UITesting.h"
#include "main/screen/MainScreenSounds.h"
#include "main/screen/MetronomeView.h"
#include "platform/ui/DragAndDrop.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "rhythm/tools/views/TimeSignaturePickerViewController.h"
#include "sounds/SoundSet.h"
#include "sounds/TKSounds.h"
#include "sounds/views/SoundAssignmentViewController.h"
#include "sounds/views/SoundCells.h"
#include "sounds/views/SoundPickerHelpView.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/testing/MediaFixtures.h"
#include "songs/model/AVSongPlayer.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "transcribe/sources/SongLookupHelpers.h"
#include "transcribe/sources/TranscribeWrapper.h"
#include "transcribe/sources/views/TranscribeSourcesInstall.h"

namespace tickora {
namespace {

using FirstHourTest = MainScreenUserTest;

std::string topAlertTitle(Window* window) {
    auto alert = uitest::topAlert(window);
    return alert ? alert->title() : "";
}

// An audio error at the start, then the invitation to allow notifications: the
// second waits until the first is closed instead of covering it, and while the
// first shows, Space still starts and stops the metronome.
TEST_F(FirstHourTest, NoticesThatOpenByThemselvesComeOneAtATimeAndLeaveSpaceToTheMetronome) {
    Window* window = launched->window.get();
    engine::AudioErrorReporter::handleAudioErrorWithMessage("No sound device was found", -1);
    settle();
    ASSERT_EQ(topAlertTitle(window), engine::kAudioErrorTitle);

    std::vector<AlertChoice> choices;
    choices.push_back({"Ask Me Later", {}});
    AppDataServices::current()->presentAlert("Get Motivated!", "Notifications", std::move(choices));
    settle();
    queue->advance(2.0);
    EXPECT_EQ(topAlertTitle(window), engine::kAudioErrorTitle) << "the notice is not covered";
    EXPECT_EQ(GreetingQueue::shared().waitingCount(), 1u);
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("first_hour_audio_error.png")));

    // The keyboard stays with the main screen: Space plays, Space stops. (An
    // offscreen window may not be the active one: the key then goes where the
    // screen's own keys go.)
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : screen().view();
    for (QWidget* layer : window->presentationLayers())
        EXPECT_FALSE(layer == focused || layer->isAncestorOf(focused)) << "the notice took the keyboard";
    for (bool playing : {true, false}) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(focused, &space);
        settle();
        EXPECT_EQ(TKState::isPlaying(), playing);
    }
    EXPECT_EQ(topAlertTitle(window), engine::kAudioErrorTitle);

    // "OK", or "Cancel" where the notice offers a mail to support.
    ASSERT_TRUE(uitest::tapAlertAction(engine::kOkButton, window) || uitest::tapAlertAction("Cancel", window));
    settle();
    queue->advance(GreetingQueue::kRetrySeconds);
    settle();
    EXPECT_EQ(topAlertTitle(window), "Get Motivated!");
    EXPECT_EQ(GreetingQueue::shared().waitingCount(), 0u);
    ASSERT_TRUE(uitest::tapAlertAction("Ask Me Later", window));
    settle();
    EXPECT_EQ(uitest::topPresented(window), nullptr);
}

// Rename from the loaded preset's title menu: the name prompt's answer reaches
// the store (the prompt outlives the menu that asked for it).
TEST_F(FirstHourTest, RenamingTheLoadedPresetFromItsTitleMenuRenamesItInTheStore) {
    auto view = CoreDataManager::sharedManager().viewContext();
    auto preset = Preset::createNewPresetWithName("Warm Up", *Preset::getDefaultPresetInMoc(*view), 100, 0);
    ASSERT_TRUE(preset);
    AppData::data().loadPreset(preset);
    settle();

    auto* title = screen().view()->findChild<Button*>("presetTitleMenuButton");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(uitest::tap(title));
    ASSERT_TRUE(uitest::chooseMenuItem("Rename"));
    settle();
    auto alert = uitest::topAlert(launched->window.get());
    ASSERT_NE(alert, nullptr) << "no name prompt";
    ASSERT_EQ(alert->textFields().size(), 1u);
    EXPECT_EQ(alert->textFields().front()->text(), "Warm Up");
    alert->textFields().front()->setText("Scales in Thirds");
    ASSERT_TRUE(uitest::saveScreenshot(launched->window.get(), uitest::screenshotPath("first_hour_rename.png")));
    ASSERT_TRUE(uitest::tapAlertAction("OK", launched->window.get()));
    settle();

    EXPECT_EQ(preset->name(), "Scales in Thirds");
    EXPECT_EQ(Preset::getNonePlaylistPresetWithName("Warm Up", *view), nullptr);
    auto renamed = Preset::getNonePlaylistPresetWithName("Scales in Thirds", *view);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->objectID(), preset->objectID());
    EXPECT_FALSE(view->hasChanges()) << "the new name is saved";
}

// 4/4 to 3/4 on the default preset with the time-signature picker: the beat's
// own volume is kept, and each bar of the render sounds its three beats.
TEST_F(FirstHourTest, ChangingTheTimeSignatureToThreeFourKeepsEveryBeatSounding) {
    auto preset = AppData::data().currentlyLoadedPreset();
    ASSERT_TRUE(preset && preset->met0());
    const double beatVolume = preset->met0()->volForStickingLetter(10);
    ASSERT_GT(beatVolume, 0.0);

    ASSERT_TRUE(uitest::tap(screen().timeSigButton(0)));
    settle();
    auto picker = std::dynamic_pointer_cast<TimeSignaturePickerViewController>(
        uitest::topPresented(launched->window.get()));
    ASSERT_NE(picker, nullptr) << "no time-signature picker";
    picker->setTimeSigWithTop(3, 4);  // as the wheel turned to 3
    ASSERT_TRUE(uitest::tapControl(picker->view(), "Done"));
    settle();
    ASSERT_EQ(preset->met0()->timeSignatureTopValue(), 3);
    EXPECT_EQ(preset->met0()->volForStickingLetter(10), beatVolume);
    EXPECT_EQ(preset->met0()->volForStickingLetter(9), 100.0);

    const PlayedBeats played = playBeats(4.0);
    ASSERT_EQ(played.onsets.size(), played.beats) << "every beat of every bar sounds";
    for (std::size_t i = 0; i < played.onsets.size(); ++i)
        EXPECT_NEAR(double(played.onsets[i] - played.onsets[0]), double(i) * played.beatFrames, 1.0)
            << "beat " << i % 3 + 1;
}

// At the default 1024 x 768: rhythm 1's sounds open from its title's menu
// ("Sound Picker", then "Full Picker"); the selected slot takes a sound by its row's arrow, and
// another slot takes one dropped on it from the list, each reaching the loaded
// preset's line.
TEST_F(FirstHourTest, ARhythmsSlotsTakeSoundsByTheArrowAndByADragAtTheDefaultSize) {
    // The rows' and labels' animations run on the real clock: the screenshots
    // show their end, as the user sees it a moment later.
    Animator::setAnimationsEnabled(false);
    struct AnimationsBack {
        ~AnimationsBack() { Animator::setAnimationsEnabled(true); }
    } animationsBack;
    launched->window->resize(1024, 768);
    settle();
    ASSERT_TRUE(uitest::tap(screen().view()->findChild<Button*>("invisibleMet0SeqMenuButton")));
    ASSERT_TRUE(uitest::chooseMenuItem("Sound Picker"));
    settle();
    // The default rhythm plays only its default sound: the single picker comes
    // first, and its "Full Picker" opens the slots.
    ASSERT_TRUE(uitest::tapControl(launched->window.get(), "Full Picker"));
    settle();
    queue->advance(1.0);
    settle();
    auto page = screen().sounds()->soundAssignment();
    ASSERT_NE(page, nullptr);
    auto line = AppData::data().currentlyLoadedPreset()->met0();
    ASSERT_TRUE(line);
    page->soundSetOrSoundSelector()->setSelectedSegmentIndex(1);  // "Sounds", as clicked
    page->model().soundsOrSetsSelectorChanged(1);
    settle();
    queue->advance(1.0);
    // The first time, a note says how to assign; the user closes it.
    ASSERT_TRUE(uitest::tapControl(launched->window.get(), "Got It"));
    settle();
    queue->advance(1.0);
    TableView* list = page->tableViewAllSounds();
    TableView* slotRows = page->tableViewSoundButtons();
    ASSERT_TRUE(list->isVisible());
    const QRect sheet(page->view()->mapTo(launched->window.get(), QPoint()), page->view()->size());
    ASSERT_TRUE(launched->window->rect().contains(sheet));

    // The arrow: the first slot is selected; the third sound of the list goes to it.
    auto set = page->model().relevantSoundSet();
    ASSERT_TRUE(set && !set->soundButtons().empty());
    const std::int64_t firstSlot = set->soundButtons().front().buttonID;
    ASSERT_TRUE(uitest::tap(slotRows->cellForRowAtIndexPath({0, 0})));
    settle();
    const IndexPath third{0, 2};
    list->scrollToRowAtIndexPath(third, TableView::ScrollPosition::Top, false);
    auto* cell = qobject_cast<sounds::TKSoundTableViewCell*>(list->cellForRowAtIndexPath(third));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->arrowButton()->isVisible());
    EXPECT_TRUE(sheet.contains(QRect(cell->arrowButton()->mapTo(launched->window.get(), QPoint()),
                                     cell->arrowButton()->size())))
        << "the arrow is inside the sheet";
    const auto arrowed = sounds::TKSounds::shared().soundAtIndexPath(third.section, third.row);
    ASSERT_TRUE(arrowed);
    ASSERT_TRUE(uitest::tap(cell->arrowButton()));
    settle();
    queue->advance(1.0);
    EXPECT_EQ(line->soundIndexForStickingLetter(firstSlot), arrowed->systemIndex);
    const auto slotText = [&](int row) {
        auto* slot = qobject_cast<sounds::SoundButtonTableViewCell*>(slotRows->cellForRowAtIndexPath({0, row}));
        return slot ? slot->assignedSoundLabel()->text().toStdString() : std::string("(none)");
    };
    EXPECT_EQ(slotText(0), arrowed->displayName);

    // The drag: the fifth sound dropped on the third slot's row.
    const IndexPath fifth{0, 4};
    const auto dragged = sounds::TKSounds::shared().soundAtIndexPath(fifth.section, fifth.row);
    const auto data = sounds::TKSounds::shared().dragDataForRow(fifth.section, fifth.row);
    ASSERT_TRUE(dragged && data);
    const std::int64_t thirdSlot = set->soundButtons().at(2).buttonID;
    TableViewCell* target = slotRows->cellForRowAtIndexPath({0, 2});
    ASSERT_NE(target, nullptr);
    const QPoint at = target->mapTo(slotRows->viewport(), target->rect().center());
    const std::vector<DragItem> items{
        DragItem::withData(sounds::kSoundTypeIdentifier, QByteArray::fromStdString(*data))};
    ASSERT_TRUE(uitest::dropMimeData(slotRows->viewport(), at, mimeDataForDragItems(items)));
    settle();
    queue->advance(1.0);
    EXPECT_EQ(line->soundIndexForStickingLetter(thirdSlot), dragged->systemIndex);
    EXPECT_EQ(slotText(2), dragged->displayName);
    ASSERT_TRUE(uitest::saveScreenshot(launched->window.get(), uitest::screenshotPath("first_hour_sounds.png")));

    // Rhythm 2 of the default preset is empty: its tab says why its slots play nothing and what to do.
    SegmentedControl* tabs = page->soundButtonSetSelector();
    uitest::press(tabs, tabs->rectForSegmentAtIndex(2).center());
    uitest::release(tabs, tabs->rectForSegmentAtIndex(2).center());
    settle();
    ASSERT_EQ(page->model().soundButtonSetSelectorSegment(), 2);
    queue->advance(1.0);
    ASSERT_TRUE(uitest::saveScreenshot(launched->window.get(), uitest::screenshotPath("first_hour_sounds_empty_rhythm.png")));
    QLabel* why = page->emptySlotsLabel();
    ASSERT_TRUE(why->isVisible());
    EXPECT_NE(why->text().indexOf("Rhythm 2 has no notes"), -1);
    EXPECT_NE(why->text().indexOf("Edit Rhythm"), -1);
    const QRect whyRect(why->mapTo(launched->window.get(), QPoint()), why->size());
    EXPECT_TRUE(sheet.contains(whyRect));
    EXPECT_GE(why->height(), why->heightForWidth(why->width())) << "the hint is whole";
    // Back on rhythm 1, its slots show again.
    uitest::press(tabs, tabs->rectForSegmentAtIndex(1).center());
    uitest::release(tabs, tabs->rectForSegmentAtIndex(1).center());
    settle();
    EXPECT_FALSE(why->isVisible()) << "rhythm 1 has notes";
    // Every slot row is drawn, with its letter and its sound, inside the sheet
    // (a row whose fade-in left its effect in place was not drawn at all).
    const QImage shot = launched->window->grab().toImage();
    for (int row = 0; row < slotRows->numberOfRowsInSection(0); ++row) {
        auto* slot = qobject_cast<sounds::SoundButtonTableViewCell*>(slotRows->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(slot, nullptr);
        for (QLabel* text : {slot->buttonLabel(), slot->assignedSoundLabel()}) {
            const QRect area(text->mapTo(launched->window.get(), QPoint()), text->size());
            int inked = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) inked += qGray(shot.pixel(x, y)) < 160 ? 1 : 0;
            EXPECT_GT(inked, 10) << "row " << row << " " << text->text().toStdString();
        }
    }
    EXPECT_TRUE(slotRows->isVisible());
    page->cancel();
    settle();
}

// Transcribe with no sound device: a song file the player cannot read is
// "played" with Space for a minute and a half and logs nothing; a song that
// plays is logged for the time it played, not for the time the transport ran.
TEST_F(FirstHourTest, ASongIsPracticeOnlyForTheTimeItReallyPlayed) {
    MediaPlayer::Configuration realTime = mediatest::headless();
    realTime.untimedAudio = false;  // the silent output, paced by the clock
    MediaPlayer::setDefaultConfiguration(realTime);
    installTranscribeSources();
    attachTranscribeSourcesToMainScreen(launch.screen());
    auto view = CoreDataManager::sharedManager().viewContext();
    const auto loggedSeconds = [&] {
        std::int64_t total = 0;
        if (auto events = PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view))
            for (const auto& event : *events) total += event->secondsValue();
        return total;
    };
    const auto loadSong = [&](const std::filesystem::path& file) {
        auto made = apptest::songPresetFromFile(file, [this] { settle(); });
        EXPECT_TRUE(made);
        if (made) AppData::data().loadPreset(made);
        settle();
        queue->advance(1.0);
        // The first song opens with the workspace's introduction; the user closes it.
        uitest::tapControl(launched->window.get(), "Get Started");
        settle();
        return made != nullptr;
    };

    const auto broken = dir.path() / "Broken Song.mp3";
    std::ofstream(broken) << "not a song at all";
    ASSERT_TRUE(loadSong(broken));
    ASSERT_TRUE(TKState::isShowingTranscribeView());
    pressSpace();
    settle();
    queue->advance(96.0);
    if (TKState::isPlaying()) pressSpace();
    settle();
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_EQ(loggedSeconds(), 0) << "nothing played, nothing is practice";

    const auto song = dir.path() / "Sine Song.wav";
    ASSERT_TRUE(mediatest::writeSineWav(song, 30.0));
    ASSERT_TRUE(loadSong(song));
    auto model = TranscribeWrapper::shared().songModel();
    ASSERT_TRUE(model);
    auto* file = dynamic_cast<AVSongPlayer*>(model->songPlayer().get());
    ASSERT_TRUE(file);
    MediaPlayer& media = *file->player();
    ASSERT_TRUE(mediatest::pumpUntil(*queue, media, [&] { return model->songPlayerIsReady; }));
    pressSpace();
    ASSERT_TRUE(TKState::isPlaying());
    // Practice is measured on the window's clock, which the test moves on in
    // steps of a quarter second, each once the song has moved on: so every
    // step is a step of playing, however fast or slow the machine lets the
    // song's own clock run meanwhile.
    const auto songMovesOn = [&] {
        const float from = file->currentPosition();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (file->currentPosition() <= from) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            media.waitForEvents(0.01);
            queue->runPending();
        }
        return true;
    };
    for (int step = 0; step < 14; ++step) {
        ASSERT_TRUE(songMovesOn()) << "the song plays";
        queue->advance(0.25);
    }
    pressSpace();
    ASSERT_TRUE(mediatest::pumpUntil(*queue, media, [] { return !TKState::isPlaying(); }))
        << "the song pauses";
    settle();
    // 3.5 s of the clock less the first tick, where counting starts, and the
    // last step's ticks after the song's last move: more than 3.2 s, so 3.
    EXPECT_EQ(loggedSeconds(), 3);

    TranscribeWrapper::resetForTesting();
    SongLookupHelpers::resetForTesting();
    MediaPlayer::setDefaultConfiguration({});
}

}  // namespace
}  // namespace tickora
