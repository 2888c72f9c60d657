// A backup restored over a freshly installed demo library: the built-in presets
// the user changed come back changed, those left alone stay as they are, and a
// built-in preset the user changed here after the backup is not set back.
#include "ImportFixture.h"

namespace tickora::testing {
namespace {

using BuiltInPresetRestoreTest = ImportFixture;

// A demo record as the demo library holds it: a built-in date, no modification date.
Value withoutModificationDate(Value record) {
    Dictionary dict = *record.asDictionary();
    Dictionary values = *dict.at(kArchivePresetDict).asDictionary();
    values["dateModified"] = Value();
    dict[kArchivePresetDict] = Value(values);
    return Value(dict);
}

TEST_F(BuiltInPresetRestoreTest, EditsOfBuiltInPresetsComeBackOverAFreshDemoLibrary) {
    auto demo = importerFor(TKDataSourceOrDestination::demo);
    demo->presetsToImport = Array{withoutModificationDate(presetRecord("Rock", 1000, 100)),
                                  withoutModificationDate(presetRecord("Waltz", 1001, 90)),
                                  withoutModificationDate(presetRecord("Jig", 1002, 80))};
    run(demo);
    view->reset();
    // Installed and unchanged: the built-in date, not the moment of the install.
    const auto waltz = Preset::getPresetCreatedOnDate(since1970(1001), *view);
    EXPECT_EQ(waltz->dateModified(), since1970(1001));
    EXPECT_EQ(waltz->dateModifiedSectionTitle(), "Default") << "listed with the built-ins, not under 1970";

    // The backup was made on another machine, some time before this install:
    // "Rock" changed there, "Waltz" as installed there, "Jig" changed there and
    // changed here again after this install.
    const double backupEdit = Date::now().timeIntervalSince1970() - 86400;
    auto jig = Preset::getPresetCreatedOnDate(since1970(1002), *view);
    jig->setTempoValue(85);
    jig->setDateModified(Date::now());
    save();
    Array backup;
    for (auto [name, seconds, tempo, modified] : {std::tuple{"Rock", 1000.0, 132, backupEdit},
                                                  {"Waltz", 1001.0, 90, 1001.0},
                                                  {"Jig", 1002.0, 70, backupEdit}}) {
        Value record = presetRecord(name, seconds, tempo);
        Dictionary dict = *record.asDictionary();
        Dictionary values = *dict.at(kArchivePresetDict).asDictionary();
        values["dateModified"] = Value(since1970(modified));
        dict[kArchivePresetDict] = Value(values);
        backup.push_back(Value(dict));
    }
    // The fixture's record maker leaves its presets in the store: gone again, as on the other machine.
    view->reset();
    demo.reset();
    auto restore = importerFor(TKDataSourceOrDestination::backup);
    restore->presetsToImport = backup;
    run(restore);

    view->reset();
    EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(1000), *view)->tempoValue(), 132)
        << "the edit came back";
    EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(1001), *view)->tempoValue(), 90);
    EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(1002), *view)->tempoValue(), 85)
        << "the later edit here stays";
    ASSERT_TRUE(restore->presetImportStats());
    EXPECT_EQ(restore->presetImportStats()->overwritten, 1);
    EXPECT_EQ(restore->presetImportStats()->skipped, 2);
}

}  // namespace
}  // namespace tickora::testing
