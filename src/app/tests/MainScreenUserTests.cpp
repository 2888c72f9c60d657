// The application as a user meets it: the launch opens the main metronome screen
// with the default preset loaded; Space starts it, four seconds play into the
// offline output, Space stops it; every click of the default preset is in the
// render at its frame on the exact grid, and the four seconds are one practice
// event of the default preset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "rhythm/lines/views/RhythmDisplayView.h"
#include "AppTestSupport.h"
#include "MainScreenUserFixture.h"
#include "app/LaunchServices.h"
#include "app/MainScreenLaunch.h"
#include "app/shell/OpenURLServices.h"
#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/views/PDFHelpers.h"
#include "engine/AudioEngine.h"
#include "engine/SampleBanks.h"
#include "rhythm/tools/presets/views/PolyrhythmMenus.h"
#include "engine/views/BigNumbersDisplayView.h"
#include "main/screen/LEDdisplay.h"
#include "main/screen/MainScreenDisplays.h"
#include "main/screen/MainScreenMenusGlue.h"
#include "main/screen/MainScreenSounds.h"
#include "main/screen/MainScreenViewController.h"
#include "platform/ui/NavigationController.h"
#include "rhythm/lines/views/RudimentEntryViewController.h"
#include "main/screen/MetronomeView.h"
#include "main/screen/PendulumAndProgressViews.h"
#include "main/screen/TempoEntryViewController.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MixerPlacement.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/testing/MediaFixtures.h"
#include "main/state/AudioSessionController.h"
#include "main/state/MainLineModels.h"
#include "main/state/MainViewController.h"
#include "main/state/RepeatsAndTimers.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/HUD.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/DefaultsCloudSynchronizer.h"
#include "preferences/Preferences.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"
#include "sounds/SoundsDefaults.h"
#include "sounds/views/GiantFaderViewController.h"
#include "sounds/views/SoundAssignmentViewController.h"
#include "sounds/views/SoundPickerHelpView.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PlaylistServices.h"
#include "store/PracticeEvent.h"
#include "store/StoreServices.h"
#include "songs/model/AVSongPlayer.h"
#include "transcribe/sources/SongLookupHelpers.h"
#include "transcribe/sources/TranscribeWrapper.h"
#include "transcribe/sources/views/TranscribeSourcesInstall.h"
#include "settings/MixerSettingsTexts.h"
#include "settings/views/PanVolMixerSettingsView.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/TKStyledCustomViews/StartStopButtonView.h"
#include "ui/controls/BigNumbers.h"
#include "ui/controls/LEDDot.h"
#include "ui/controls/TempoControl.h"

namespace tickora {
namespace {

TEST_F(MainScreenUserTest, SpacePlaysTheDefaultPresetsClicksAtTheirFramesAndSpaceStopsThem) {
    auto view = CoreDataManager::sharedManager().viewContext();
    ASSERT_EQ(AppData::data().currentlyLoadedPreset()->objectID(),
              Preset::getDefaultPresetInMoc(*view)->objectID());
    const double bpm = double(AppData::data().tempo());

    pressSpace();
    EXPECT_TRUE(TKState::isPlaying());
    const std::vector<float> out = render(4.0);
    pressSpace();
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_FALSE(engine().state().isPlaying);

    // One click per beat from the first frame, on the exact grid: 2,646,000 / BPM frames apart.
    const auto onsets = userTestOnsets(out, 0);
    const double beat = 60.0 * 44100.0 / bpm;
    const auto beats = std::size_t(std::ceil((4.0 * 44100.0 - 2205) / beat));
    ASSERT_EQ(onsets.size(), beats) << "at " << bpm << " BPM";
    const std::int64_t leadIn = onsets[0];
    EXPECT_LT(leadIn, 64);
    for (std::size_t i = 0; i < onsets.size(); ++i)
        EXPECT_NEAR(double(onsets[i] - leadIn), double(i) * beat, 1.0) << "click " << i;

    // The played stretch is one practice event of four seconds, of the default preset.
    auto events = PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view);
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(events->front()->secondsValue(), 4);
    EXPECT_EQ(events->front()->preset()->objectID(), Preset::getDefaultPresetInMoc(*view)->objectID());

    // Stopped: nothing more sounds.
    const auto after = offline->pull(44100);
    EXPECT_TRUE(std::all_of(after.begin() + 4410, after.end(), [](float s) { return s == 0.0f; }));
}

float userTestPeak(const std::vector<float>& out) {
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    return peak;
}

// The default preset, and the same with every sound of the quick metronome up
// (the bar, the subdivisions and the count), stay at or below -1 dBFS.
TEST_F(MainScreenUserTest, TheDefaultAndTheBusiestQuickMetronomeStayBelowMinusOneDecibel) {
    constexpr float kMinusOneDecibel = 0.891f;
    pressSpace();
    const float plain = userTestPeak(render(2.0));
    pressSpace();
    EXPECT_GT(plain, 0.1f);
    EXPECT_LE(plain, kMinusOneDecibel);

    auto preset = AppData::data().currentlyLoadedPreset();
    preset->met0()->changeVolForStickingLetters({9, 10, 11, 12, 13, 14, 15, 16}, 100);
    preset->met0()->setAccentVolumeLevelValue(100);
    NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, &AppData::data());
    settle();
    pressSpace();
    const float busy = userTestPeak(render(2.0));
    pressSpace();
    EXPECT_GE(busy, plain);
    EXPECT_LE(busy, kMinusOneDecibel);
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

// The audio settings page reaches the playing engine at once: each pan step and
// the volume limit change what the render callback mixes with.
TEST_F(MainScreenUserTest, AudioSettingsReachTheEngineAsTheSlidersMove) {
    auto page = PanVolMixerSettingsView::makeController();
    page->view();  // loads the page
    auto* view = qobject_cast<PanVolMixerSettingsView*>(page->rootView());
    ASSERT_NE(view, nullptr);
    const std::pair<const char*, std::size_t> pans[] = {
        {mixersettings::kRhythm1Pan, 0}, {mixersettings::kRhythm2Pan, 1}, {mixersettings::kMetronomePan, 2}};
    for (auto [header, channel] : pans) {
        view->panSlider(header)->slider()->setValue(10);
        EXPECT_FLOAT_EQ(engine().state().panPositions[channel].load(), 0.1f) << header;
        view->panSlider(header)->slider()->setValue(100);
        EXPECT_FLOAT_EQ(engine().state().panPositions[channel].load(), 1.0f) << header;
    }
    view->maxVolumeSlider()->setValue(0);  // half the volume at most
    EXPECT_FLOAT_EQ(engine().state().gainDivisor.load(), 102.0f / 0.5f);
}

// Pages of subsystems not built yet open as a placeholder that says so, and close again.
TEST_F(MainScreenUserTest, APageNotBuiltYetSaysSo) {
    screen().model().navigation().showPreferences();
    settle();
    auto page = uitest::topPresented(launched->window.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "Settings");
    EXPECT_NE(uitest::labelText(page->view(), "pageNotAvailable").find(PageNotAvailableScreen::kMessage),
              std::string::npos);
    EXPECT_TRUE(launched->window->rect().contains(page->view()->geometry()));
    ASSERT_TRUE(uitest::saveScreenshot(launched->window.get(),
                                       uitest::screenshotPath("main_screen_page_placeholder.png")));
    uitest::pressEscape(launched->window.get());
    settle();
    EXPECT_EQ(uitest::topPresented(launched->window.get()), nullptr);
}

TEST_F(MainScreenUserTest, TheAttachedDocumentPanelShowsTheLoadedPresetsPdfAndItsCloseButtonHidesIt) {
    // An attachment in the device folder, named on the loaded preset.
    const auto folder = *FilePicker::localFileAttachmentsDir();
    std::vector<QImage> pages(2, QImage(850, 1100, QImage::Format_RGB32));
    for (auto& page : pages) page.fill(QColor(250, 245, 225));
    QFile pdf(QString::fromStdString((folder / "z_Default_1.pdf").string()));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(PDFHelpers::createPDFWithImages(pages));
    pdf.close();
    AppData::data().currentlyLoadedPreset()->setLinkedDoc("z_Default_1.pdf");

    auto& navigation = screen().model().navigation();
    navigation.toggleQuickLook();
    settle();
    queue->advance(1.0);
    QWidget* panel = screen().quickLookView();
    ASSERT_TRUE(panel->isVisible());
    auto* preview = panel->findChild<QWidget*>("quickLookPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->geometry(), panel->rect());
    EXPECT_TRUE(launched->window->rect().contains(
        QRect(panel->mapTo(launched->window.get(), QPoint(0, 0)), panel->size())));
    ASSERT_TRUE(uitest::saveScreenshot(launched->window.get(),
                                       uitest::screenshotPath("main_screen_attached_document.png")));

    ASSERT_TRUE(uitest::tapControl(panel, "quickLookCloseButton"));
    settle();
    queue->advance(1.0);
    EXPECT_FALSE(navigation.quickLookShown);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(navigation.quickLook, nullptr);
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

QRect userTestFrameInWindow(QWidget* widget, QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The areas a user plays with: each shown, inside the window, none over another.
// The default preset's rhythm 2 is empty, so it is hidden: rhythm 1 keeps its
// own half of the rhythm area, and rhythm 2's half holds the eye that shows it.
void expectControlsApartInWindow(MainScreenViewController& screen, QWidget* window) {
    std::vector<std::pair<std::string, QWidget*>> areas = {
        {"tempo control", screen.tempoControl()},
        {"play button", screen.startStopButtonView()},
        {"rhythm 1", screen.metronomeView(0)},
    };
    if (screen.model().layout().mShouldHideSeq2) {
        EXPECT_FALSE(screen.metronomeView(1)->isVisible());
        const QRect area = userTestFrameInWindow(screen.metronomeParentView(), window);
        const QRect rhythm1 = userTestFrameInWindow(screen.metronomeView(0), window);
        EXPECT_EQ(rhythm1.top(), area.top());
        EXPECT_NEAR(rhythm1.height(), area.height() / 2, 10);
        auto* eye = screen.view()->findChild<QWidget*>("showSeq2Button");
        EXPECT_TRUE(eye && eye->isVisible());
        if (eye) areas.push_back({"eye", eye});
    } else {
        areas.push_back({"rhythm 2", screen.metronomeView(1)});
    }
    for (const auto& [name, widget] : areas) {
        EXPECT_TRUE(widget->isVisible()) << name;
        EXPECT_TRUE(window->rect().contains(userTestFrameInWindow(widget, window))) << name;
    }
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_FALSE(userTestFrameInWindow(areas[i].second, window)
                             .intersects(userTestFrameInWindow(areas[j].second, window)))
                << areas[i].first << " overlaps " << areas[j].first;
}

// What follows the music while playing: the big numbers in their strip with the
// beat's number, a lit beat LED over the bar, the pendulum crossing, and the
// rhythm panel's title counting bars; all inside the window.
void expectPlayingDisplays(MainScreenViewController& screen, QWidget* window) {
    MainScreenDisplays& displays = screen.displays();
    auto* big = displays.bigNumbersDisplay();
    ASSERT_TRUE(big->isVisible());
    EXPECT_EQ(userTestFrameInWindow(big, window),
              QRect(window->width() - 180, 0, 180, window->height()));  // position 1: the right strip
    EXPECT_GE(big->bigNumber()->currentNumber(), 1);
    EXPECT_LE(big->bigNumber()->currentNumber(), 4);

    LEDdisplay* leds = displays.ledDisplay();
    EXPECT_TRUE(window->rect().contains(userTestFrameInWindow(leds, window)));
    EXPECT_EQ(leds->layout().visibleCount(), 4);  // 4/4: four beat LEDs across the strip
    int lit = 0;
    for (int i = 0; i < leds->layout().visibleCount(); ++i) lit += leds->led(i)->currentAlpha() > 0.0 ? 1 : 0;
    EXPECT_GE(lit, 1);

    EXPECT_TRUE(displays.pendulum()->isVisible());
    EXPECT_TRUE(window->rect().contains(userTestFrameInWindow(displays.pendulum(), window)));
    EXPECT_TRUE(screen.metronomeView(0)->timeSigLabel()->text().startsWith("Bar "))
        << screen.metronomeView(0)->timeSigLabel()->text().toStdString();
}

// The assembled screen stopped and playing, wide and tall: the displays lit by
// the engine's own events on the offline output, after the output latency.
TEST_F(MainScreenUserTest, PlayingLightsTheBigNumbersTheBeatLedsAndThePendulumInBothLayouts) {
    QWidget* window = launched->window.get();
    MainScreenViewController& main = screen();
    main.model().layout().setBigNumbersPositionTo(1);
    main.displays().toggleBigNumbers();  // on (the stored visibility the transport restores)
    // Numbers at rest rather than bouncing, so the picture does not depend on how
    // far a real-time animation ran.
    auto* big = main.displays().bigNumbersDisplay();
    if (big->model().bigNumberBounceOption() == BigNumbersBounceOptions::plain) big->toggleBounceTouched();
    queue->advance(2.0);
    settle();
    EXPECT_FALSE(main.displays().bigNumbersDisplay()->isVisible());  // its preview faded
    expectControlsApartInWindow(main, window);
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("main_screen_stopped_1280x800.png")));
    window->resize(800, 1280);
    settle();
    expectControlsApartInWindow(main, window);
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("main_screen_stopped_800x1280.png")));
    window->resize(1280, 800);
    settle();

    // The flashes of the last beat are caught lit: animations run from just
    // before it (earlier ones end at once, as if they had faded).
    pressSpace();
    render(0.95);
    Animations::setEnabled(true);
    render(0.15);
    settle();
    expectControlsApartInWindow(main, window);
    expectPlayingDisplays(main, window);
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("main_screen_playing_1280x800.png")));

    Animations::setEnabled(false);
    window->resize(800, 1280);
    settle();
    render(0.3);
    Animations::setEnabled(true);
    render(0.15);
    settle();
    expectControlsApartInWindow(main, window);
    expectPlayingDisplays(main, window);
    EXPECT_TRUE(main.model().layout().mLayoutIsTall);
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("main_screen_playing_800x1280.png")));

    pressSpace();
    settle();
    Animations::setEnabled(false);
    EXPECT_FALSE(main.displays().bigNumbersDisplay()->isVisible());
    EXPECT_FALSE(main.displays().pendulum()->isVisible());
    EXPECT_TRUE(main.metronomeView(0)->timeSigLabel()->text().contains("Rhythm 1"));
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

// A click on the tempo control opens the tempo keypad as a popover at the
// control; 9, 6 and the play key set 96 through the tempo setter, start
// playing and close the keypad.
TEST_F(MainScreenUserTest, TheTempoControlOpensTheKeypadWhoseResultSetsTheTempo) {
    MainScreenViewController& main = screen();
    ASSERT_TRUE(uitest::tap(main.tempoControl()));
    settle();
    queue->advance(TempoEntryViewController::kStripRedrawDelay);
    settle();
    auto page = main.tempoEntryPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->view()->isVisible());
    EXPECT_TRUE(page->doneKeyIsPlayKey());  // stopped: Done plays
    ASSERT_TRUE(uitest::saveScreenshot(launched->window.get(),
                                       uitest::screenshotPath("main_screen_tempo_keypad.png")));

    ASSERT_TRUE(uitest::tap(page->digitKey(109)));
    ASSERT_TRUE(uitest::tap(page->digitKey(106)));
    ASSERT_TRUE(uitest::tap(page->buttonDone()));
    settle();
    EXPECT_EQ(AppData::data().tempo(), 96);
    EXPECT_EQ(main.tempoControl()->tempo(), 96);
    EXPECT_TRUE(TKState::isPlaying());
    EXPECT_EQ(main.tempoEntryPage(), nullptr);
    EXPECT_EQ(uitest::topPresented(launched->window.get()), nullptr);
    pressSpace();
    EXPECT_FALSE(TKState::isPlaying());
}

// Every entry of a menu as the user reads it, submenus and inline groups included.
std::vector<std::string> userTestMenuTitles(QMenu* menu) {
    std::vector<std::string> titles;
    if (!menu) return titles;
    for (QAction* action : menu->actions()) {
        if (!action->text().isEmpty()) titles.push_back(action->text().toStdString());
        for (const std::string& inner : userTestMenuTitles(action->menu())) titles.push_back(inner);
    }
    return titles;
}

bool userTestHasTitle(const std::vector<std::string>& titles, const std::string& title) {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

// The preset title, the tools button and each rhythm's title open their
// models' menus, built at the moment they open; rhythm 2's title opens its
// menu once its button shows the empty rhythm; messages go through the
// heads-up model.
TEST_F(MainScreenUserTest, TheMenuButtonsOpenTheMenusOfTheModels) {
    MainScreenViewController& main = screen();
    QWidget* root = main.view();
    const auto opened = [&](const char* name) {
        auto* button = root->findChild<Button*>(name);
        EXPECT_NE(button, nullptr) << name;
        if (!button || !uitest::tap(button)) return std::vector<std::string>{};
        auto titles = userTestMenuTitles(button->openMenu());
        if (button->openMenu()) button->openMenu()->close();
        settle();
        return titles;
    };
    EXPECT_TRUE(userTestHasTitle(opened("presetTitleMenuButton"), "Copy Preset"));
    EXPECT_TRUE(userTestHasTitle(opened("mainMenuButton"), "Tuner"));
    const auto rhythm1 = opened("invisibleMet0SeqMenuButton");
    EXPECT_TRUE(userTestHasTitle(rhythm1, "Edit Rhythm"));
    EXPECT_TRUE(userTestHasTitle(rhythm1, "Clear Rhythm"));
    // Each title button lies over its rhythm's title row.
    auto* title0 = root->findChild<Button*>("invisibleMet0SeqMenuButton");
    EXPECT_EQ(title0->width(), main.metronomeView(0)->width());
    EXPECT_EQ(title0->height(), MetronomeView::kTitleHeight);

    // The default preset's rhythm 2 is empty and hidden: its button brings it back.
    ASSERT_TRUE(main.model().layout().mShouldHideSeq2);
    auto* showSeq2 = root->findChild<Button*>("showSeq2Button");
    ASSERT_TRUE(showSeq2 && showSeq2->isVisible());
    ASSERT_TRUE(uitest::tap(showSeq2));
    settle();
    EXPECT_FALSE(main.model().layout().mShouldHideSeq2);
    EXPECT_TRUE(main.metronomeView(1)->isVisible());
    EXPECT_FALSE(showSeq2->isVisible());
    EXPECT_TRUE(userTestHasTitle(opened("invisibleMet1SeqMenuButton"), "Copy from Rhythm 1"));

    // The polyrhythm settings menu the launch installs opens from its button.
    MenusServices services = *MenusServices::current();
    services.polyrhythmSettingsMenu = &PolyrhythmMenus::settingsMenuForService;
    MenusServices::install(services);
    EXPECT_TRUE(userTestHasTitle(opened("polyrhythmSettingsButton"), "Edit Polyrhythm"));

    // The tablet's side-bar button: a long press offers the library's sizes.
    auto* sideBar = root->findChild<Button*>("sideBarButton");
    ASSERT_NE(sideBar, nullptr);
    uitest::press(sideBar, sideBar->rect().center());
    queue->advance(0.6);
    settle();
    const auto sizes = userTestMenuTitles(main.menusGlue()->librarySizeMenu());
    uitest::release(sideBar, sideBar->rect().center());
    EXPECT_TRUE(userTestHasTitle(sizes, "Small"));
    EXPECT_TRUE(userTestHasTitle(sizes, "Regular"));
    if (QMenu* menu = main.menusGlue()->librarySizeMenu()) menu->close();
    settle();

    main.showHUDWithTitle("Saved");
    settle();
    EXPECT_TRUE(main.model().menus().huds().isShowing("Saved"));
    ASSERT_EQ(main.model().menus().huds().visibleHUDs().size(), 1u);
    const HeadsUpId shown = main.model().menus().huds().visibleHUDs().front();
    ASSERT_NE(main.menusGlue()->presenter().headsUp(shown), nullptr);
    main.hideHUDs();
    settle();
    EXPECT_FALSE(main.model().menus().huds().isShowing("Saved"));
    EXPECT_EQ(main.menusGlue()->presenter().headsUp(shown), nullptr);
}

// The mixer shows at launch under the rhythm panel with the loaded preset's
// values; its button removes it and gives the room back, and shows a new panel
// again. A fader's knob opens the giant fader, which closes back to the screen.
TEST_F(MainScreenUserTest, TheMixerShowsThePresetsValuesUnderTheRhythmPanelAndOpensTheGiantFader) {
    MainScreenViewController& main = screen();
    QWidget* window = launched->window.get();
    sounds::VolumeMixerView* mixer = main.sounds()->mixer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(mixer->isVisible());
    const QRect mixerFrame = userTestFrameInWindow(mixer, window);
    EXPECT_TRUE(window->rect().contains(mixerFrame));
    EXPECT_EQ(mixerFrame.height(), int(MixerPlacement::heightFor(MainScreenContext::tablet())));
    for (QWidget* other : std::initializer_list<QWidget*>{main.metronomeView(0), main.tempoControl(),
                                                          main.startStopButtonView(), main.navBar()})
        EXPECT_FALSE(mixerFrame.intersects(userTestFrameInWindow(other, window)))
            << other->objectName().toStdString();
    expectControlsApartInWindow(main, window);

    const auto met0 = AppData::data().currentlyLoadedPreset()->met0();
    EXPECT_EQ(mixer->volumeForFaderWithTag(0), 100);  // the master, read from the settings
    EXPECT_EQ(mixer->volumeForFaderWithTag(1), met0->countMainVolumeLevelValue());
    EXPECT_EQ(mixer->volumeForFaderWithTag(3), met0->accentVolumeLevelValue());
    EXPECT_TRUE(mixer->model().faderHidden(12));  // rhythm 2 is empty
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("main_screen_with_mixer.png")));

    const int panelWithMixer = main.metronomeView(0)->height();
    auto* mixerButton = main.view()->findChild<Button*>("mixerButton");
    ASSERT_TRUE(mixerButton && mixerButton->isChecked());
    ASSERT_TRUE(uitest::tap(mixerButton));
    settle();
    EXPECT_FALSE(main.mixerButtonIsOn());
    EXPECT_EQ(main.sounds()->mixer(), nullptr);
    EXPECT_GT(main.metronomeView(0)->height(), panelWithMixer);
    ASSERT_TRUE(uitest::tap(mixerButton));
    settle();
    ASSERT_NE(main.sounds()->mixer(), nullptr);
    EXPECT_TRUE(main.sounds()->mixer()->isVisible());
    EXPECT_EQ(main.metronomeView(0)->height(), panelWithMixer);

    FaderVolumeControl* fader = main.sounds()->mixer()->faderForIndex(1);
    ASSERT_NE(fader, nullptr);
    main.sounds()->showGiantFaderForFader(*fader);
    settle();
    auto giant = std::dynamic_pointer_cast<sounds::GiantFaderViewController>(
        uitest::topPresented(launched->window.get()));
    ASSERT_NE(giant, nullptr);
    EXPECT_EQ(giant->giantFader()->currentVol(), met0->countMainVolumeLevelValue());
    giant->closeButton();
    settle();
    EXPECT_EQ(uitest::topPresented(launched->window.get()), nullptr);
}

// A long press on a rhythm's sounds opens that rhythm's assignment screen over
// the main screen; the mixer's sounds button opens it too; Cancel closes it.
// A long press on a rhythm's sounds opens the rhythm editor on that line, its
// sounds highlighted (the sound screens open from the editor and the mixer).
TEST_F(MainScreenUserTest, ALongPressOnARhythmsSoundsOpensTheRhythmEditorOnThatLine) {
    MainScreenViewController& main = screen();
    main.metronomeView(0)->line1LongPress();
    settle();
    auto nav = std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(launched->window.get()));
    ASSERT_NE(nav, nullptr);
    auto editor = std::dynamic_pointer_cast<RudimentEntryViewController>(nav->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->model().inputs().initiatingMetronome, 0);
    EXPECT_EQ(editor->model().inputs().lineTypeToHighlight, 2);
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

// A machine without a sound device: the launch readies the audio as the
// program does, finds no output, and plays on the silent output paced by the
// virtual clock. The user is told once, on the first such start.
class NoSoundDeviceTest : public MainScreenUserTest {
  protected:
    void SetUp() override {
        prepareFreshHome();
        AudioOutputUnit::setNullBackend(true);
        start();
    }
    void TearDown() override {
        MainScreenUserTest::TearDown();
        AudioOutputUnit::setNullBackend(false);
    }
    void start() {
        launched = launchApplication([this](ApplicationServices& s) { return launch.makeMainScreen(s); });
        launched->window->resize(1280, 800);
        settle();
    }
    // The program quits and starts again on the same files.
    void restart() {
        UserDefaults::standardUserDefaults().synchronize();
        launched.reset();
        settle();
        resetShared();
        start();
    }
    // Plays `seconds` of the clock in 10 ms steps, counting the beat LEDs' flashes
    // and the moves of rhythm 1's highlight.
    struct Followed {
        std::int64_t flashes = 0;
        int highlightMoves = 0;
        double stoppedAfter = -1;  // when playing ended by itself
    };
    Followed follow(double seconds) {
        Followed seen;
        const std::int64_t flashesBefore = screen().displays().ledDisplay()->flashCount();
        const auto& display = screen().metronomeView(0)->rhythmDisplayView()->model();
        std::int64_t highlighted = display.highlightedPositionIndex();
        for (int step = 1; step <= int(seconds * 100 + 0.5); ++step) {
            queue->advance(0.01);
            if (display.highlightedPositionIndex() != highlighted) {
                highlighted = display.highlightedPositionIndex();
                ++seen.highlightMoves;
            }
            if (seen.stoppedAfter < 0 && !TKState::isPlaying()) seen.stoppedAfter = step * 0.01;
        }
        seen.flashes = screen().displays().ledDisplay()->flashCount() - flashesBefore;
        return seen;
    }
    PracticeEvent::List practiceEvents() {
        auto events =
            PracticeEvent::getAllPracticeEventsInManagedObjectContext(*CoreDataManager::sharedManager().viewContext());
        return events ? *events : PracticeEvent::List{};
    }
};

TEST_F(NoSoundDeviceTest, TheBeatTheRepeatsAndThePracticeLogGoOnWithoutSound) {
    Window* window = launched->window.get();
    ASSERT_NE(uitest::topAlert(window), nullptr);
    EXPECT_EQ(uitest::topAlert(window)->title(), "Audio Error");
    EXPECT_EQ(uitest::topAlert(window)->message(),
              std::string(kCantFindDefaultOutput) + "\n\n" + kPlayingWithoutSoundNote);
    // No support address is configured: nothing offers to write to one.
    EXPECT_EQ(uitest::alertButtonTitles(window), (std::vector<std::string>{"OK"}));
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("app_no_sound_device_alert.png")));
    ASSERT_TRUE(uitest::tapAlertAction("OK", window));
    settle();
    ASSERT_TRUE(launched->services->mainViewController().audio().isPlayingWithoutDevice());

    AppData::data().setTempo(120);
    settle();
    pressSpace();
    ASSERT_TRUE(TKState::isPlaying());
    const Followed played = follow(3.0);
    pressSpace();
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_EQ(played.flashes, 6);  // six beats in three seconds at 120
    // The highlight rests on the first note: the first beat lights it where it
    // is, the five after it move it on.
    EXPECT_EQ(played.highlightMoves, 5);
    auto events = practiceEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front()->secondsValue(), 3);

    // "Play 4 times": four bars of 4/4 at 120 are eight seconds.
    launched->services->mainViewController().lines().repeats().setRepeatsWithValue(4);
    settle();
    pressSpace();
    ASSERT_TRUE(TKState::isPlaying());
    const Followed repeated = follow(10.0);
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_NEAR(repeated.stoppedAfter, 8.0, 0.3);
    EXPECT_EQ(repeated.flashes, 16);
    EXPECT_EQ(practiceEvents().size(), 2u);

    // The next start says nothing: the developer log has the line.
    restart();
    EXPECT_EQ(uitest::topAlert(launched->window.get()), nullptr);
    EXPECT_TRUE(launched->services->mainViewController().audio().isPlayingWithoutDevice());
    bool logged = false;
    for (const std::string& line : quiet.lines()) logged = logged || line.find("playing on the silent output") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace tickora

#include "main/state/MainViewController.h"
#include "platform/ui/NavigationController.h"
#include "rhythm/lines/views/RudimentEntryViewController.h"
#include "rhythm/tools/views/CirclePushButton.h"

namespace tickora {
namespace {

// Rhythm 1's edit button opens the line editor full screen; a new group (one
// note over a half note), "R" entered on it and Done: the render plays R with
// every second beat click, on the exact grid.
TEST_F(MainScreenUserTest, TheRhythmEditorsGroupAndSoundArePlayedAfterDone) {
    launched->services->mainViewController().lines().rhythmEditor().editSeq1();
    settle();
    auto top = uitest::topPresented(launched->window.get());
    ASSERT_NE(top, nullptr);
    auto* nav = dynamic_cast<NavigationController*>(top.get());
    ASSERT_NE(nav, nullptr);
    auto editor = std::dynamic_pointer_cast<RudimentEntryViewController>(nav->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(launched->window->rect().contains(top->view()->geometry()));
    ASSERT_TRUE(uitest::saveScreenshot(launched->window.get(), uitest::screenshotPath("main_screen_rhythm_editor.png")));

    RudimentEntryModel& model = editor->model();
    model.clearAllRhythm();
    settle();
    if (uitest::topAlert(launched->window.get())) uitest::tapAlertAction("YES", launched->window.get());
    settle();
    ASSERT_TRUE(model.localCountList().empty());
    model.addListEntry(Value(1), 8, false);
    editor->rhythmDisplayView()->perform([](RhythmDisplayModel& m) { m.tappedOnLine(DisplayLine::sticking1, 0); });
    uitest::tap(editor->soundButton(2));
    settle();
    ASSERT_EQ(RudimentEntryModel::integersFrom(model.metronome().customRudimentA()), (EntryList{2}));
    model.done();
    settle();
    queue->advance(1.0);
    settle();
    EXPECT_EQ(uitest::topPresented(launched->window.get()), nullptr);
    auto met0 = AppData::data().currentlyLoadedPreset()->met0();
    EXPECT_EQ(met0->rateList(), Value(Array{Value(1)}));

    const double bpm = double(AppData::data().tempo());
    pressSpace();
    const std::vector<float> out = render(4.0);
    pressSpace();
    // The beat clicks of the quick metronome go on every beat; the new group's
    // R sounds with every second one, so those beats carry more sound.
    const auto onsets = userTestOnsets(out, 0);
    const double beat = 60.0 * 44100.0 / bpm;
    ASSERT_EQ(onsets.size(), std::size_t(std::ceil((4.0 * 44100.0 - 2205) / beat))) << "at " << bpm << " BPM";
    for (std::size_t i = 1; i < onsets.size(); ++i)
        EXPECT_NEAR(double(onsets[i] - onsets[0]), double(i) * beat, 1.0) << "beat " << i;
    const auto energy = [&out](std::int64_t from) {
        double sum = 0;
        for (std::int64_t k = from; k < from + 2000 && 2 * k < std::int64_t(out.size()); ++k)
            sum += std::abs(out[std::size_t(2 * k)]);
        return sum;
    };
    for (std::size_t i = 0; i + 1 < onsets.size(); i += 2)
        EXPECT_GT(energy(onsets[i]), 1.2 * energy(onsets[i + 1])) << "beats " << i << " and " << i + 1;
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

// The eye button ("Show Rhythm 2") on the default preset, whose rhythm 2 is
// empty and hidden: the eye stands in rhythm 2's own slot under rhythm 1.
// Clicked, both rhythm panels show at their normal size, one over the other,
// and rhythm 1 and its notation stay as they were. The tip about editing
// rhythm 2 points at rhythm 2's panel and goes when the user clicks there;
// hidden again, rhythm 2's slot shows the eye again.
TEST_F(MainScreenUserTest, TheEyeButtonShowsBothRhythmPanelsAtTheirNormalSize) {
    MainScreenViewController& main = screen();
    QWidget* window = launched->window.get();
    ASSERT_TRUE(main.model().layout().mShouldHideSeq2);
    MetronomeView* panel0 = main.metronomeView(0);
    MetronomeView* panel1 = main.metronomeView(1);
    const QRect alone = userTestFrameInWindow(panel0, window);
    const std::int64_t aloneNotes = panel0->rhythmDisplayView()->model().fonts().fontSize;
    auto* eye = main.view()->findChild<Button*>("showSeq2Button");
    ASSERT_TRUE(eye && eye->isVisible());
    const QRect area = userTestFrameInWindow(main.metronomeParentView(), window);
    const QRect eyeFrame = userTestFrameInWindow(eye, window);
    EXPECT_TRUE(area.contains(eyeFrame));
    EXPECT_GT(eyeFrame.top(), alone.bottom());  // in rhythm 2's slot, not over rhythm 1

    ASSERT_TRUE(uitest::tap(eye));
    settle();
    queue->advance(1.0);  // the tip comes a moment later
    settle();
    ASSERT_FALSE(main.model().layout().mShouldHideSeq2);
    EXPECT_FALSE(eye->isVisible());
    const QRect frame0 = userTestFrameInWindow(panel0, window);
    const QRect frame1 = userTestFrameInWindow(panel1, window);
    EXPECT_TRUE(panel1->isVisible());
    EXPECT_EQ(frame0, alone);  // rhythm 1 keeps its place and size
    EXPECT_EQ(frame1.size(), frame0.size());
    EXPECT_GT(frame1.top(), frame0.bottom());
    EXPECT_TRUE(area.contains(frame0) && area.contains(frame1));
    EXPECT_GE(frame0.height() + frame1.height(), area.height() - 20);  // together they fill the area
    expectControlsApartInWindow(main, window);
    // The notes are drawn as large as before, in both rhythms.
    EXPECT_EQ(panel0->rhythmDisplayView()->model().fonts().fontSize, aloneNotes);
    EXPECT_EQ(panel1->rhythmDisplayView()->model().fonts().fontSize, aloneNotes);

    // Rhythm 2's title row (empty: the default preset's rhythm 2 has no time
    // signature yet) carries the button that opens its menu.
    auto* title1 = main.view()->findChild<Button*>("invisibleMet1SeqMenuButton");
    ASSERT_TRUE(title1 && title1->isVisible());
    EXPECT_EQ(userTestFrameInWindow(title1, window).top(), frame1.top() + 1);
    // The tip points at rhythm 2's panel.
    MyPopTipView* tip = main.menusGlue()->presenter().toolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->message(), "Tap to modify Rhythm 2");
    const QRect tipFrame = userTestFrameInWindow(tip, window);
    EXPECT_TRUE(window->rect().contains(tipFrame));
    // Over rhythm 2's title, its arrow down at the panel's top edge.
    EXPECT_TRUE(tip->pointsDown());
    EXPECT_LE(std::abs(tipFrame.bottom() - frame1.top()), 12) << tipFrame.bottom() << " against " << frame1.top();
    EXPECT_TRUE(tipFrame.left() < frame1.center().x() && frame1.center().x() < tipFrame.right());
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("main_screen_both_rhythms.png")));

    // A click on rhythm 2's title opens its menu and closes the tip.
    ASSERT_TRUE(uitest::tap(title1));
    settle();
    EXPECT_EQ(main.menusGlue()->presenter().toolTip(), nullptr);
    EXPECT_FALSE(main.model().menus().tips().isShowing());
    if (title1->openMenu()) title1->openMenu()->close();
    settle();

    // Hidden again from rhythm 2's menu, its slot shows the eye again.
    main.model().menus().menus().updateSeqLayoutHidingSeq2(true);
    settle();
    EXPECT_FALSE(panel1->isVisible());
    EXPECT_TRUE(eye->isVisible());
    EXPECT_EQ(userTestFrameInWindow(panel0, window), alone);
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

// Paused while playing: the pause cover and the "Paused" notice sit in the
// metronome's pane, not over the library beside it, and the notice reads as a
// desktop's ("Click anywhere to resume"). A click on the cover resumes.
TEST_F(MainScreenUserTest, ThePauseOverlaySitsInTheMetronomesPaneWithTheDesktopsWording) {
    MainScreenViewController& main = screen();
    QWidget* window = launched->window.get();
    pressSpace();
    render(0.5);
    main.displays().togglePause();
    render(0.3);  // the notice comes after a moment
    settle();
    ASSERT_TRUE(TKState::isPaused());
    const QRect pane = userTestFrameInWindow(main.metronomePane(), window);
    const QRect library = userTestFrameInWindow(main.libraryPane(), window);
    ASSERT_FALSE(library.isEmpty());
    auto* cover = main.view()->findChild<QWidget*>("pauseIconButton");
    ASSERT_TRUE(cover && cover->isVisible());
    const QRect coverFrame = userTestFrameInWindow(cover, window);
    EXPECT_TRUE(pane.contains(coverFrame));
    EXPECT_FALSE(coverFrame.intersects(library));
    HUD* notice = HUD::HUDForView(main.metronomePane());
    ASSERT_NE(notice, nullptr);
    const QRect noticeFrame = userTestFrameInWindow(notice, window);
    EXPECT_TRUE(pane.contains(noticeFrame));
    EXPECT_EQ(noticeFrame.center().x(), pane.center().x());
    EXPECT_EQ(uitest::labelText(notice, "hudLabel"), "Paused");
    EXPECT_EQ(uitest::labelText(notice, "hudDetails"), "Click anywhere to resume");
    // The notice is read over the cover, not hidden under it.
    const QObjectList& stack = main.metronomePane()->children();
    EXPECT_GT(stack.indexOf(notice), stack.indexOf(cover));
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath("main_screen_paused.png")));

    ASSERT_TRUE(uitest::tap(cover));
    render(0.3);
    settle();
    EXPECT_FALSE(TKState::isPaused());
    EXPECT_TRUE(TKState::isPlaying());
    EXPECT_FALSE(cover->isVisible());
    pressSpace();
}

}  // namespace
}  // namespace tickora

#include "platform/ui/Theme.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/StyledViewAppearance.h"

namespace tickora {
namespace {

// The main screen as the program draws it, light and dark: the application's
// theme and asset colours installed before the launch (as the program's entry
// does), not Qt's own palette.
class ThemedMainScreenTest : public MainScreenUserTest,
                             public ::testing::WithParamInterface<Color::Appearance> {
  protected:
    void SetUp() override {
        apptest::delegateTestApplication();
        Color::setAppearance(GetParam());
        Theme::reset();
        Theme::installDefaults();
        StyledViewAppearance::install();
        Theme::apply();
        MainScreenUserTest::SetUp();
    }
    void TearDown() override {
        MainScreenUserTest::TearDown();
        Color::setAppearance(Color::Appearance::Light);
        Theme::reset();
        Theme::apply();  // the tests after these run on Qt's own look again
    }
    static bool near(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
               std::abs(a.blue() - b.blue()) <= 3;
    }
};

TEST_P(ThemedMainScreenTest, TheMainScreenIsDrawnInTheApplicationsOwnColours) {
    const bool dark = GetParam() == Color::Appearance::Dark;
    MainScreenViewController& main = screen();
    QWidget* window = launched->window.get();
    settle();
    expectControlsApartInWindow(main, window);
    const QImage shot = window->grab().toImage();
    ASSERT_TRUE(uitest::saveScreenshot(window, uitest::screenshotPath(dark ? "main_screen_dark.png"
                                                                          : "main_screen_light.png")));
    // The empty side of rhythm 2's slot shows the screen's background; the
    // tempo's digits are in the main colour; both of this appearance.
    const QRect pane = userTestFrameInWindow(main.metronomePane(), window);
    const QRect rhythm1 = userTestFrameInWindow(main.metronomeView(0), window);
    const QPoint empty(pane.right() - 30, rhythm1.bottom() + 40);
    const QColor background = ColorResource::mainViewBackground().color(GetParam());
    EXPECT_TRUE(near(shot.pixelColor(empty), background))
        << shot.pixelColor(empty).name().toStdString() << " against " << background.name().toStdString();
    const QColor accent = ColorResource::main().color(GetParam());
    const QRect tempo = userTestFrameInWindow(main.tempoControl(), window);
    int inMain = 0;
    for (int y = tempo.top(); y <= tempo.bottom(); y += 2)
        for (int x = tempo.left(); x <= tempo.right(); x += 2) inMain += near(shot.pixelColor(x, y), accent) ? 1 : 0;
    EXPECT_GT(inMain, 100);
    // Light and dark differ where it matters: the background.
    EXPECT_NE(ColorResource::mainViewBackground().color(Color::Appearance::Light),
              ColorResource::mainViewBackground().color(Color::Appearance::Dark));
}

INSTANTIATE_TEST_SUITE_P(Appearances, ThemedMainScreenTest,
                         ::testing::Values(Color::Appearance::Light, Color::Appearance::Dark),
                         [](const auto& info) {
                             return std::string(info.param == Color::Appearance::Dark ? "Dark" : "Light");
                         });

// A transcribe preset of a song file, as a user meets it: made from the file,
// loaded, its song shown in the transcribe area; Space plays the song (not the
// metronome) and Space pauses it again.
TEST_F(MainScreenUserTest, SpacePlaysATranscribePresetsSongAndSpacePausesIt) {
    // In real time: an untimed player can reach the song's end while this
    // thread waits for the processor, and the second Space would then start it again.
    MediaPlayer::Configuration realTime = mediatest::headless();
    realTime.untimedAudio = false;
    MediaPlayer::setDefaultConfiguration(realTime);
    installTranscribeSources();
    attachTranscribeSourcesToMainScreen(launch.screen());
    const auto song = dir.path() / "Sine Song.wav";
    ASSERT_TRUE(mediatest::writeSineWav(song, 30.0));
    auto made = apptest::songPresetFromFile(song, [this] { settle(); });
    ASSERT_TRUE(made);
    AppData::data().loadPreset(made);
    settle();

    auto& wrapper = TranscribeWrapper::shared();
    EXPECT_TRUE(TKState::isShowingTranscribeView());
    EXPECT_TRUE(screen().transcribeParentView()->isVisible());
    auto model = wrapper.songModel();
    ASSERT_TRUE(model) << wrapper.parentTranscribeModel()->errorMessage.get().value_or("");
    auto* file = dynamic_cast<AVSongPlayer*>(model->songPlayer().get());
    ASSERT_TRUE(file);
    MediaPlayer& media = *file->player();
    ASSERT_TRUE(mediatest::pumpUntil(*queue, media, [&] { return model->songPlayerIsReady; }));
    // The first song opens with the workspace's introduction; the user closes it.
    ASSERT_TRUE(uitest::tapControl(launched->window.get(), "Get Started"));
    settle();
    queue->advance(1.0);
    const QRect area = screen().transcribeParentView()->rect();
    ASSERT_TRUE(screen().transcribeParentView()->findChild<QWidget*>());
    EXPECT_EQ(screen().transcribeParentView()->findChild<QWidget*>()->geometry(), area);
    ASSERT_TRUE(uitest::saveScreenshot(launched->window.get(), uitest::screenshotPath("transcribe_main_screen.png")));

    pressSpace();
    EXPECT_TRUE(TKState::isPlaying());
    EXPECT_TRUE(model->userHasPressedPlay);
    ASSERT_TRUE(mediatest::pumpUntil(*queue, media, [&] { return file->currentPosition() > 0.2f; }))
        << "the song plays";

    pressSpace();
    // The player's pause report reaches the program's state through the main
    // queue, a moment after the player itself has stopped.
    ASSERT_TRUE(mediatest::pumpUntil(*queue, media, [&] { return !file->isPlaying() && !TKState::isPlaying(); }));
    const float pausedAt = file->currentPosition();
    settle();
    EXPECT_NEAR(file->currentPosition(), pausedAt, 0.05) << "paused, not playing on";

    TranscribeWrapper::resetForTesting();
    SongLookupHelpers::resetForTesting();
    OpenURLServices::resetForTesting();
    MediaPlayer::setDefaultConfiguration({});
}

}  // namespace
}  // namespace tickora

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>

#include <map>
#include <set>

#include "main/screen/LEDdisplay.h"
#include "platform/FrameClock.h"
#include "platform/ui/Animator.h"
#include "platform/ui/PresentationLayer.h"

namespace tickora {
namespace {

// Counts the paint events each widget of the process receives while it lives.
class PaintCounter : public QObject {
  public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::map<QWidget*, int> paints;
    // What each widget was asked to paint, in its own coordinates.
    std::map<QWidget*, QRegion> painted;
    int total() const {
        int sum = 0;
        for (const auto& [widget, count] : paints) sum += count;
        return sum;
    }
    // Paints of widgets that did not lie inside a presented screen's layer.
    int beneathPresentedScreens() const { return beneath_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        ++paints[widget];
        painted[widget] += static_cast<QPaintEvent*>(event)->region();
        // Asked now: a layer goes with its notice, and its widgets with it.
        bool presented = false;
        for (QWidget* w = widget; w && !presented; w = w->parentWidget())
            presented = qobject_cast<PresentationLayer*>(w) != nullptr;
        if (!presented) ++beneath_;
        return false;
    }

  private:
    int beneath_ = 0;
};

// The beat's animations run as the user sees them (the tests' default makes them instant).
struct AnimationsOn {
    AnimationsOn() { Animator::setAnimationsEnabled(true); }
    ~AnimationsOn() { Animator::setAnimationsEnabled(false); }
};

class PlayingCostTest : public NoSoundDeviceTest {
  protected:
    // Lets `seconds` pass frame by frame, painting what each frame changed as
    // the window would; returns the virtual times at which a beat LED lit.
    std::vector<double> playFrames(double seconds) {
        std::vector<double> lit;
        std::int64_t flashes = screen().displays().ledDisplay()->flashCount();
        const int frames = int(std::lround(seconds / FrameClock::kFrameSeconds));
        for (int frame = 0; frame < frames; ++frame) {
            queue->advance(FrameClock::kFrameSeconds);
            QCoreApplication::processEvents();
            const std::int64_t now = screen().displays().ledDisplay()->flashCount();
            if (now != flashes) lit.push_back(queue->now());
            flashes = now;
        }
        return lit;
    }
    void startAt120() {
        AppData::data().setTempo(120);
        settle();
        launched->services->mainViewController().transport().toggleStartStop();
        settle();
    }
};

// Playing runs on the frame clock alone: the silent output renders, the
// engine's events arrive and the displays follow once per frame, each beat
// lights its LED within a frame of its block being played, and a beat costs a
// bounded number of paints. Once the play has stopped and the last light has
// faded, the silent output and the event pump rest: the clock stops and a
// still window ticks no frame and paints nothing, until the next play wakes
// it with its first beat on time.
TEST_F(PlayingCostTest, PlayingRunsOnTheFrameClockWhoseOtherClientsStopWithThePlayAndItsLights) {
    ASSERT_TRUE(uitest::tapAlertAction("OK", launched->window.get()));
    settle();
    AnimationsOn animations;
    startAt120();
    ASSERT_TRUE(TKState::isPlaying());
    EXPECT_TRUE(FrameClock::main().isRunning());
    const double startedAt = queue->now();
    playFrames(0.5);  // the first paints of the play

    PaintCounter paints;
    const auto framesBefore = FrameClock::main().frameCount();
    const std::vector<double> lit = playFrames(2.0);
    EXPECT_NEAR(double(FrameClock::main().frameCount() - framesBefore), 120.0, 1.0);
    ASSERT_EQ(lit.size(), 4u) << "four beats in two seconds at 120";
    const double latest = 512.0 / 44100.0 + FrameClock::kFrameSeconds + 1e-9;
    for (double time : lit) {
        const double sinceBeat = std::fmod(time - startedAt, 0.5);
        EXPECT_LE(sinceBeat, latest) << "a beat lit " << sinceBeat << " s after it was due";
    }
    // Measured: about 320 widget paints a beat with the pendulum sweeping the
    // screen's top and the LED and start-button flashes fading; views beneath
    // the pendulum repainted at each of its steps would be twice that, and a
    // change that repainted whole panels on every frame many times that.
    EXPECT_LE(paints.total() / 4, 500);
    // The start button's flash repaints the whole button at each change of its
    // strength: it fades in six steps, not on each of a beat's 30 frames.
    StartStopButtonView* button = screen().startStopButtonView();
    EXPECT_GT(paints.paints[button->screenFlashView()], 0);
    EXPECT_LE(paints.paints[button->screenFlashView()] / 4, 7);
    // The pendulum crossing the bar over the rhythm area repaints neither the
    // bar nor the views beneath it: its track shows again what it left.
    QWidget* navBar = launched->window->findChild<QWidget*>("navBar");
    ASSERT_NE(navBar, nullptr);
    EXPECT_EQ(paints.paints[navBar], 0);
    EXPECT_GT(paints.paints[screen().displays().pendulum()], 0);
    for (QWidget* beneath = navBar->parentWidget(); beneath; beneath = beneath->parentWidget()) {
        const QRect barThere(navBar->mapTo(beneath, QPoint(0, 0)), navBar->size());
        EXPECT_FALSE(paints.painted[beneath].intersects(barThere))
            << beneath->objectName().toStdString() << " repainted beneath the bar";
    }

    auto& transport = launched->services->mainViewController().transport();
    transport.toggleStartStop();
    settle();
    ASSERT_FALSE(TKState::isPlaying());
    playFrames(1.0);
    EXPECT_FALSE(transport.uiUpdateTimerRunning());
    EXPECT_FALSE(FrameClock::main().isRunning()) << "a still window asks for no frames";
    PaintCounter stillPaints;
    const auto stillFrames = FrameClock::main().frameCount();
    playFrames(2.0);
    EXPECT_EQ(FrameClock::main().frameCount(), stillFrames);
    EXPECT_LE(stillPaints.total(), 10) << "a stopped screen repaints nothing frame by frame";

    transport.toggleStartStop();
    const double restartedAt = queue->now();
    settle();
    ASSERT_TRUE(TKState::isPlaying());
    EXPECT_TRUE(FrameClock::main().isRunning());
    const std::vector<double> relit = playFrames(1.0);
    ASSERT_FALSE(relit.empty());
    EXPECT_LE(relit.front() - restartedAt, 512.0 / 44100.0 + FrameClock::kFrameSeconds + 1e-9)
        << "the first beat after the rest";
    transport.toggleStartStop();
    settle();
}

// The pendulum's bar is painted by the strip it crosses, which keeps a picture
// of what lies beneath: a step repaints the strip alone, in the bar's old and
// new places, where the bar as a widget of its own had the navigation bars,
// the library's top and the rhythm title beneath repainted on every frame. The
// window shows what lies beneath as it is, also after a view beneath changed
// while playing.
TEST_F(PlayingCostTest, APendulumStepRepaintsOnlyItsStripWhichShowsWhatLiesBeneathAsItIs) {
    ASSERT_TRUE(uitest::tapAlertAction("OK", launched->window.get()));
    settle();
    AnimationsOn animations;
    startAt120();
    playFrames(0.5);
    QWidget* window = launched->window.get();
    PendulumBar* pendulum = screen().displays().pendulum();
    ASSERT_TRUE(pendulum->isVisible());
    const QPoint stripAt = pendulum->mapTo(window, QPoint(0, 0));
    auto inWindow = [window](QWidget* widget) { return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()); };
    // What may paint where the bar was: the strip and the beat lights over it.
    auto overTheStrip = [&](QWidget* widget) {
        for (QWidget* w = widget; w; w = w->parentWidget())
            if (w == pendulum || w == screen().displays().ledDisplay()) return true;
        return false;
    };
    int steps = 0;
    int stripPaints = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const QRect was = pendulum->barRect().translated(stripAt);
        PaintCounter paints;
        playFrames(FrameClock::kFrameSeconds);
        const QRect now = pendulum->barRect().translated(stripAt);
        if (now == was) continue;
        ++steps;
        const QRegion left = QRegion(was).subtracted(now);
        for (const auto& [widget, region] : paints.painted) {
            if (!region.translated(widget->mapTo(window, QPoint(0, 0))).intersects(left)) continue;
            if (widget == pendulum) ++stripPaints;
            EXPECT_TRUE(overTheStrip(widget)) << widget->metaObject()->className() << " '"
                                              << widget->objectName().toStdString()
                                              << "' repainted beneath the place the bar left in frame " << frame;
        }
    }
    EXPECT_GT(steps, 50) << "the pendulum glides on nearly every frame";
    EXPECT_GE(stripPaints, steps) << "the strip shows again what the bar left";

    // A view beneath changes while playing: the window shows it as it is now.
    QWidget* settings = window->findChild<QWidget*>("settingsButton");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(inWindow(pendulum).intersects(inWindow(settings)));
    const int pictures = pendulum->pictureCount();
    settings->hide();
    playFrames(0.25);
    EXPECT_GT(pendulum->pictureCount(), pictures);
    const QRect strip = inWindow(pendulum);
    const QImage shown =
        window->screen()->grabWindow(window->winId(), strip.x(), strip.y(), strip.width(), strip.height()).toImage();
    const QImage truth = window->grab(strip).toImage().convertToFormat(shown.format());
    ASSERT_EQ(shown.size(), truth.size());
    EXPECT_TRUE(shown == truth) << "the strip shows a picture of what lay beneath before the change";
    settings->show();
    launched->services->mainViewController().transport().toggleStartStop();
    settle();
    EXPECT_FALSE(pendulum->isVisible()) << "a still pendulum hides its strip";
}

// The "Audio Error" notice of a first start without a sound device covers the
// window with its dimming: what plays beneath it holds still and costs no
// paint, the picture beneath shows the window as it is (never what the backing
// store held before), and the screen is painted whole again, as it plays, once
// the notice is answered.
TEST_F(PlayingCostTest, TheScreenBeneathTheAudioErrorNoticeHoldsStillUntilItIsAnswered) {
    Window* window = launched->window.get();
    ASSERT_NE(uitest::topAlert(window), nullptr);
    AnimationsOn animations;
    startAt120();
    ASSERT_TRUE(TKState::isPlaying());
    // The start's own changes (the start button's turn, the panels it
    // relays out) may take a new picture beneath the notice; then it holds.
    playFrames(1.0);
    PaintCounter paints;
    const std::vector<double> lit = playFrames(2.0);
    EXPECT_EQ(lit.size(), 4u) << "the beat goes on beneath the notice";
    EXPECT_EQ(paints.beneathPresentedScreens(), 0);

    ASSERT_TRUE(uitest::tapAlertAction("OK", window));
    settle();
    playFrames(0.5);
    EXPECT_GT(paints.paints[screen().displays().ledDisplay()], 0);
    EXPECT_GT(paints.beneathPresentedScreens(), 50);
    launched->services->mainViewController().transport().toggleStartStop();
    settle();
}

}  // namespace
}  // namespace tickora
