/*
 * Checks Preset itself on a LineAndPresetFixture store. The areas covered are built-in presets
 * recognised by their creation dates, name markers and titles, editing limits, the two rhythm
 * lines a preset holds, and the JSON dictionary of extra properties kept in onlineDescription.
 * Countdown, polyrhythm and goal state are checked too, as are the icon and video helpers reached
 * through installed StoreServices and PlaylistServices, and a full round trip through a reopened
 * store. PresetTest adds two makers: presetAt gets or creates a preset by creation date and names
 * it, and newPreset passes Predicate::falsePredicate() so the get-or-create step has nothing to
 * get.
 */
#include <cmath>

#include "LineAndPresetFixture.h"
#include "preferences/PreferenceKeys.h"
#include "store/PlaylistServices.h"
#include "store/RegistryFixFlag.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora::testing {
namespace {

class PresetTest : public LineAndPresetFixture {
  protected:
    Preset::Ptr presetAt(double seconds, const std::string& name = "P") {
        auto p = Preset::getOrCreatePresetCreatedOnDate(since1970(seconds), *view);
        p->setName(name);
        return p;
    }
    Preset::Ptr newPreset() {
        return Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
    }
};

// Each built-in preset has a fixed creation date and name. A name the user gives it is undone at
// the next fetch, which returns the same object.
TEST_F(PresetTest, SystemPresetsTakeBackTheirNamesAtEveryFetch) {
    // A plain get does not make trash or archive; the getOrCreate archive call in the table below
    // is what makes the archive.
    EXPECT_EQ(Preset::getTrashPresetInMoc(*view), nullptr);
    EXPECT_EQ(Preset::getArchivePresetInMoc(*view), nullptr);

    // fetch is any getter that takes the context; seconds is the creation date it must produce.
    struct Case {
        Preset::Ptr (*fetch)(ManagedObjectContext&);
        double seconds;
        const char* name;
    } cases[] = {
        {Preset::getDefaultPresetInMoc, 1, "Metronome\u27C1"},
        {Preset::getTemplatePresetInMoc, 3, "Template Preset"},
        {Preset::getOrCreateDailyLogPresetInManagedObjectContext, -1, "Daily Log"},
        {Preset::getOrCreateArchivePresetInMoc, 2998, "\U0001F4C2Archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto preset = c.fetch(*view);
        EXPECT_EQ(preset->name(), c.name);
        // Each built-in comes with two lines.
        EXPECT_EQ(preset->metronomesCount(), 2u);
        EXPECT_EQ(preset->dateCreated(), since1970(c.seconds));
        // All these dates, from -1 to 2998, fall in the "Default" section.
        EXPECT_EQ(preset->dateCreatedSectionTitle(), "Default");
        preset->setName("Renamed by the user");
        // Saving between the fetches shows the name is taken back even after the user's name has
        // reached the store.
        ASSERT_TRUE(view->save());
        auto again = c.fetch(*view);
        EXPECT_EQ(again, preset);
        EXPECT_EQ(again->name(), c.name);
    }
    // After the getOrCreate call in the table, the plain archive getter now finds it.
    EXPECT_EQ(Preset::getArchivePresetInMoc(*view)->name(), "\U0001F4C2Archive");

    // The template (and the default) come playable; a tempo the user gave them stays.
    auto templatePreset = Preset::getTemplatePresetInMoc(*view);
    EXPECT_EQ(templatePreset->tempoValue(), 120);
    templatePreset->setTempoValue(90);
    // A tempo set by the user survives the next fetch, unlike a name, and does not carry over to
    // the default preset.
    EXPECT_EQ(Preset::getTemplatePresetInMoc(*view)->tempoValue(), 90);
    EXPECT_EQ(Preset::getDefaultPresetInMoc(*view)->tempoValue(), 120);

    // Reads through a fresh context, so the checks below see stored values rather than the objects
    // edited above.
    auto relaunched = relaunch();
    auto defaultPreset = Preset::getDefaultPresetInMoc(*relaunched);
    EXPECT_EQ(defaultPreset->name(), "Metronome\u27C1");
    EXPECT_EQ(defaultPreset->firstLetter(), "M");
    EXPECT_TRUE(defaultPreset->isDefaultPreset());
    EXPECT_EQ(defaultPreset->extraInfoWebsiteURL(), "URL_HelpDefaultPreset");
    EXPECT_EQ(defaultPreset->met0()->numberOf16thsInPatternValue(), 16);  // a playable first line
    EXPECT_TRUE(defaultPreset->met1()->isEmpty());
    EXPECT_EQ(defaultPreset->met1()->soundIndexForStickingLetter(3), 428);
    // None of the built-ins fetched above is returned as a demo preset.
    EXPECT_EQ(Preset::getAllDemoPresetsInManagedObjectContext(*relaunched).size(), 0u);
}

// The next built-in date is one second past the latest built-in preset, or 1000 when there is
// none. Presets at 2998 and -1 don't move it.
TEST_F(PresetTest, NextBuiltInDateFollowsTheLatestBuiltInPreset) {
    EXPECT_EQ(Preset::getNextAvailableDefaultPresetDateInManagedObjectContext(*view), since1970(1000));
    presetAt(2998, "Archive is not built in");
    presetAt(-1);
    EXPECT_EQ(Preset::getNextAvailableDefaultPresetDateInManagedObjectContext(*view), since1970(1000));
    presetAt(1200, "Waltz");
    presetAt(1500, "Swing");
    ASSERT_TRUE(view->save());
    // The latest built-in is at 1500, so the next date is 1501.
    EXPECT_EQ(Preset::getNextAvailableDefaultPresetDateInManagedObjectContext(*view), since1970(1501));
    // Two of the four presets made here are returned as demos.
    EXPECT_EQ(Preset::getAllDemoPresetsInManagedObjectContext(*view).size(), 2u);
    EXPECT_EQ(Preset::getDefaultPresetWithName("Swing", *view)->dateCreated(), since1970(1500));
    EXPECT_EQ(Preset::getDefaultPresetWithName("S*", *view), nullptr);  // names match exactly
}

// The creation second picks the kind. Below 2999 a preset is a demo, for example 2998.5. From 2999
// to just under 3000 it is not a demo but is still titled "Default". From 3000 on, the title is
// the creation day.
TEST_F(PresetTest, CreationDatesDecideFlagsAndSectionTitles) {
    struct Case {
        double seconds;
        bool demo;
        const char* sectionTitle;
    } cases[] = {
        {-3, true, "Default"},    {1000, true, "Default"},    {2998.5, true, "Default"},
        {2999, false, "Default"}, {2999.9, false, "Default"}, {3000, false, "Thu 1 January 1970"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto p = newPreset();
        p->setDateCreated(since1970(c.seconds));
        EXPECT_EQ(p->isDemoPreset(), c.demo);
        EXPECT_EQ(p->dateCreatedSectionTitle(), c.sectionTitle);
        EXPECT_EQ(p->valueForKey("dateCreatedSectionTitle"), Value(c.sectionTitle));  // stored for the lists
    }
    auto p = newPreset();
    p->setDateCreated(since1970(-3));
    // Some kinds sit at single seconds: -3 is import, 2999 is trash, and 10 is the default
    // polyrhythm. 2999 is not archive, which the built-in table places at 2998.
    EXPECT_TRUE(p->isImportPreset());
    p->setDateCreated(since1970(2999));
    EXPECT_TRUE(p->isTrashPreset());
    EXPECT_FALSE(p->isArchivePreset());
    p->setDateCreated(since1970(10));
    EXPECT_TRUE(p->isDefaultPolyRhythmPreset());
}

// Leading spaces are skipped when taking the first letter. Marker characters in a name make it a
// website link, an old-style count-in or a playlist link, and cleanedPresetName strips them.
TEST_F(PresetTest, NamesMarkersAndTitles) {
    auto p = newPreset();
    p->setName("  ⟿ Band site");
    EXPECT_EQ(p->firstLetter(), "⟿");
    EXPECT_TRUE(p->isWebsiteLink());
    p->setName("");
    EXPECT_EQ(p->name(), "  ⟿ Band site");  // an empty name changes nothing
    // Markers are removed wherever they sit, but the space before the trailing one stays, giving
    // "Song ".
    EXPECT_EQ(Preset::cleanedPresetName("📥📚Song ⟿"), "Song ");
    p->setName("→Count In 2 bars");
    EXPECT_TRUE(p->isOldStyleCountIn());
    p->setName("Set ⥉");
    EXPECT_TRUE(p->isLinkToAPlaylist());

    Preset::List three{newPreset(), newPreset(), newPreset()};
    three[0]->setName("First");
    // Only the first name shows and the rest are counted, so three presets give "First + 2
    // others".
    EXPECT_EQ(Preset::titleForArrayOfPresets(three), "First + 2 others");
    EXPECT_EQ(Preset::titleForArrayOfPresets({three[0]}), "First");
    EXPECT_EQ(Preset::titleForArrayOfPresets({}), "No Presets Selected");
}

// A preset held by a repeat-start row in a playlist can be neither edited nor renamed. A website
// link can be renamed but not edited, and the default preset can be edited but not renamed.
TEST_F(PresetTest, SystemRowsLinksAndDefaultPresetsLimitEditing) {
    auto plain = newPreset();
    EXPECT_TRUE(plain->allowsEditing());
    EXPECT_TRUE(plain->allowsRename());
    auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
    item->setPreset(plain);
    EXPECT_TRUE(plain->isInAPlaylist());
    // Only after the row becomes a repeat-start marker do both permissions turn off; being in a
    // playlist alone left them on.
    item->setIsSectionItemOfTypeValue(SetlistSong::kRepeatStartMarker);
    EXPECT_FALSE(plain->allowsEditing());
    EXPECT_FALSE(plain->allowsRename());

    auto link = newPreset();
    link->setName("⟿Site");
    EXPECT_FALSE(link->allowsEditing());
    EXPECT_TRUE(link->allowsRename());
    auto defaultPreset = Preset::getDefaultPresetInMoc(*view);
    EXPECT_TRUE(defaultPreset->allowsEditing());
    EXPECT_FALSE(defaultPreset->allowsRename());
}

TEST_F(PresetTest, RhythmLineMeasuresAndAPresetWithoutItsLines) {
    auto p = newPreset();
    p->resetToDefaults();
    EXPECT_EQ(p->tempoValue(), 120);
    EXPECT_EQ(p->numberOf16thsInLongestPattern(), 16);
    // At 120 bpm a beat lasts 0.5 s, so a 16-sixteenth pattern of 4 beats lasts 2 seconds. Tempo 0
    // gives 0 rather than dividing by zero.
    EXPECT_DOUBLE_EQ(p->secondsInOneRepeatAtTempo(120), 2.0);
    EXPECT_EQ(p->secondsInOneRepeatAtTempo(0), 0.0);
    EXPECT_EQ(p->longestMetronme(), p->met0());
    p->updateTimeSig();
    EXPECT_EQ(p->timeSigString(), "4/4");
    // In 4/4 the flash pulse comes every 4 sixteenths, which is once a beat.
    EXPECT_EQ(p->num16thsForFlashPlayPulse(), 4);
    EXPECT_FALSE(p->isAnEmptyPreset());

    // A countdown start of 60 turns looping off; with no countdown, repeats of -1 turn it on.
    p->setTimerStartSecondsValue(60);
    EXPECT_FALSE(p->isLooping());
    p->setTimerStartSecondsValue(0);
    p->setRepeatsValue(-1);
    EXPECT_TRUE(p->isLooping());

    // applyDefaultSettingsIfEmpty leaves lines with a rhythm alone.
    p->met1()->fillBarEvenlyWithTimeSigTop(3, 4, 2, Array{});
    // Kept to show that the default settings did not overwrite this line.
    const Value line2Sounds = p->met1()->sounds();
    p->applyDefaultSettingsIfEmpty();
    EXPECT_EQ(p->met1()->sounds(), line2Sounds);

    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(kDefault_flaggedForRegistryFix));
    // With one of its two lines removed, the preset is invalid and its longest pattern reads 0. An
    // error is logged and the registry-fix flag is raised in the user defaults; it was checked
    // false just before.
    p->removeObjectFromMetronomesAtIndex(1);
    EXPECT_FALSE(p->isValidPreset());
    EXPECT_EQ(p->numberOf16thsInLongestPattern(), 0);
    EXPECT_TRUE(logged("ERROR: For some reason, this preset doesn't have any metronomes!"));
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(kDefault_flaggedForRegistryFix));
}

// Extra properties live as one JSON object in onlineDescription, and each update rewrites it. A
// value that JSON can't hold leaves the object untouched.
TEST_F(PresetTest, ExtraPropertiesAreOneJSONDictionary) {
    auto p = newPreset();
    EXPECT_TRUE(p->dictionaryOfExtraProperties().empty());
    // The first argument 5 is stored under the key ending in 1, and delayForMet(1) reads it back;
    // a line with no stored delay reads 0.
    p->updateDelayForMet(5, 30);
    EXPECT_EQ(p->onlineDescription(), R"({"presetKey_delayMet1":30})");
    EXPECT_EQ(p->delayForMet(1), 30);
    EXPECT_EQ(p->delayForMet(0), 0);

    // Components 1.5, 3 and 2 give the parent string "3:2", taken from the last two.
    p->updateCustomMultiplierComponentsTo(Array{1.5, 3, 2});
    EXPECT_EQ(p->nestedTupletParentString(), "3:2");
    // An empty array removes the key; the custom multiplier then reads 100 and the parent string
    // is empty.
    p->updateCustomMultiplierComponentsTo(Array{});
    EXPECT_FALSE(p->dictionaryOfExtraProperties().count(preset_tempo_multiplier_custom_values));
    EXPECT_EQ(p->customMultiplierValue(), 100.0f);
    EXPECT_EQ(p->nestedTupletParentString(), "");

    // Each multiplier type maps to a value. Type 7 reads the custom value, still 100 from above,
    // and type 9, which has no symbol, reads 1.
    const std::pair<std::int64_t, float> multipliers[] = {{0, 1.0f},  {1, 1.5f}, {2, 0.5f}, {3, 2.0f},
                                                          {4, 0.25f}, {5, 4.0f}, {6, 3.0f}, {7, 100.0f},
                                                          {8, 0.75f}, {9, 1.0f}};
    for (auto [type, value] : multipliers) {
        p->updateTempoMultiplierToType(type);
        EXPECT_EQ(p->tempoMultiplierFloatValue(), value) << type;
    }
    // Types 0 to 8 each have a symbol; any other type, such as -1, gives "?".
    const char* symbols[] = {"q", "q.", "e", "h", "s", "w", "h.", "C", "e."};
    for (std::int64_t type = 0; type <= 8; ++type)
        EXPECT_EQ(Preset::symbolForTempoMultiplier(type), symbols[type]);
    EXPECT_EQ(Preset::symbolForTempoMultiplier(-1), "?");

    p->setScaleForMet(1, 5, 2);
    EXPECT_EQ(p->dictionaryOfExtraProperties().at(presetKey_scales), Value(Array{Array{0, 0}, Array{5, 2}}));
    EXPECT_EQ(p->met1Scale(), (Array{5, 2}));

    p->updatezoomForMet(0, 2, 1.5f);
    p->mirrorZoomFromMet(0, 1);
    EXPECT_EQ(p->zoomForMet(1, 2), 1.5f);
    EXPECT_EQ(p->zoomForMet(1, 3), 0.0f);

    p->updateExtraInfoWebsiteURLto(std::string("https://example.org"));
    // An empty string removes the URL, so it reads back as an empty optional.
    p->extraInfoSetString(std::string(""), presetKey_MoreInfoURL);
    EXPECT_FALSE(p->extraInfoWebsiteURL());
    // nullopt clears the chains to an empty list.
    p->setKonnakolChains(std::nullopt);
    EXPECT_TRUE(p->konnakolChains().empty());

    // An empty title makes no link. With a title, the name gets the link marker in front and the
    // URL is stored as the website.
    p->updateSingleLinkToButtonTitle("", "https://example.org");
    EXPECT_FALSE(p->isWebsiteLink());
    p->updateSingleLinkToButtonTitle("Band", "https://example.org/band");
    EXPECT_EQ(p->name(), "⟿Band");
    EXPECT_EQ(p->extraInfoWebsiteURL(), "https://example.org/band");

    // A value with no JSON form leaves everything as it was.
    const std::string before = p->onlineDescription();
    // NaN has no JSON form, so the update is dropped and logged.
    p->updateEyeNotesSmallFontSize(NAN);
    EXPECT_EQ(p->onlineDescription(), before);
    EXPECT_TRUE(logged("dictionary was invalid"));
}

// A preset's delay arrives in its extra properties as a library file holds
// them: what is read stays within the fader's range and the three units, and
// reading changes nothing stored.
TEST_F(PresetTest, ADelayOutsideItsRangeReadsWithinIt) {
    // Each row is a stored JSON text plus the delays and unit read back from it. Delays are
    // clamped to 0..100: 101 reads 100 and -1 reads 0, and a missing delay reads 0. A unit outside
    // 0..3 reads 0, and values of the wrong JSON type read 0, except that true reads as unit 1.
    struct Case {
        const char* json;
        std::int64_t delay0, delay1, unit;
    } cases[] = {
        {R"({"presetKey_delayMet0":50,"presetKey_delayMet1":100,"preset_delayAmountType":2})", 50, 100, 2},
        {R"({"presetKey_delayMet0":101,"presetKey_delayMet1":-1,"preset_delayAmountType":3})", 100, 0, 0},
        {R"({"presetKey_delayMet0":1e300,"presetKey_delayMet1":-1e300,"preset_delayAmountType":-1})", 100, 0, 0},
        {R"({"presetKey_delayMet0":9223372036854775807,"preset_delayAmountType":1e19})", 100, 0, 0},
        {R"({"presetKey_delayMet0":"50","presetKey_delayMet1":[1],"preset_delayAmountType":true})", 0, 0, 1},
    };
    auto p = newPreset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        p->setOnlineDescription(c.json);
        EXPECT_EQ(p->delayForMet(0), c.delay0);
        EXPECT_EQ(p->delayForMet(1), c.delay1);
        EXPECT_EQ(p->delayAmountType(), c.unit);
        // Reading never rewrites the stored text, even when a value was clamped.
        EXPECT_EQ(p->onlineDescription(), c.json);
    }
}

// Text that isn't a JSON object is logged once and read as empty. It is then kept under
// presetKey_unreadableExtraProperties when a later write adds real keys, so it survives both the
// write and a reload.
TEST_F(PresetTest, UnreadableExtraPropertiesSurviveAWrite) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"not JSON", "{\"presetKey_cueText\": \"In"}, {"not a dictionary", "[1, 2, 3]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = newPreset();
        p->setOnlineDescription(c.text);
        EXPECT_TRUE(p->dictionaryOfExtraProperties().empty());
        // Exactly one parse-error line is logged for each bad text.
        EXPECT_EQ(linesStartingWith("!!!Error parsing JSON: ").size(), 1u);
        p->turnStrokeGuideOn(true);
        EXPECT_TRUE(p->strokeGuideIsOn());
        EXPECT_EQ(p->dictionaryOfExtraProperties().at(presetKey_unreadableExtraProperties), Value(c.text));
        p->updateCueTextTo(std::string("Intro"));
        p->forceReloadOfDictionaryOfExtraProperties();
        EXPECT_EQ(p->dictionaryOfExtraProperties().at(presetKey_unreadableExtraProperties), Value(c.text));
        EXPECT_EQ(p->cueText(), "Intro");
        // Clears the captured log lines so the next case counts only its own error.
        lines.clear();
    }
}

// Each row sets the preference and then the preset state. State 0 follows the preference, states 1
// and 3 read off with the preference on, and state 2 reads on with it off.
TEST_F(PresetTest, CountdownAlarmPolyrhythmAndGoal) {
    auto p = newPreset();
    auto& defaults = UserDefaults::standardUserDefaults();
    struct Case {
        std::int64_t state, setting;
        bool on;
    } cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}, {2, 0, true}, {3, 1, false}};
    for (const auto& c : cases) {
        defaults.setInteger(c.setting, kPrefKey_countDownAlarm);
        p->updateCountDownAlarmStateTo(c.state);
        EXPECT_EQ(p->countDownAlarmIsOn(), c.on) << c.state << "/" << c.setting;
    }

    EXPECT_FALSE(p->isPolyrhythm());
    EXPECT_FALSE(p->is3WayPolyrhythm());
    // Three-way: the settings' custom time signature (top differs from the base
    // rate, missing keys read as the generator's defaults) with a top above 1.
    const struct {
        Dictionary stored;
        bool threeWay;
    } polyrhythms[] = {
        {{{"baseRate", 3}, {"polyRate", 2}, {"timesigTop", 4}}, true},
        {{{"baseRate", 4}}, false},
        {{{"timesigTop", 5}}, true},
        {{{"baseRate", 3}, {"timesigTop", 1}}, false},
        {{{"baseRate", 3}, {"timesigTop", 3}, {"timesigBottom", 8}}, false},
    };
    // Row 4 fails because its top is 1. Row 5's top of 3 equals its base rate of 3, so it is not
    // three-way despite the bottom of 8.
    for (std::size_t i = 0; i < std::size(polyrhythms); ++i) {
        p->updatePolyrhythmSettingsToDict(polyrhythms[i].stored);
        EXPECT_TRUE(p->isPolyrhythm());
        EXPECT_EQ(p->is3WayPolyrhythm(), polyrhythms[i].threeWay) << "case " << i;
    }
    p->updatePolyrhythmSettingsToDict({{"baseRate", 3}, {"polyRate", 2}});
    EXPECT_EQ(p->polyrhythmSettings()->polyRate, 2);
    p->setOnlineDescription("{}");  // the cached settings outlive a reload of the dictionary
    p->forceReloadOfDictionaryOfExtraProperties();
    // Still three-way from the cached settings, even though the dictionary is now empty.
    EXPECT_TRUE(p->is3WayPolyrhythm());
    // An empty dictionary clears both the stored settings and the cache.
    p->updatePolyrhythmSettingsToDict({});
    EXPECT_FALSE(p->isPolyrhythm());
    EXPECT_FALSE(p->polyrhythmSettings().has_value());

    EXPECT_FALSE(p->hasGoal());
    p->setGoalJSONString(std::string(R"({"hoursForTarget":2})"));
    EXPECT_TRUE(p->hasGoal());
    // Setting a goal also stamps dateModified.
    EXPECT_TRUE(p->dateModified().has_value());
    EXPECT_EQ(p->optionalGoalJSONString(), R"({"hoursForTarget":2})");
    p->setGoalJSONString(std::nullopt);
    EXPECT_FALSE(p->hasGoal());
}

// Presets and playlists show their names after their own symbol, drawn by the
// views the application installs; without them the name stays safe rich text.
TEST_F(PresetTest, NamesWithIconsGoThroughTheViews) {
    auto p = newPreset();
    p->setName("Rock <&> Roll");
    auto playlist = Setlist::createSetlistInManagedObjectContext(*view);
    playlist->setName("Gig");
    // With no service installed, the name is escaped as rich text: <, & and > become entities.
    EXPECT_EQ(p->presetNameWithIcon(), "Rock &lt;&amp;&gt; Roll");

    // A playlist name with nothing to escape comes back unchanged.
    EXPECT_EQ(playlist->setlistNameWithIcon(), "Gig");

    StoreServices services;
    services.presetNameWithIcon = [](const std::string& name) { return "[doc]" + name; };
    // install replaces the functions used by later calls; each installed function receives the
    // raw, unescaped name.
    StoreServices::install(services);
    PlaylistServices playlistServices;
    playlistServices.setlistNameWithIcon = [](const std::string& name) { return "[folder]" + name; };
    PlaylistServices::install(playlistServices);
    EXPECT_EQ(p->presetNameWithIcon(), "[doc]Rock <&> Roll");
    EXPECT_EQ(playlist->setlistNameWithIcon(), "[folder]Gig");
    PlaylistServices::resetForTesting();
}

// Video parsing is supplied by the test: both helpers take whatever follows "v=". addVideoURL
// reports each outcome through the callback.
TEST_F(PresetTest, VideoLinksGoThroughTheLinkHelpers) {
    StoreServices services;
    services.extractVideoCodeFrom = [](const std::string& url) {
        const auto at = url.find("v=");
        return at == std::string::npos ? std::string() : url.substr(at + 2);
    };
    services.youtubeIDWithUrlString = [](const std::string& url) -> std::optional<std::string> {
        const auto at = url.find("v=");
        if (at == std::string::npos) return std::nullopt;
        return url.substr(at + 2);
    };
    StoreServices::install(services);
    auto p = newPreset();
    std::vector<std::pair<bool, std::string>> outcomes;
    // Collects the changed flag and the message for each call, in order.
    auto record = [&](bool changed, const std::string& message, Preset*) {
        outcomes.emplace_back(changed, message);
    };
    p->addVideoURL("not a link", record);
    p->addVideoURL("https://video.example/watch?v=abcdefghijk", record);
    p->addVideoURL("https://video.example/watch?v=abcdefghijk", record);
    p->addVideoURL("https://example.org/page", record);
    // A non-URL is refused with a message, and a video URL is stored and reports changed. The same
    // video again reports unchanged, and a plain page URL is stored as the website and reports
    // changed.
    EXPECT_EQ(outcomes, (std::vector<std::pair<bool, std::string>>{
                            {false, "Please enter a valid URL"}, {true, ""}, {false, ""}, {true, ""}}));
    EXPECT_EQ(p->extraInfoYouTubeCode(), "abcdefghijk");
    EXPECT_EQ(p->extraInfoWebsiteURL(), "https://example.org/page");
    EXPECT_EQ(p->youTubeVideoID(), "abcdefghijk");
}

// Every attribute gets a distinct value of its own type, and both lines get non-default rhythms.
// After a save and a relaunch, every attribute and both lines' dictionaries must read back equal.
TEST_F(PresetTest, APresetWithItsLinesReadsBackAfterTheStoreIsReopened) {
    auto p = newPreset();
    // Every attribute gets a value of its own; dates are chosen to need every bit.
    int n = 1;
    // n rises with each attribute, so no two attributes share a value.
    for (const AttributeDescription& a : p->entity().attributes()) {
        ++n;
        switch (a.type) {
            case AttributeType::Integer16:
                // Int16 values go negative, Int32 values go past 16 bits and Int64 values go past
                // 32, so a narrower stored type would show.
                p->setValueForKey(a.name, -1000 - n);
                break;
            case AttributeType::Integer32:
                p->setValueForKey(a.name, 65535 + n);
                break;
            case AttributeType::Integer64:
                p->setValueForKey(a.name, (std::int64_t{1} << 40) + n);
                break;
            case AttributeType::Float:
                p->setValueForKey(a.name, 1.0f / 3 + n);
                break;
            case AttributeType::Double:
                p->setValueForKey(a.name, 1.0 / 3 + n);
                break;
            case AttributeType::Boolean:
                p->setValueForKey(a.name, true);
                break;
            case AttributeType::String:
                p->setValueForKey(a.name, a.name + " ✓ " + std::to_string(n));
                break;
            case AttributeType::Date:
                // nextafter moves to the next double up, so the date uses the full precision of
                // the double.
                p->setValueForKey(a.name, Date(std::nextafter(712345678.9 + n, 1e10)));
                break;
            case AttributeType::Binary:
                // Bytes 0 and 255 cover both ends of a byte's range.
                p->setValueForKey(a.name, Data{0, 255, static_cast<std::uint8_t>(n)});
                break;
            case AttributeType::Transformable:
                p->setValueForKey(a.name, Array{n, "x", 2.5});
                break;
        }
    }
    // Set after the loop so these values overwrite whatever the loop gave the same attributes.
    p->setName("Groove ⟁");
    // A value just below the literal; it is compared exactly after the reload.
    p->setDateCreated(Date(std::nextafter(600000000.123456789, 0.0)));
    p->updateTempoMultiplierToType(1);
    p->met0()->fillBarEvenlyWithTimeSigTop(5, 8, 5, 2, Array{1, 2}, 2);
    p->met1()->setDefaultValuesForMetronomeWithTimeSigTop(7, 8, 0, Array{3, -1}, 1);
    p->met1()->changeVolForStickingLetter(4, 0.25);
    // The largest accent, 16383, needs 14 bits.
    p->met1()->setCustomAccents(ints({1, 128, 16383}));
    p->met1()->setSwingValueValue(0.1f);

    // The snapshot is taken before the save, so it holds what was set rather than what the store
    // returns.
    Dictionary presetRecord;
    for (const AttributeDescription& a : p->entity().attributes())
        presetRecord[a.name] = p->valueForKey(a.name);
    const Dictionary line1 = p->met0()->getNSDictionaryOfValues();
    const Dictionary line2 = p->met1()->getNSDictionaryOfValues();
    const ObjectID id = p->objectID();
    ASSERT_TRUE(view->save());
    // Drops the test's own pointer, so the checks below read the preset only through the new
    // context.
    p.reset();

    auto context = relaunch();
    // Looks the preset up in the relaunched context by the ID saved before the save.
    auto back = std::static_pointer_cast<Preset>(context->objectWithID(id));
    for (const auto& [key, value] : presetRecord) EXPECT_EQ(back->valueForKey(key), value) << key;
    ASSERT_EQ(back->metronomesCount(), 2u);
    EXPECT_EQ(back->met0()->getNSDictionaryOfValues(), line1);
    EXPECT_EQ(back->met1()->getNSDictionaryOfValues(), line2);
    EXPECT_EQ(back->dateCreated()->timeIntervalSinceReferenceDate, std::nextafter(600000000.123456789, 0.0));
    EXPECT_EQ(back->tempoMultiplierType(), 1);
    EXPECT_EQ(back->met1()->rateList(), ints({2, 2, 2, 1}));
    // Volume was set as 0.25 and is expected to read back as 25.
    EXPECT_EQ(back->met1()->volForStickingLetter(4), 25.0);
}

}  // namespace
}  // namespace tickora::testing
