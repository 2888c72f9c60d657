/*
 * Checks the melodic sound tables by their sizes and by chosen entries, then checks the
 * voice-count language lookup. The lookup test expects the suffixed name only for the "-f"
 * setting, whose file was created. It expects the plain name when the setting is missing, empty, a
 * number, "_SE" (which has no file) or a path-like string.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Paths.h"
#include "sounds/MelodicSounds.h"
#include "sounds/SoundFiles.h"
#include "sounds/SoundsDefaults.h"

using namespace tickora;
using namespace tickora::sounds;

TEST(MelodicSounds, TablesHaveTheirSizesAndNames) {
    const auto& m = MelodicSounds::shared();
    ASSERT_EQ(m.arrayOfKeysFilesAndNames.size(), 72u);
    ASSERT_EQ(m.arrayOfBassFilesAndNames.size(), 72u);
    ASSERT_EQ(m.arrayOfStaticVoiceCountFilesAndNames.size(), 26u);
    ASSERT_EQ(m.arrayOfKonnakolFilesAndNames.size(), 70u);
    EXPECT_EQ(m.arrayOfKeysFilesAndNames[0], (SoundEntry{"keys_01", "{1}Keys C 0", "keys_long_01"}));
    EXPECT_EQ(m.arrayOfKeysFilesAndNames[1][1], "{2}Keys C#0");
    EXPECT_EQ(m.arrayOfKeysFilesAndNames[71], (SoundEntry{"keys_72", "{72}Keys B 5", "keys_long_72"}));
    EXPECT_EQ(m.arrayOfBassFilesAndNames[12], (SoundEntry{"bass_13", "{13}Bass C 1", "bass_long_13"}));
    EXPECT_EQ(m.arrayOfStaticVoiceCountFilesAndNames[15], (SoundEntry{"Konnakol_Silence", "_", "_ "}));
    EXPECT_EQ(m.arrayOfStaticVoiceCountFilesAndNames[25], (SoundEntry{"voice_20", "20", "20"}));
    EXPECT_EQ(m.arrayOfKonnakolFilesAndNames[48], (SoundEntry{"Konnakol_Thom", "Tom", "Ţ¶"}));
    // Only entries 52 and 54 have more than three fields; every other Konnakol entry has exactly
    // three.
    for (std::size_t i = 0; i < 70; ++i) {
        bool polyphonic = m.arrayOfKonnakolFilesAndNames[i].size() > 3;
        EXPECT_EQ(polyphonic, i == 52 || i == 54) << i;
    }
    EXPECT_EQ(m.arrayOfKonnakolFilesAndNames[52][0], "Konnakol_Silence");
    EXPECT_EQ(m.arrayOfKonnakolFilesAndNames[54][3], "Polyphonic");
}

TEST(MelodicSounds, LanguageVariantOnlyWhenItsFileExists) {
    TemporaryDirectory dir;
    // Only voice_7 and voice_7-f are in the folder, so "_SE" has no file to match.
    std::ofstream(dir.path() / "voice_7.wav") << "x";
    std::ofstream(dir.path() / "voice_7-f.wav") << "x";
    setSoundsFolderForTesting(dir.path());
    auto defaults = std::make_shared<InMemorySoundsDefaults>();
    setSoundsDefaults(defaults);
    struct Case {
        Value language;
        const char* expected;
    };
    for (const Case& c : {Case{Value(), "voice_7"}, Case{Value(""), "voice_7"},
                          Case{Value("-f"), "voice_7-f"}, Case{Value("_SE"), "voice_7"},
                          Case{Value(7), "voice_7"}, Case{Value("/../voice_7-f"), "voice_7"}}) {
        // One defaults object is reused, and each case overwrites the language key before the
        // lookup.
        defaults->setObject(c.language, kVoiceCountLanguageKey);
        EXPECT_EQ(MelodicSounds::fileNameWithPreferredLanguageAppliedTo("voice_7"), c.expected);
    }
    // Resets both globals so that later tests do not read this temporary folder or these defaults.
    setSoundsDefaults(nullptr);
    setSoundsFolderForTesting({});
}
