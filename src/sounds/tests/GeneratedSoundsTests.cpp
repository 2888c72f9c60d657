// The generated sample files exist for every name the application loads and
// sound like their names: notes at their pitches, speech that is speech,
// crisp clicks, low kicks and high hats.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "SoundTestSupport.h"
#include "sounds/MelodicSounds.h"
#include "sounds/SampleCatalogue.h"
#include "sounds/SpecialBanks.h"

using namespace tickora::sounds;
using namespace tickora::sounds::testing;

// Every file name the catalogue lists goes into one set, so duplicates are decoded only once.
TEST(GeneratedSounds, EveryNamedFileIsThereIncludingTheLanguageVariants) {
    std::set<std::string> names;
    for (const auto& e : sampleCatalogue()) names.insert(e.fileName);
    // Covers each bank id from 0 through keysBank, asking for both the short-note and long-note
    // file tables, so the files of both lengths must exist.
    for (int b = 0; b <= static_cast<int>(SampleBankId::keysBank); ++b)
        for (bool shortNotes : {false, true})
            for (const auto& f : specialBankFiles(static_cast<SampleBankId>(b), shortNotes)) {
                names.insert(f.fileName);
                // Each spoken file must also exist in both language variants, "-f" and "_SE";
                // Konnakol_Silence is the one spoken file with no variants.
                if (f.spoken && f.fileName != "Konnakol_Silence")
                    for (const char* suffix : {"-f", "_SE"}) names.insert(f.fileName + suffix);
            }
    // The floor fails the test if the catalogue or bank tables come back nearly empty, which would
    // otherwise let the decode loop below pass with almost nothing to check.
    EXPECT_GT(names.size(), 900u);
    for (const auto& name : names) {
        auto frames = decode(name);
        EXPECT_FALSE(frames.empty()) << name;
    }
}

// Entry n is MIDI note 23 + n; for example keys_25 is note 48, 440 × 2^(-21/12) ≈ 130.8 Hz, and
// keys_26 should sit one semitone higher.
TEST(GeneratedSounds, KeyboardAndBassNotesRiseASemitonePerEntry) {
    struct Case {
        const char* core;
        int first, last;
    };
    for (const Case& c : {Case{"keys_", 25, 40}, Case{"bass_", 13, 25}, Case{"keys_long_", 45, 50}}) {
        double previous = 0;
        for (int n = c.first; n <= c.last; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%02d", c.core, n);
            auto x = decode(name);
            // MIDI note 24 + index: the expected frequency of this entry.
            double expected = 440.0 * std::pow(2.0, (24 + (n - 1) - 69) / 12.0);
            // The pitch search starts 2,205 frames (50 ms) into the note and is limited to a band
            // from 1/1.5 to 1.5 times the expected pitch, so an octave error lands outside it and
            // fails.
            double f0 = fundamental(x, 2205, 4096, expected / 1.5, expected * 1.5);
            EXPECT_NEAR(f0 / expected, 1.0, 0.03) << name << " " << f0 << " Hz";
            if (previous > 0) {
                // Neighbouring entries must differ by 2^(1/12) ≈ 1.0595, which catches a skipped
                // or repeated note even when each pitch alone is within 3%.
                EXPECT_NEAR(f0 / previous, std::pow(2.0, 1.0 / 12.0), 0.02) << name;
            }
            previous = f0;
        }
    }
    // At 44,100 frames a second, the short note must be under one second and the long note over
    // two.
    auto shortNote = decode("keys_40"), longNote = decode("keys_long_40");
    EXPECT_LT(shortNote.size(), 44100u);
    EXPECT_GT(longNote.size(), 2 * 44100u);
}

TEST(GeneratedSounds, SpokenCountsAreSpeech) {
    for (const char* name :
         {"voice_7", "voice_7-f", "voice_7_SE", "voice_12", "513_voice_snare", "Konnakol_Dhin"}) {
        auto x = decode(name);
        double seconds = double(x.size()) / 44100.0;
        EXPECT_GT(seconds, 0.12) << name;
        EXPECT_LT(seconds, 1.5) << name;
        EXPECT_GT(rms(x), 0.05) << name;
        // Voiced: somewhere in the word, a pitch in the range of a speaking voice.
        bool voiced = false;
        // Scans windows of 2,048 frames in steps of 1,024 and skips windows with an RMS below
        // 0.05, so silence before or after the word cannot count as voiced; the scan stops at the
        // first voiced window.
        for (std::size_t at = 0; at + 2048 + 700 < x.size() && !voiced; at += 1024) {
            if (rms(x, at, at + 2048) < 0.05) continue;
            double f0 = fundamental(x, at, 2048, 70.0, 400.0);
            voiced = f0 > 70.0 && f0 < 400.0;
        }
        EXPECT_TRUE(voiced) << name;
        // Speech starts at once: the generator trims the silence before the word.
        EXPECT_GT(rms(x, 0, 2205), 0.005) << name;
    }
    // The silence sample must be exactly zero throughout, not just quiet.
    EXPECT_EQ(rms(decode("Konnakol_Silence")), 0.0);
}

TEST(GeneratedSounds, ClicksAreCrispAndDrumsSitInTheirRegisters) {
    for (const char* name : {"205_met", "206_metUp", "click_equiv0", "click_equiv3", "32_elec_click",
                             "76_dw_click", "197_click", "39_perc_clave_low"}) {
        auto x = decode(name);
        std::size_t peak = 0;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (std::fabs(x[i]) > std::fabs(x[peak])) peak = i;
        // 441 frames is 10 ms at 44.1 kHz.
        EXPECT_LT(peak, 441u) << name << ": the click peaks within 10 ms";
        // The RMS after the first 100 ms must be under a fifth of the RMS within it; the 1e-6 term
        // lets a click that is already silent pass.
        EXPECT_LT(rms(x, 4410), 0.2 * rms(x, 0, 4410) + 1e-6) << name << ": and dies away";
    }
    for (const char* kick : {"07_acoustic_kik", "470_808Kick", "473_909Kick", "11_elec_kik", "89_kick2"})
        EXPECT_GT(lowShare(decode(kick), 200.0), 0.4) << kick;
    for (const char* hat : {"01_acoustic_closed hat", "472_808Hat", "475_909Hat", "12_elec_hat"})
        EXPECT_LT(lowShare(decode(hat), 2000.0), 0.2) << hat;
}
