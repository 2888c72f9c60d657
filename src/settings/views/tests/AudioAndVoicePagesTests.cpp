// The audio settings page and the voice-count language page, shown as the
// settings root pushes them: what each control stores and announces, what the
// page posts on leaving, and a picture of each.
#include <QSlider>

#include "SettingsViewsFixture.h"
#include "main/state/MainViewNotifications.h"
#include "platform/ui/Form.h"
#include "platform/ui/Switch.h"
#include "preferences/PreferenceNotifications.h"
#include "preferences/views/OptionPicker.h"
#include "settings/MixerSettingsTexts.h"
#include "settings/views/PanVolMixerSettingsView.h"
#include "settings/views/VoiceCountLanguageSelection.h"
#include "sounds/SoundsDefaults.h"

namespace tickora::settingsviewstest {
namespace {

using AudioPageTest = SettingsViewsFixture;

// The hosting controller's root view is the audio page itself; the cast gives null if the root is
// another widget type.
PanVolMixerSettingsView* audioPage(const std::shared_ptr<HostingController>& controller) {
    return qobject_cast<PanVolMixerSettingsView*>(controller->rootView());
}

TEST_F(AudioPageTest, PanSlidersStoreEachStepAnnounceItAndDescribeTheSide) {
    auto controller = PanVolMixerSettingsView::makeController();
    showPushed(controller);
    PanVolMixerSettingsView* page = audioPage(controller);
    Preferences& prefs = Preferences::shared();
    auto pans = count(kNC_panChanged);

    // Each case ties a section header to the setting that slider writes and to the item number its
    // pan notification carries.
    struct Case {
        const char* header;
        Setting<float>* setting;
        std::int64_t item;
    };
    const Case cases[] = {{mixersettings::kRhythm1Pan, &prefs.seq0Pan, 0},
                          {mixersettings::kRhythm2Pan, &prefs.seq1Pan, 1},
                          {mixersettings::kMetronomePan, &prefs.metronomePan, 2}};
    for (const Case& c : cases) {
        PanSlider* pan = page->panSlider(c.header);
        ASSERT_NE(pan, nullptr) << c.header;
        EXPECT_EQ(pan->description()->text(), "Centered");
        const int before = pans->count;
        // Two different values give two value changes. Per the checks below, slider value 76
        // becomes pan 0.76, both in the notification and in the stored setting.
        pan->slider()->setValue(75);
        pan->slider()->setValue(76);  // each step is one announcement
        EXPECT_EQ(pans->count, before + 2);
        EXPECT_EQ(pans->lastInfo[kNC_panItemToUpdate].toInt(), c.item);
        EXPECT_FLOAT_EQ(float(pans->lastInfo[kNC_panValue].toDouble()), 0.76f);
        EXPECT_FLOAT_EQ((*c.setting)(), 0.76f);
        // The side description changes only after the posted work runs, so the queue is drained
        // before the label is read.
        queue->runPending();
        // Pan 0.76 reads as (0.76 − 0.5) × 2 = 0.52, that is 52% Right. Slider value 47 gives (0.5
        // − 0.47) × 2 = 0.06, that is 6% Left.
        EXPECT_EQ(pan->description()->text(), "52% Right");
        pan->slider()->setValue(47);
        queue->runPending();
        EXPECT_EQ(pan->description()->text(), "6% Left");
    }

    // The volume limit: its own item, and never below half.
    page->maxVolumeSlider()->setValue(page->maxVolumeSlider()->minimum());
    // Moving the slider to its minimum stores 0.5, not zero, and reports item 3, which comes after
    // the three pans numbered 0 to 2.
    EXPECT_FLOAT_EQ(prefs.volumeLimitingFactor(), 0.5f);
    EXPECT_EQ(pans->lastInfo[kNC_panItemToUpdate].toInt(), 3);
    forget();
    EXPECT_FLOAT_EQ(Preferences::shared().volumeLimitingFactor(), 0.5f);  // stored at once
}

TEST_F(AudioPageTest, MixingSwitchFlipsItsFooterResetsTheSessionAndLeavingAnnouncesTheSettings) {
    auto controller = PanVolMixerSettingsView::makeController();
    showPushed(controller);
    PanVolMixerSettingsView* page = audioPage(controller);
    FormSection* mode = page->section(mixersettings::kAudioModeHeader);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->footer(), mixersettings::kMixOnFooter);
    auto resets = count(kAudioSession_reset);
    auto updated = count(kNC_preferencesUpdated);

    // The footer shows the switch starts on, so one tap turns mixing off.
    ASSERT_TRUE(uitest::tap(page->findChild<Switch*>(mixersettings::kMixAudioWithOthers)));
    queue->runPending();
    EXPECT_FALSE(Preferences::shared().mixAudioWithOthers());
    EXPECT_EQ(mode->footer(), mixersettings::kMixOffFooter);
    // The audio session is reset at once, but no preferences-updated notice is posted until the
    // page is left.
    EXPECT_EQ(resets->count, 1);
    EXPECT_EQ(updated->count, 0);

    // No haptic engine on a desktop: Audiobus follows the volume limit directly.
    EXPECT_EQ(uitest::findControl(page, mixersettings::kHapticFeedback), nullptr);

    leavePage();
    // Leaving the page posts the preferences-updated notice exactly once.
    EXPECT_EQ(updated->count, 1);
}

TEST_F(AudioPageTest, PageIsDrawnWithItsSectionsInsideTheWindow) {
    // Pan 0.25 should read (0.5 − 0.25) × 2 = 0.5, that is 50% Left.
    Preferences::shared().seq1Pan = 0.25f;
    auto controller = PanVolMixerSettingsView::makeController();
    // The 480×1300 window is tall enough for all eight sections to lie inside it without
    // overlapping.
    showPushed(controller, {480, 1300});
    PanVolMixerSettingsView* page = audioPage(controller);
    std::vector<QWidget*> sections;
    for (const char* header :
         {mixersettings::kAudioModeHeader, mixersettings::kMasterHeader, mixersettings::kRhythm1Pan,
          mixersettings::kRhythm2Pan, mixersettings::kMetronomePan, mixersettings::kMaxVolumeHeader,
          mixersettings::kAudiobusHeader, mixersettings::kShortSoundsHeader})
        sections.push_back(page->section(header));
    expectInsideWithoutOverlap(window.get(), sections);
    EXPECT_EQ(page->panSlider(mixersettings::kRhythm2Pan)->description()->text(), "50% Left");
    EXPECT_EQ(uitest::labelText(window.get(), "navigationTitle"), mixersettings::kTitle);
    ASSERT_NE(uitest::findControl(page, mixersettings::kVoiceCountLanguage), nullptr);
    screenshot(window.get(), "settings_audio_page.png");
}

TEST_F(AudioPageTest, TheLastRowOpensTheVoiceCountLanguage) {
    auto controller = PanVolMixerSettingsView::makeController();
    showPushed(controller, {480, 1300});
    ASSERT_TRUE(uitest::tapControl(audioPage(controller), mixersettings::kVoiceCountLanguage));
    queue->runPending();
    auto top = navigation->topViewController();
    // Tapping the row pushes a new hosting controller whose root is the language page.
    ASSERT_NE(top, controller);
    auto* hosting = dynamic_cast<HostingController*>(top.get());
    ASSERT_NE(hosting, nullptr);
    EXPECT_NE(qobject_cast<VoiceCountLanguageSelection*>(hosting->rootView()), nullptr);
    // "Done" closes it again.
    ASSERT_TRUE(uitest::tapControl(hosting->rootView(), "Done"));
    queue->runPending();
    EXPECT_EQ(navigation->topViewController(), controller);
}

using VoicePageTest = SettingsViewsFixture;

TEST_F(VoicePageTest, OpensOnTheStoredLanguageAndStoresAPick) {
    // The stored value is the name of the option at index 1, so the picker must open on tag 1.
    defaults().setObject(Value(std::string("-f")), sounds::kVoiceCountLanguageKey);
    bool closed = false;
    auto controller = VoiceCountLanguageSelectionInterface::makeVoiceCountLanguageSelectionWithDismiss(
        [&closed] { closed = true; });
    showPushed(controller, {540, 560});
    auto* page = qobject_cast<VoiceCountLanguageSelection*>(controller->rootView());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->picker()->chosenTag(), std::optional<std::int64_t>(1));  // "English (female)"
    // Opening the page does not rewrite the stored value.
    EXPECT_EQ(defaults().stringForKey(sounds::kVoiceCountLanguageKey), std::optional<std::string>("-f"));
    screenshot(window.get(), "settings_voice_count_language.png");
    expectInsideWithoutOverlap(window.get(), {page->doneButton(), page->picker()});

    ASSERT_TRUE(uitest::tap(page->picker()->labelRow()));
    ASSERT_TRUE(uitest::chooseMenuItem("Swedish"));
    // A pick from the menu is stored at once, before Done. Done then only calls the dismiss given
    // to the factory.
    EXPECT_EQ(defaults().stringForKey(sounds::kVoiceCountLanguageKey), std::optional<std::string>("_SE"));
    EXPECT_EQ(page->picker()->chosenTag(), std::optional<std::int64_t>(2));
    ASSERT_TRUE(uitest::tap(page->doneButton()));
    EXPECT_TRUE(closed);
}

TEST_F(VoicePageTest, AnUnknownStoredValueSelectsNothing) {
    // The stored value matches no option, so the binding answers -1 and the picker shows no
    // choice.
    defaults().setObject(Value(std::string("_XX")), sounds::kVoiceCountLanguageKey);
    // An empty dismiss makes the factory install its own controller-dismissing one.
    auto controller = VoiceCountLanguageSelectionInterface::makeVoiceCountLanguageSelectionWithDismiss({});
    showPushed(controller, {540, 560});
    auto* page = qobject_cast<VoiceCountLanguageSelection*>(controller->rootView());
    EXPECT_EQ(page->picker()->chosenTag(), std::nullopt);
    // Showing the page leaves the unknown stored value untouched.
    EXPECT_EQ(defaults().stringForKey(sounds::kVoiceCountLanguageKey), std::optional<std::string>("_XX"));
}

}  // namespace
}  // namespace tickora::settingsviewstest
