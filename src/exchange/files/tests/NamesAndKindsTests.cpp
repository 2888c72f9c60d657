// The vocabulary of library files and the texts made from names: kinds and
// sources read back exactly, summaries, backup names read for the lists, and
// names made safe for links and sorting.
#include <gtest/gtest.h>

#include "exchange/files/BackupFileName.h"
#include "exchange/files/ImportStats.h"
#include "exchange/files/LibraryFileSource.h"
#include "exchange/files/LinkAndNameText.h"
#include "exchange/files/TKImportExportDataType.h"
#include "platform/Locale.h"

namespace tickora {
namespace {

// Raw-value lookup is exact: a lowercase spelling, a trailing blank, a kind name that is not
// stored and the empty string all give nothing. The loop casts every integer from 0 through
// unknownType, so it treats the kinds as numbered without gaps, and a kind placed after
// unknownType would not be checked.
TEST(ImportExportKinds, RawValuesMatchExactlyAndNameCounts) {
    // The stored name of the playlists kind is "ArchiveSetlist", not a spelling of the enum's own
    // name.
    EXPECT_EQ(importExportDataTypeFromRawValue("ArchiveSetlist"), TKImportExportDataType::playlists);
    for (const char* nearMiss : {"archivesetlist", "ArchivePlaylists", "ArchivePresets ", ""})
        EXPECT_FALSE(importExportDataTypeFromRawValue(nearMiss)) << nearMiss;
    for (int i = 0; i <= static_cast<int>(TKImportExportDataType::unknownType); ++i) {
        const auto type = static_cast<TKImportExportDataType>(i);
        EXPECT_EQ(importExportDataTypeFromRawValue(rawValue(type)), type);
    }
    // Source names are matched just as exactly: "Backup" with a capital does not read as the
    // backup source.
    EXPECT_EQ(dataSourceOrDestinationFromRawValue("backup"), TKDataSourceOrDestination::backup);
    EXPECT_FALSE(dataSourceOrDestinationFromRawValue("Backup"));

    // Each case pairs a kind and a count with the label shown beside that count.
    struct Case {
        TKImportExportDataType type;
        std::int64_t count;
        const char* name;
    };
    // Zero and negative counts take the singular, so 0 and -3 both give "Preset"; here only counts
    // above one are plural, as 2 and 5 show.
    for (const Case& c : {Case{TKImportExportDataType::presets, 0, "Preset"},
                          Case{TKImportExportDataType::presets, -3, "Preset"},
                          Case{TKImportExportDataType::practiceLog, 2, "Practice Events"},
                          Case{TKImportExportDataType::mixOfTypes, 1, "Item"},
                          Case{TKImportExportDataType::mixOfTypes, 5, "Items"},
                          Case{TKImportExportDataType::tempoAdvance, 2, "Tempo Advance Presets"}})
        EXPECT_EQ(displayNameForCount(c.type, c.count), c.name);
}

// The stats are written positionally as new, skipped, updated, total and kind, as the expected
// texts bear out: {1, 1, 1, 3} reads as one new, one updated and one skipped.
TEST(ImportExportKinds, SummaryLinesFollowTheCounts) {
    struct Case {
        ImportStats stats;
        const char* text;
    };
    // Every summary starts with a newline, a zero count leaves its line out, and a new-playlists
    // line is followed by an extra blank line.
    const Case cases[] = {
        {{3, 0, 1, 4, TKImportExportDataType::presets}, "\n3 New Presets Imported\n1 Preset Updated\n"},
        {{2, 0, 0, 2, TKImportExportDataType::playlists},
         "\n2 New Playlists Imported to Playlists Library\n\n"},
        {{0, 0, 0, 0, TKImportExportDataType::presets}, "\n"},
        {{0, 5, 0, 5, TKImportExportDataType::practiceLog}, "\n5 Practice Events Skipped\n"},
        {{1, 1, 1, 3, TKImportExportDataType::playlists},
         "\n1 New Playlist Imported to Playlists Library\n\n1 Playlist Updated\n1 Playlist Skipped\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.stats.summaryText(), c.text);
}

// Addresses are matched in their percent-encoded form, and the tags are tried in order: "{lib}"
// before "{shr}" makes a library file, and a "{backup}" tag wins even on a store address.
TEST(LibraryFileSources, TagsAreTestedInOrder) {
    struct Case {
        const char* address;
        TKDataSourceOrDestination source;
    };
    // The last case shows that literal braces are not read as a tag: an address is expected to
    // arrive already percent-encoded.
    const Case cases[] = {
        {"file:///x/%7Bbackup%7DTickora_Presets_2025.zef", TKDataSourceOrDestination::backup},
        {"https://h/%7Blib%7D%7Bshr%7DGroove.zef", TKDataSourceOrDestination::library},
        {"https://h/%7Bshr%7DGroove.zef", TKDataSourceOrDestination::shared},
        {"https://h/default_tickora_install/version_4/presetsDemo.zef", TKDataSourceOrDestination::demo},
        {"https://h/store/%7Bbackup%7Dx.zef", TKDataSourceOrDestination::backup},
        {"https://h/store/x.zef", TKDataSourceOrDestination::store},
        {"file:///x/{backup}raw-braces.zef", TKDataSourceOrDestination::notSet},
    };
    for (const auto& c : cases) EXPECT_EQ(importSourceForFileAddress(c.address), c.source) << c.address;
}

// TearDown puts back the default locale and time zone, so the settings one test makes never reach
// the next.
class BackupNames : public ::testing::Test {
  protected:
    void TearDown() override {
        Locale::setCurrentIdentifier({});
        Locale::setCurrentTimeZone({});
    }
};

// A mixed backup name is split on "-_" into a date stamp, a counts key and the device name, and
// the stamp is read in the current time zone.
TEST_F(BackupNames, AMixedBackupNameGivesItsDateContentsAndDevice) {
    Locale::setCurrentTimeZone("America/New_York");
    const std::string name =
        "{backup}Tickora-_2025_03_03_14_05_09-_PR-120_PL-8_PRA-950-_Studio Desk-9F3C-_.zef";
    EXPECT_EQ(BackupFileName::descriptionOfBackupFromFileNameWithFileName(name),
              "120 Presets, 8 Playlists, 950 Practice Events");
    EXPECT_EQ(BackupFileName::getBackupDeviceFromFileName(name), "Studio Desk-9F3C");
    const auto date = BackupFileName::dateFromFileName(name);
    ASSERT_TRUE(date);
    // Formatting in the same New York zone that was used for reading gives back the wall-clock
    // time written in the name.
    EXPECT_EQ(Locale::formatDate(*date, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "America/New_York"),
              "2025-03-03 14:05:09");

    struct Case {
        const char* name;
        const char* contents;
    };
    // A name without a counts key gives "Unknown contents". In a partial key, a count that is not
    // a number or is empty reads as 0, and none of these names yields a device.
    for (const Case& c : {Case{"notes.zef", "Unknown contents"},
                          Case{"{backup}Tickora_Presets_2025_03_03_14_05_09.zef", "Unknown contents"},
                          Case{"PR-x_PL-2_PRA-", "0 Presets, 2 Playlists, 0 Practice Events"}}) {
        EXPECT_EQ(BackupFileName::descriptionOfBackupFromFileNameWithFileName(c.name), c.contents) << c.name;
        EXPECT_FALSE(BackupFileName::getBackupDeviceFromFileName(c.name)) << c.name;
    }
    EXPECT_FALSE(BackupFileName::dateFromFileName("notes.zef"));
    // The stamp is pulled out of the older underscore form as well, even though that form gives no
    // contents description.
    EXPECT_EQ(BackupFileName::systemDateStringFromFileName("{backup}Tickora_Presets_2025_03_03_14_05_09.zef"),
              "2025_03_03_14_05_09");
}

// Stamps are always written with Gregorian digits, whatever calendar the locale uses (Thai
// Buddhist, Islamic, Japanese), so a stamp written under any of them reads back to the same
// moment.
TEST_F(BackupNames, StampsReadBackUnderAnyCalendarAndCleaningKeepsOneExtension) {
    const Date moment = Date::fromTimeIntervalSince1970(1'741'010'709);  // 2025-03-03 14:05:09 UTC
    Locale::setCurrentTimeZone("UTC");
    for (const char* locale : {"th_TH", "ar_SA", "ja_JP@calendar=japanese", "en_GB"}) {
        Locale::setCurrentIdentifier(locale);
        const std::string stamp = BackupFileName::stringForDate(moment);
        EXPECT_EQ(stamp, "2025_03_03_14_05_09") << locale;
        EXPECT_EQ(BackupFileName::dateFromFileName("{backup}Tickora_Presets_" + stamp), moment) << locale;
    }
    EXPECT_EQ(BackupFileName::fileNameKeyStringForPresetCount(120, 8, 950), "PR-120_PL-8_PRA-950");
    // Cleaning drops "." and "/" from the device part, so "Dr. Who/Desk" becomes "Dr WhoDesk", but
    // it keeps the final ".zef". The expected text shows that _div_() is "-_".
    const std::string cleaned = BackupFileName::cleanedFileName(
        "{backup}Tickora" + BackupFileName::_div_() + "stamp-_PR-1_PL-0_PRA-0-_Dr. Who/Desk-9F3C-_.zef");
    EXPECT_EQ(cleaned, "{backup}Tickora-_stamp-_PR-1_PL-0_PRA-0-_Dr WhoDesk-9F3C-_.zef");
    EXPECT_EQ(BackupFileName::getBackupDeviceFromFileName(cleaned), "Dr WhoDesk-9F3C");
}

// A space becomes %20, and any character outside the allowed ASCII set is dropped whole. That
// includes "é", and also "e" followed by a combining accent, which leaves only "x". A literal "%"
// is kept unescaped, so "50% off" gives "50%%20off".
TEST(LinkAndNameTexts, LinksKeepWhatALinkMayHold) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"My Song #2", "My%20Song%202"}, Case{"Café", "Caf"}, Case{"a<b>c", "abc"},
                          Case{"50% off", "50%%20off"}, Case{"e\u0301x", "x"}, Case{"q\"|{}^`\\\t\n!", "q!"},
                          Case{"A-z_0.9~:/?[]@!$&'()*+,;=", "A-z_0.9~:/?[]@!$&'()*+,;="}})
        EXPECT_EQ(urlSafeString(c.in), c.out) << c.in;
}

TEST(LinkAndNameTexts, LeadingBlanksAndSortLetters) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"  Intro ", "Intro "}, Case{"   ", "   "}, Case{"", ""},
                          Case{"\t\u00a0x", "x"}, Case{"\nx", "\nx"}, Case{"  \u0301x", " \u0301x"}})
        EXPECT_EQ(trimmingLeadingWhitespace(c.in), c.out) << c.in;
    // The sort letter is the first non-blank character, uppercased and decomposed: "é" gives "E"
    // plus a combining accent, and the "ﬁ" ligature gives "FI". Blank or empty text gives an empty
    // letter.
    for (const Case& c : {Case{"  apple", "A"}, Case{"élan", "E\u0301"}, Case{"", ""}, Case{"\uFB01le", "FI"},
                          Case{"\t ", ""}})
        EXPECT_EQ(sortLetter(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tickora
