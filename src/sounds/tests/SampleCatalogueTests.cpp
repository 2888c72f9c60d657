/*
 * Pins the fixed sample catalogue and the special banks' file tables. The catalogue tests check
 * the 514 entries by index: file, display name, category and sort order at chosen positions. They
 * also check that every entry has a real category, that exactly three entries are hidden by a
 * negative sort order, and that 31 entries are marked spoken. The bank test checks each table's
 * length and a few entries, including how the second argument of specialBankFiles picks the keys
 * bank's files.
 */
#include <gtest/gtest.h>

#include <set>

#include "sounds/SampleCatalogue.h"
#include "sounds/SpecialBanks.h"

using namespace tickora::sounds;

// Checks chosen indices rather than every entry. The cases cover both ends (0 and 513), the first
// and last of the bass run (236–259) and the keys run (261–284), and two indices that share one
// file.
TEST(SampleCatalogue, HasItsFixedOrder) {
    const auto& c = sampleCatalogue();
    // ASSERT rather than EXPECT, because the loop below indexes c directly and would read past the
    // end of a shorter catalogue.
    ASSERT_EQ(c.size(), 514u);
    struct Case {
        std::size_t index;
        const char* file;
        const char* name;
        SC_ category;
        std::int64_t sortOrder;
    };
    // Indices 73 and 86 have the same file under two display names, so an index, not a file,
    // identifies a sound. Index 386, with sortOrder -1, is one of the hidden entries counted in
    // the next test.
    for (const Case& k :
         {Case{0, "voice_12", "Voice 1-12", SC_VoiceAuto, 0},
          Case{1, "01_acoustic_closed hat", "HiHat", SC_HiHats, 1},
          Case{73, "73_flam-mono", "R Flam (lR)", SC_Snares, 0},
          Case{86, "73_flam-mono", "L Flam (rL)", SC_Snares, 0}, Case{236, "bass_13", "Bass C 1", SC_Bass, 1},
          Case{259, "bass_36", "Bass B 2", SC_Bass, 1},
          Case{260, "260_glass1", "Glass 1", SC_AcoPercussion, 3},
          Case{261, "keys_37", "Keys C 3", SC_Keys, 1}, Case{284, "keys_60", "Keys B 4", SC_Keys, 1},
          Case{335, "voice_7", "Voice 7", SC_VoiceNumbers, 0},
          Case{386, "386_DLS_FLAM", "SN R FLAM(lR)", SC_Drumline, -1},
          Case{444, "click_equiv16", "Trad ", SC_Clicks, 4},
          Case{513, "513_voice_snare", "Snare", SC_VoiceStrokes, 4}}) {
        // Streaming k.index names the failing case, since every row goes through these same four
        // checks.
        EXPECT_EQ(c[k.index].fileName, k.file) << k.index;
        EXPECT_EQ(c[k.index].displayName, k.name) << k.index;
        EXPECT_EQ(c[k.index].category, k.category) << k.index;
        EXPECT_EQ(c[k.index].sortOrder, k.sortOrder) << k.index;
    }
}

// Scans the whole catalogue once and collects the hidden and spoken indices into sets, so a failed
// comparison prints the exact members that differ.
TEST(SampleCatalogue, EveryEntryHasACategoryAndOnlyThreeAreHidden) {
    std::set<std::size_t> hidden, spoken;
    const auto& c = sampleCatalogue();
    for (std::size_t i = 0; i < c.size(); ++i) {
        // No entry may carry SC_NotSet, SC_Favorites or SC_Konnakol as its stored category.
        EXPECT_NE(c[i].category, SC_NotSet) << i;
        EXPECT_NE(c[i].category, SC_Favorites) << i;
        EXPECT_NE(c[i].category, SC_Konnakol) << i;
        // Any negative sortOrder counts as hidden, not only -1.
        if (c[i].sortOrder < 0) hidden.insert(i);
        if (c[i].spoken) spoken.insert(i);
    }
    EXPECT_EQ(hidden, (std::set<std::size_t>{386, 399, 400}));
    // Thirty-one spoken entries, written as the sum 1 + 10 + 12 + 8. Index 69 is spoken and 70 is
    // not, so one spoken run ends between them.
    EXPECT_EQ(spoken.size(), 1u + 10u + 12u + 8u);
    EXPECT_TRUE(spoken.count(0) && spoken.count(69) && spoken.count(329) && spoken.count(500));
    EXPECT_FALSE(spoken.count(70));
}

TEST(SpecialBanks, HoldTheSizesTheEngineExpects) {
    struct Case {
        SampleBankId bank;
        std::size_t size;
    };
    // Each bank's default table, chosen by passing false, must have the listed length.
    for (const Case& k :
         {Case{SampleBankId::advanceSoundBank, 2}, Case{SampleBankId::countNumberBank, 20},
          Case{SampleBankId::partialVoiceBank, 3}, Case{SampleBankId::andAVoiceBank, 2},
          Case{SampleBankId::tripletVoiceBank, 2}, Case{SampleBankId::cueVoiceBank, 2},
          Case{SampleBankId::bassBank, 72}, Case{SampleBankId::keysBank, 72},
          Case{SampleBankId::konnakolBank, 70}, Case{SampleBankId::konnakolDrumBank1, 70},
          Case{SampleBankId::konnakolDrumBank2, 70}, Case{SampleBankId::staticVoiceCountBank, 26}})
        EXPECT_EQ(specialBankFiles(k.bank, false).size(), k.size) << static_cast<int>(k.bank);
    // For the keys bank, false gives keys_long_ files and true gives the plain keys_ files.
    EXPECT_EQ(specialBankFiles(SampleBankId::keysBank, false)[0].fileName, "keys_long_01");
    EXPECT_EQ(specialBankFiles(SampleBankId::keysBank, true)[0].fileName, "keys_01");
    EXPECT_EQ(specialBankFiles(SampleBankId::konnakolDrumBank1, false)[1].fileName, "Konnakol_Tha_longB");
    // Entry 6 of the count bank has the same display name as catalogue index 335 and is spoken.
    // The cue bank's first entry is not spoken.
    EXPECT_EQ(specialBankFiles(SampleBankId::countNumberBank, false)[6].displayName, "Voice 7");
    EXPECT_TRUE(specialBankFiles(SampleBankId::countNumberBank, false)[6].spoken);
    EXPECT_FALSE(specialBankFiles(SampleBankId::cueVoiceBank, false)[0].spoken);
}
