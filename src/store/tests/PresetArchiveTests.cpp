/*
 * Checks that presets survive a round trip through the keyed archive: a record exported here is
 * imported into a fresh store or over the stored preset, and the test looks at which values travel
 * and which stay with the local store. The import action decides between creating, overwriting and
 * skipping, and a malformed record must be refused with no objects made or changed. Swing read
 * from a record is brought back to a fraction, and the archive leaves out presets that lost a
 * line. The test class builds one densely filled preset and can move the test to a second store;
 * onlyRecordIn pulls the single record out of an archive.
 */
#include "EntitiesFixture.h"
#include "LineAndPresetFixture.h"
#include "platform/data/KeyedUnarchiver.h"
#include "store/ImportStatus.h"
#include "store/LibraryArchiveKeys.h"
#include "store/SystemTags.h"
#include "store/Tag.h"

namespace tickora::testing {
namespace {

// Each test works in the fixture's view context; richPreset returns a saved preset that every
// import test exports and then reads back.
class PresetArchiveTest : public EntitiesFixture {
  protected:
    void switchToAnotherStore() {
        // The held context is emptied before the move and fetched again after it, so every later
        // fetch and save in the test reaches the new store rather than the old one.
        view.reset();
        moveToAnotherStore();
        view = CoreDataManager::sharedManager().viewContext();
    }

    // Two lines with rhythm, stickings, accents and sounds; extra properties,
    // labels, practice events and dates that are not whole seconds.
    Preset::Ptr richPreset() {
        auto p = preset("Paradiddle");
        // The fractional parts let the round-trip test compare the dates as exact doubles, which
        // shows that no rounding to whole seconds happens on the way.
        p->setDateCreated(Date(754321.123456789));
        p->setDateModified(Date(754399.987654321));
        p->setTempoValue(132);
        p->setNotes("Slowly at first");
        p->setOnlineID("online-7");
        p->setStatsTotalTime(Value(3600));
        p->updateExtraInfoWebsiteURLto(std::string("https://example.org/rudiments"));
        p->updateTempoMultiplierToType(1);
        auto line1 = p->met0();
        line1->setDefaultValuesForMetronomeWithTimeSigTop(7, 8);
        line1->setCustomRudimentA(ints({2, 1, 2, 2, 1, 2, 1, 1}));
        line1->setCustomAccents(ints({1, 0, 0, 0, 4097, 0, 0, 0}));
        // The middle entry is an uneven group written as a list whose third item is its list of
        // onsets, the same form the bad-record test uses at its limits.
        line1->setRateList(
            Value(Array{Value(2), Value(Array{Value(4), Value(0), ints({0, 1, 3})}), Value(3)}));
        line1->setRateListNoteRates(ints({4, 4, 6}));
        line1->changeVolForStickingLetter(2, 0.35);
        line1->setSwingValueValue(0.125f);
        auto line2 = p->met1();
        line2->setDefaultValuesForMetronomeWithTimeSigTop(3, 4);
        line2->setCustomRudimentB(ints({7000, 7012, 7013}));
        // One user label and one system label; the export writes them under separate keys, and the
        // round-trip test checks each key on its own.
        p->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string("Rudiments"), *view));
        p->addPresetHasTagsObject(
            Tag::getOrCreateSystemTagWithName(std::string(kTag_CountInSystemTag), *view));
        // Exactly one practice event, which the overwrite test later expects still to be there.
        log(p, at("2024-03-01 10:00:00"), 600);
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT; a
        // failed save is reported, but the preset is still handed back.
        EXPECT_TRUE(view->save());
        return p;
    }

    // Passing true takes in system tags as well. The names are sorted so that comparisons do not
    // depend on relationship order, which means the expected vectors must also be given in sorted
    // order.
    static std::vector<std::string> labelNames(const Preset& p) {
        std::vector<std::string> names;
        for (const auto& tag : p.getTagsIncludingSystemTags(true)) names.push_back(tag->tagName());
        std::sort(names.begin(), names.end());
        return names;
    }

    // An empty result from the count is read as zero, so a count that fails shows up as a mismatch
    // in the test rather than a crash.
    std::size_t count(const char* entity) {
        FetchRequest request(entity);
        auto found = view->countForFetchRequest(request);
        return found ? *found : 0;
    }
};

// Unarchives the data, checks that it is a presets archive holding one record, and returns that
// record's dictionary. If the data does not unarchive or the entry is not a dictionary, it returns
// an empty dictionary after recording the failure.
Dictionary onlyRecordIn(const Data& archive) {
    auto root = KeyedUnarchiver::unarchivedObjectFromData(archive);
    EXPECT_TRUE(root.ok());
    if (!root.ok()) return {};
    EXPECT_EQ((*root)[kArchiveTypeKey], Value(kArchivePresets));
    const Value& records = (*root)[kArchivePresets];
    EXPECT_EQ(records.size(), 1u);
    return records.at(0).asDictionary() ? *records.at(0).asDictionary() : Dictionary{};
}

TEST_F(PresetArchiveTest, ARecordMakesTheSamePresetInAnotherStore) {
    auto original = richPreset();
    // Group name "Drums" and action 0; the group name is written at the archive's root, not inside
    // each record.
    const auto archive = Preset::zipPresets({original}, std::string("Drums"), 0);
    ASSERT_TRUE(archive.has_value());
    auto root = KeyedUnarchiver::unarchivedObjectFromData(*archive);
    ASSERT_TRUE(root.ok());
    EXPECT_EQ((*root)[kArchiveGroupTag], Value("Drums"));
    const Dictionary record = onlyRecordIn(*archive);
    EXPECT_EQ(record.at(kArchivePresetSystemTags), Value(Array{Value(kTag_CountInSystemTag)}));
    EXPECT_EQ(record.at(kArchivePresetUserTags), Value(Array{Value("Rudiments")}));

    // Kept aside, since the original's store goes away.
    const Dictionary originalValues = original->getNSDictionaryOfValues();
    // Everything read from the original must be copied out before this call, because after it the
    // original's objects belong to a store that is gone.
    switchToAnotherStore();
    Error status;
    // The new store holds no matching preset, so even the "when newer" action creates one here.
    auto imported = Preset::importPresetFromZippedData(record, *view, Preset::kImportWhenNewer, {}, status);
    ASSERT_NE(imported, nullptr);
    // A success still fills in the Error: the status text, code 0 and the program's own domain are
    // how a caller tells what happened.
    EXPECT_EQ(status.localizedDescription, kImportCreated);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(status.domain, kTickoraErrorDomain);
    ASSERT_TRUE(view->save());

    // Bit for bit, the dates included; the online and statistics values stay behind.
    EXPECT_EQ(imported->dateCreated()->timeIntervalSinceReferenceDate, 754321.123456789);
    EXPECT_EQ(imported->dateModified()->timeIntervalSinceReferenceDate, 754399.987654321);
    // Every attribute except the four online and statistics keys must equal the original, compared
    // by key so that a failure names the attribute that differs.
    for (const auto& [key, value] : originalValues) {
        if (key == "onlineID" || key == "statsTotalTime" || key == "onlineIsOwner" || key == "onlineImported")
            continue;
        EXPECT_EQ(imported->valueForKey(key), value) << key;
    }
    EXPECT_TRUE(imported->onlineID().empty());
    EXPECT_EQ(imported->extraInfoWebsiteURL(), "https://example.org/rudiments");
    EXPECT_EQ(imported->tempoMultiplierType(), 1);
    // Each line's values must equal the record's line dictionary exactly, so line attributes are
    // taken over without any conversion.
    EXPECT_EQ(imported->met0()->getNSDictionaryOfValues(), *record.at(kArchiveMet0Dict).asDictionary());
    EXPECT_EQ(imported->met1()->getNSDictionaryOfValues(), *record.at(kArchiveMet1Dict).asDictionary());
    EXPECT_EQ(labelNames(*imported), (std::vector<std::string>{"Rudiments", kTag_CountInSystemTag}));
    EXPECT_TRUE(imported->isACountIn());
}

TEST_F(PresetArchiveTest, AnOverwriteKeepsWhatBelongsToThisStore) {
    auto stored = richPreset();
    // Exported before the local edits below, so the record holds the original values.
    auto record = *stored->getArchiveDictForExport();
    const Dictionary valuesBefore = stored->getNSDictionaryOfValues();
    const Dictionary line1Before = stored->met0()->getNSDictionaryOfValues();

    // The user changes the preset here; a label of the record is new to it.
    stored->setName("Renamed here");
    stored->setTempoValue(80);
    stored->met0()->setCustomRudimentA(ints({1}));
    stored->setSongKey("F");
    stored->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string("Warm-ups"), *view));
    // From here the record itself is edited: a null song key, a foreign online ID and two extra
    // user labels.
    auto& values = *record[kArchivePresetDict].asDictionary();
    values["songKey"] = Value();  // no value: the stored key stays
    // The record's online ID is ignored on overwrite; the local "online-7" must survive.
    values["onlineID"] = Value("someone else's");
    (*record[kArchivePresetUserTags].asArray()).emplace_back("Imported \uF01A");
    (*record[kArchivePresetUserTags].asArray()).emplace_back("Gig");

    Error status;
    // Always-replace finds the stored preset and returns that same object instead of making a new
    // one.
    auto again = Preset::importPresetFromZippedData(record, *view, Preset::kImportAlwaysReplace, {}, status);
    EXPECT_EQ(again, stored);
    EXPECT_EQ(status.localizedDescription, kImportOverwritten);
    EXPECT_EQ(stored->name(), "Paradiddle");  // the record's name comes back
    EXPECT_EQ(stored->tempoValue(), 132);
    EXPECT_EQ(stored->met0()->customRudimentA(), ints({2, 1, 2, 2, 1, 2, 1, 1}));
    EXPECT_EQ(stored->songKey(), "F");
    EXPECT_EQ(stored->onlineID(), "online-7");
    // Statistics and practice events belong to this store and are left as they were.
    EXPECT_EQ(stored->statsTotalTime(), valuesBefore.at("statsTotalTime"));
    EXPECT_EQ(stored->practiceEventsCount(), 1u);
    EXPECT_EQ(labelNames(*stored),
              (std::vector<std::string>{"Gig", "Rudiments", "Warm-ups", kTag_CountInSystemTag}));
    EXPECT_EQ(Tag::getUserTagWithName(std::string("Imported \uF01A"), *view), nullptr);
    // Only the song key is put back by hand, because the record's null kept "F". After that, the
    // whole attribute dictionary must match the state before the edits, so the overwrite restored
    // every other value.
    stored->setValueForKey("songKey", valuesBefore.at("songKey"));
    EXPECT_EQ(stored->getNSDictionaryOfValues(), valuesBefore);
    EXPECT_EQ(stored->met0()->getNSDictionaryOfValues(), line1Before);
}

TEST_F(PresetArchiveTest, ImportActionsDecideBetweenOverwritingAndSkipping) {
    auto stored = richPreset();
    const Dictionary record = *stored->getArchiveDictForExport();
    // The newer record is dated 754400.0, just after the stored 754399.98…, and carries tempo 99,
    // so any overwrite from it is visible in the tempo.
    Dictionary newer = record;
    (*newer[kArchivePresetDict].asDictionary())["dateModified"] = Value(Date(754400.0));
    (*newer[kArchivePresetDict].asDictionary())["tempo"] = Value(99);

    struct Case {
        const char* what;
        // A reference is enough here, since record and newer outlive the cases array.
        const Dictionary& record;
        std::uint64_t action;
        const char* status;
        std::int16_t tempoAfter;
    } cases[] = {
        {"same copy, when newer", record, Preset::kImportWhenNewer, kImportSkipped, 132},
        {"always skip", newer, Preset::kImportAlwaysSkip, kImportSkipped, 132},
        {"unknown action", newer, 7, "", 132},
        {"newer copy, when newer", newer, Preset::kImportWhenNewer, kImportOverwritten, 99},
        {"always replace", record, Preset::kImportAlwaysReplace, kImportOverwritten, 132},
    };
    // The cases run in order on one stored preset, so the result of each depends on the ones
    // before it. For example, always-replace with the original record expects 132 only because the
    // case before it had set 99.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Error status;
        // Every action, even the unknown one, returns the stored preset. Only the status text
        // (empty for action 7) and the tempo show what was done.
        EXPECT_EQ(Preset::importPresetFromZippedData(c.record, *view, c.action, {}, status), stored);
        EXPECT_EQ(status.localizedDescription, c.status);
        EXPECT_EQ(stored->tempoValue(), c.tempoAfter);
    }

    // The daily log gathers every device's practice: the file's copy always wins.
    auto dailyLog = Preset::getOrCreateDailyLogPresetInManagedObjectContext(*view);
    // Dating the daily log now makes the file's copy, dated 1.0, clearly the older one.
    dailyLog->setDateModified(Date::now());
    Dictionary older = *dailyLog->getArchiveDictForExport();
    (*older[kArchivePresetDict].asDictionary())["dateModified"] = Value(Date(1.0));
    (*older[kArchivePresetDict].asDictionary())["notes"] = Value("from the file");
    Error status;
    // Even with the "when newer" action the older copy overwrites the daily log.
    Preset::importPresetFromZippedData(older, *view, Preset::kImportWhenNewer, {}, status);
    EXPECT_EQ(status.localizedDescription, kImportOverwritten);
    EXPECT_EQ(dailyLog->notes(), "from the file");
}

TEST_F(PresetArchiveTest, ABadRecordIsRefusedWholeAndCreatesNothing) {
    auto source = richPreset();
    const Dictionary good = *source->getArchiveDictForExport();
    // Imported as new, so that anything half-made would show.
    Dictionary base = good;
    (*base[kArchivePresetDict].asDictionary())["dateCreated"] = Value(Date(1.0e6));
    // Saving here leaves the context with no changes, so hasChanges after a refused import is a
    // real test.
    ASSERT_TRUE(view->save());

    using Edit = std::function<void(Dictionary&)>;
    auto presetValue = [](const char* key, Value v) {
        return Edit([=](Dictionary& r) { (*r[kArchivePresetDict].asDictionary())[key] = v; });
    };
    auto lineValue = [](const char* key, Value v) {
        return Edit([=](Dictionary& r) { (*r[kArchiveMet1Dict].asDictionary())[key] = v; });
    };
    Array huge(70000, Value(1));
    // Each group within its own bounds, the line of 524,288 notes far past any rhythm.
    const Array widestLine(1024, Value(512));
    const Array widestUnevenLine(1024, Value(Array{Value(512), Value(0), ints({0, 1})}));
    struct Case {
        const char* what;
        Edit edit;
    } cases[] = {
        {"a text for a number", presetValue("tempo", Value("fast"))},
        {"a number past its width", presetValue("tempo", Value(70000))},
        {"a tempo past 2,000", presetValue("tempo", Value(2001))},
        {"a tempo of zero", presetValue("tempo", Value(0))},
        {"a time signature of 100 beats", lineValue("timeSignatureTop", Value(100))},
        {"a time signature over 3", lineValue("timeSignatureBottom", Value(3))},
        {"a time signature over 128", lineValue("timeSignatureBottom", Value(128))},
        {"a mute probability past 100 %", lineValue("muteProbability", Value(101))},
        {"a tempo decimal of three digits", presetValue("tempoDecimal", Value(100))},
        {"a tempo decimal below -9", presetValue("tempoDecimal", Value(-10))},
        {"swing past 100 %", lineValue("swingValue", Value(100.5))},
        {"negative swing", lineValue("swingValue", Value(-0.1))},
        {"a swing kind past eighths", lineValue("swingType", Value(3))},
        {"a negative swing kind", lineValue("swingType", Value(-1))},
        {"a list for a date", presetValue("dateModified", Value(Array{}))},
        {"no creation date", presetValue("dateCreated", Value())},
        {"a name that is not UTF-8", presetValue("name", Value("Groove \xC3\x28"))},
        {"an endless float", lineValue("swingValue", Value(std::numeric_limits<double>::infinity()))},
        {"a negative length", lineValue("rateListNoteRates", ints({4, -4}))},
        {"a negative bar count", lineValue("numberOfBars", Value(-1.0))},
        {"a group of 10^9 notes", lineValue("rateList", ints({1000000000}))},
        {"a line of 1,024 groups of 512 notes", lineValue("rateList", Value(widestLine))},
        {"a line of 1,024 uneven groups of 512 notes", lineValue("rateList", Value(widestUnevenLine))},
        {"an uneven group without onsets",
         lineValue("rateList", Value(Array{Value(Array{Value(4), Value(0), Value(3)})}))},
        {"a sticking line of 70,000 notes", lineValue("customRudimentA", Value(huge))},
        {"a sticking line of texts", lineValue("customRudimentB", Value(Array{Value("R")}))},
        {"a sound slot that is a number", lineValue("sounds", Value(Array{Value(5)}))},
        {"a line that is a list", Edit([](Dictionary& r) { r[kArchiveMet0Dict] = Value(Array{}); })},
        {"a missing line", Edit([](Dictionary& r) { r.erase(kArchiveMet1Dict); })},
        {"a label that is a number", Edit([](Dictionary& r) { r[kArchivePresetUserTags] = ints({1}); })},
    };
    // Counts taken once, before the loop; every case must leave all three unchanged.
    const std::size_t presets = count("Preset"), lines = count("Metronome"), tags = count("Tag");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dictionary record = base;
        // Each case edits a fresh copy of base, so only one fault is tested at a time.
        c.edit(record);
        Error status;
        // Always-replace is used so that no skip can hide a refusal; the result must be null with
        // the bad-data code, its text, and a non-empty reason in userInfo.
        EXPECT_EQ(Preset::importPresetFromZippedData(record, *view, Preset::kImportAlwaysReplace, {}, status),
                  nullptr);
        EXPECT_EQ(status.code, kImportBadDataCode);
        EXPECT_EQ(status.localizedDescription, kImportBadData);
        EXPECT_FALSE(status.userInfo[kImportBadDataReason].toString().empty());
        EXPECT_FALSE(view->hasChanges());
        EXPECT_EQ(count("Preset"), presets);
        EXPECT_EQ(count("Metronome"), lines);
        EXPECT_EQ(count("Tag"), tags);

        // Replacing a preset's values with the same record changes nothing either.
        source->setPresetDataFromDict(record, *view);
        EXPECT_FALSE(view->hasChanges());
    }
    // The edges of the program's ranges are kept as they are.
    Dictionary edges = base;
    (*edges[kArchivePresetDict].asDictionary())["tempoDecimal"] = Value(-9);
    (*edges[kArchiveMet0Dict].asDictionary())["swingValue"] = Value(1.0);
    (*edges[kArchiveMet0Dict].asDictionary())["swingType"] = Value(2);
    (*edges[kArchiveMet1Dict].asDictionary())["swingValue"] = Value(0.0);
    Error status;
    auto made = Preset::importPresetFromZippedData(edges, *view, Preset::kImportAlwaysReplace, {}, status);
    ASSERT_NE(made, nullptr);
    // Created rather than overwritten: none of the refused imports above left a preset carrying
    // base's creation date.
    EXPECT_EQ(status.localizedDescription, kImportCreated);
    EXPECT_EQ(made->tempoDecimalValue(), -9);
    EXPECT_EQ(made->met0()->swingValueValue(), 1.0f);
    EXPECT_EQ(made->met0()->swingTypeValue(), 2);
}

// A peer may write swing as a percentage: up to 1 a value is the fraction this
// program writes, above 1 a percentage; either is stored as the fraction.
TEST_F(PresetArchiveTest, SwingIsReadAsAFractionOrAPercentageAndStoredAsTheFraction) {
    const Dictionary good = *richPreset()->getArchiveDictForExport();
    const std::pair<double, float> cases[] = {
        {0.0, 0.0f}, {0.33, 0.33f}, {1.0, 1.0f}, {1.01, 0.0101f}, {33.0, 0.33f}, {50.0, 0.5f}, {100.0, 1.0f},
    };
    double created = 2.0e6;
    // Each import gets its own creation date (2.0e6, 2.0e6+1, …), so each one creates a new preset
    // instead of overwriting the one before. The 1.01 case is read as a percentage: 1.01 / 100 =
    // 0.0101.
    for (const auto& [stored, fraction] : cases) {
        SCOPED_TRACE(stored);
        Dictionary record = good;
        (*record[kArchivePresetDict].asDictionary())["dateCreated"] = Value(Date(created++));
        (*record[kArchiveMet0Dict].asDictionary())["swingValue"] = Value(stored);
        Error status;
        auto made =
            Preset::importPresetFromZippedData(record, *view, Preset::kImportAlwaysReplace, {}, status);
        ASSERT_NE(made, nullptr) << status.localizedDescription;
        EXPECT_FLOAT_EQ(made->met0()->swingValueValue(), fraction);
        // What is written back is the fraction, and reads as itself.
        const Dictionary again = *made->getArchiveDictForExport();
        // The exported value is at most 1, so reading it back takes it as a fraction and not as a
        // percentage.
        EXPECT_FLOAT_EQ(static_cast<float>(again.at(kArchiveMet0Dict)["swingValue"].toDouble()), fraction);
    }
}

TEST_F(PresetArchiveTest, ArchivesLeaveOutBrokenPresetsAndDemoExportsRedate) {
    // An empty preset list gives no archive at all, not an empty one.
    EXPECT_FALSE(Preset::zipPresets({}, std::nullopt, 0).has_value());
    auto whole = preset("Whole");
    auto broken = preset("Broken");
    // Without its second line the preset is left out of the archive, so only "Whole" is counted.
    broken->removeObjectFromMetronomesAtIndex(1);
    const auto archive = Preset::zipPresets({broken, whole}, std::string(), 0);
    ASSERT_TRUE(archive.has_value());
    auto root = KeyedUnarchiver::unarchivedObjectFromData(*archive);
    // An empty group name is written as kNoGroupTag, and no files key is added.
    EXPECT_EQ((*root)[kArchiveGroupTag], Value(kNoGroupTag));
    EXPECT_EQ((*root)[kArchivePresets].size(), 1u);
    EXPECT_FALSE((*root).contains(kArchiveFiles));
    // The export file name is the preset's name with ".zef" appended.
    EXPECT_EQ(whole->getExportFileName(), "Whole.zef");

    std::vector<Preset::Ptr> demos{preset("One"), preset("Two"), preset("Three")};
    for (const auto& p : demos) {
        p->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string("Mine"), *view));
        p->makeAdminLink(true);
    }
    const Date start = Date::now();
    // After preparation the i-th demo is dated i seconds after start (within half a second). Its
    // user labels are replaced by the single label checked below, and its admin link is kept.
    Preset::preparePresetsForDemoExport(demos);
    for (std::size_t i = 0; i < demos.size(); ++i) {
        const double offset = demos[i]->dateCreated()->timeIntervalSince(start);
        EXPECT_GE(offset, double(i));
        EXPECT_LT(offset, double(i) + 0.5);
        ASSERT_EQ(demos[i]->getAllUserTags().size(), 1u);
        EXPECT_EQ(demos[i]->getAllUserTags()[0]->tagName(), "\U0001F5A5");
        EXPECT_TRUE(demos[i]->isAdminLink());
    }
}

}  // namespace
}  // namespace tickora::testing
