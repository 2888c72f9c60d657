/*
 * Exercises Preset's static look-ups against an EntitiesFixture store. Each test builds presets,
 * playlists, playlist copies and logged events on the shared context `view` through fixture
 * helpers, then checks what the queries return. Together the tests fix these rules: name look-ups
 * match exactly and take '*' and '?' literally; a rename spreads across a linked group; one
 * duplicate is kept by a set rule; a clipboard-only attachment is released; label and goal queries
 * sort and filter in set ways; and generated sample events chain end to end. Some checks also read
 * log lines through logged().
 */
#include "EntitiesFixture.h"
#include "store/SystemTags.h"
#include "store/Tag.h"

namespace tickora::testing {
namespace {

// Adds nothing to EntitiesFixture; it only gives these tests their own suite name.
class PresetQueryTest : public EntitiesFixture {};

// The daily log and a preset created at the clipboard's seconds are system presets and never match
// a name look-up. The other rows show exact, case-sensitive matching, and how the linked, library
// and playlist variants split one shared name.
TEST_F(PresetQueryTest, NamesMatchExactlyAndSkipSystemPresets) {
    // Created only so that a preset named "Daily Log" exists and must be left out; the (void)
    // casts at the end keep it and the clipboard from being flagged as unused.
    auto daily = Preset::getOrCreateDailyLogPresetInManagedObjectContext(*view);
    // Shares its name with the first look-up, but is created at Preset::kClipboardPresetSeconds,
    // which the test expects to make it a system preset.
    auto clipboard = preset("Intro", Preset::kClipboardPresetSeconds);
    auto intro = preset("Intro*");
    auto intro2 = linkedPreset("Intro 2");
    auto gig = playlist("Gig");
    // Gives "Intro 2" a second holder inside a playlist, so the library, linked and playlist forms
    // of the look-up each have something to tell apart.
    auto copy = playlistCopy(gig, "Intro 2");
    // The queries run after a save; ASSERT stops the test here if the save fails.
    ASSERT_TRUE(view->save());

    // Each row pairs a look-up result with the preset it must equal. `what` names the row in
    // SCOPED_TRACE, so a failure shows which rule broke.
    struct Case {
        const char* what;
        Preset::Ptr found;
        Preset::Ptr expected;
    } cases[] = {
        {"system presets are left out", Preset::getPresetWithName(std::string("Intro"), *view), nullptr},
        {"daily log is a system preset", Preset::getPresetWithName(std::string("Daily Log"), *view), nullptr},
        {"star is plain", Preset::getPresetWithName(std::string("Intro*"), *view), intro},
        {"question mark is plain", Preset::getPresetWithName(std::string("Intro?2"), *view), nullptr},
        {"case counts", Preset::getPresetWithName(std::string("intro 2"), *view), nullptr},
        {"linked", Preset::getLinkedPresetWithName(std::string("Intro 2"), *view), intro2},
        {"not linked", Preset::getLinkedPresetWithName(std::string("Intro*"), *view), nullptr},
        {"library", Preset::getNonePlaylistPresetWithName(std::string("Intro 2"), *view), intro2},
        {"no name", Preset::getPresetWithName(std::nullopt, *view), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.found, c.expected);
    }
    // '*' is matched as a plain character, so only the preset literally named "Intro*" comes back.
    EXPECT_EQ(Preset::getAllPresetsWithName(std::string("Intro*"), *view)->size(), 1u);
    // The library preset and its playlist copy are both named "Intro 2", so the plain look-up
    // finds 2, while the playlist look-up below finds only the copy.
    EXPECT_EQ(Preset::getAllPresetsWithName(std::string("Intro 2"), *view)->size(), 2u);
    // A name with no match gives std::nullopt, not an empty list.
    EXPECT_EQ(Preset::getAllPresetsWithName(std::string("Intro ?"), *view), std::nullopt);
    // The playlist copy counts as linked as well, so the linked look-up also gives 2.
    EXPECT_EQ(Preset::getAllLinkedPresetsWithName(std::string("Intro 2"), *view)->size(), 2u);
    EXPECT_EQ(*Preset::getAllPlaylistPresetsWithName(std::string("Intro 2"), *view), Preset::List{copy});
    // The test expects 0 for "Intro*", which no other preset shares, and 1 for "Intro 2", which
    // has one playlist copy with that name.
    EXPECT_EQ(intro->numberOfSiblings(), 0);
    EXPECT_EQ(intro2->numberOfSiblings(), 1);

    EXPECT_EQ(Preset::getAllPresetsInManagedObjectContext(*view)->size(), 3u);
    EXPECT_EQ(Preset::getAllNonePlaylistPresetsInManagedObjectContext(*view)->size(),
              3u);  // with the daily log
    // Before the bare instance exists, no null presets are found.
    EXPECT_EQ(Preset::getNullPresetsInMoc(*view)->size(), 0u);
    // Made after the counts above so they don't include it. Nothing is set on it, and it is then
    // reported as both empty and null.
    auto broken = Preset::newInstanceInManagedObjectContext(*view);
    EXPECT_EQ(*Preset::getEmptyPresetsInMoc(*view), Preset::List{broken});
    EXPECT_EQ(*Preset::getNullPresetsInMoc(*view), Preset::List{broken});
    (void)daily;
    (void)clipboard;
}

// Renaming a linked library preset renames each playlist copy that shares its name, and also the
// presetName stored on their logged events. The test expects the return value 2 here, for the two
// copies, while three presets change.
TEST_F(PresetQueryTest, RenamingALinkedLibraryPresetRenamesItsCopiesAndTheirEvents) {
    auto master = linkedPreset("Intro");
    auto other = linkedPreset("Intro*");
    auto bystander = linkedPreset("Intro 2");
    auto gig = playlist("Gig");
    auto firstCopy = playlistCopy(gig, "Intro");
    auto secondCopy = playlistCopy(playlist("Rehearsal"), "Intro");
    // Each preset gets one logged event so that the stored event name can be checked after the
    // renames; the bystander's event shows that a name not shared is left alone.
    for (const auto& p : {master, firstCopy, secondCopy, bystander}) log(p, at("2024-03-05 10:00:00"), 30);

    EXPECT_EQ(Preset::renamePreset(*master, "Opening"), 2);
    for (const auto& p : {master, firstCopy, secondCopy}) {
        EXPECT_EQ(p->name(), "Opening");
        EXPECT_EQ(p->practiceEvents().front()->presetName(), "Opening");
    }
    // A name holding "*" reaches no other preset.
    EXPECT_EQ(Preset::renamePreset(*other, "Outro"), 0);
    // The preset itself is still renamed, even though 0 others change.
    EXPECT_EQ(other->name(), "Outro");
    EXPECT_EQ(bystander->name(), "Intro 2");
    EXPECT_EQ(bystander->practiceEvents().front()->presetName(), "Intro 2");

    // A playlist copy leaves its group.
    EXPECT_EQ(Preset::renamePreset(*firstCopy, "Gig Opening"), 0);
    // The renamed copy is now stand-alone; the master and the second copy keep "Opening", so the
    // rename did not travel back up the group.
    EXPECT_TRUE(firstCopy->isStandAlonePresetValue());
    EXPECT_TRUE(logged("Unlinking preset from parent"));
    EXPECT_EQ(master->name(), "Opening");
    EXPECT_EQ(secondCopy->name(), "Opening");

    auto alone = preset("Alone");
    alone->setIsStandAlonePresetValue(true);
    // A stand-alone preset renames only itself, so 0 is returned.
    EXPECT_EQ(Preset::renamePreset(*alone, "Solo"), 0);
    EXPECT_EQ(alone->name(), "Solo");
    // An empty new name is refused: the name stays and 0 is returned.
    EXPECT_EQ(Preset::renamePreset(*master, ""), 0);
    EXPECT_EQ(master->name(), "Opening");
}

// Three presets share a name and a creation second. The keeper has the most events, and between
// the two with 9 the later dateModified wins. dupes[2] is kept, and dupes[1] then dupes[0] are
// returned for deletion.
TEST_F(PresetQueryTest, DuplicatesKeepTheMostPractisedAndNewestOnATie) {
    const Date created = since1970(500000);
    std::vector<Preset::Ptr> dupes;
    // Event counts per duplicate. The tie between the last two is broken by modification date.
    const int events[] = {5, 9, 9};
    for (int i = 0; i < 3; ++i) {
        auto p = preset("Dupe", 500000);
        // Modification seconds of 600000, 600001 and 600002 make dupes[2] the newest.
        p->setDateModified(since1970(600000 + i));  // oldest to newest
        // Events are spaced 60 seconds apart, so no two share a start time.
        for (int e = 0; e < events[i]; ++e) log(p, at("2024-03-05 10:00:00").addingTimeInterval(e * 60), 10);
        dupes.push_back(p);
    }
    auto toDelete = Preset::getDuplicatePresetsCreatedOnDate(created, *view);
    ASSERT_TRUE(toDelete.has_value());
    EXPECT_EQ(*toDelete, (Preset::List{dupes[1], dupes[0]}));  // most recently modified first

    preset("Single", 700000);
    // A single preset on a date has no duplicates: the result is nullopt and a log line is
    // written.
    EXPECT_EQ(Preset::getDuplicatePresetsCreatedOnDate(since1970(700000), *view), std::nullopt);
    EXPECT_TRUE(logged("No dupes here"));
    // A date with no preset at all also gives nullopt.
    EXPECT_EQ(Preset::getDuplicatePresetsCreatedOnDate(since1970(800000), *view), std::nullopt);
    // 5 + 9 + 9 = 23 events across the three duplicates.
    EXPECT_EQ(Preset::numberOfPracticeEventsForPresets(dupes), 23);
}

// A file linked only by the clipboard preset is not in use: the check also clears the clipboard's
// link and logs it. A file that another preset also links counts as in use, and the clipboard
// keeps its link.
TEST_F(PresetQueryTest, AttachmentsUsedOnlyByTheClipboardAreReleased) {
    auto clipboard = preset("Clipboard", Preset::kClipboardPresetSeconds);
    clipboard->setLinkedDoc("z_only.pdf");
    // This check has a side effect: it clears the clipboard's linked document.
    EXPECT_FALSE(Preset::attachedfileNameIsInUse("z_only.pdf", *view));
    EXPECT_EQ(clipboard->linkedDoc(), "");
    EXPECT_TRUE(logged("Clipboard using it - let's remove so we can delete"));

    clipboard->setLinkedDoc("z_shared.pdf");
    auto chart = preset("Chart");
    chart->setLinkedDoc("z_shared.pdf");
    // Chart also links the file, so it is in use and the clipboard's link stays.
    EXPECT_TRUE(Preset::attachedfileNameIsInUse("z_shared.pdf", *view));
    EXPECT_EQ(clipboard->linkedDoc(), "z_shared.pdf");

    // Names are not patterns: "z_*.pdf" is not in use even though others match it.
    EXPECT_FALSE(Preset::attachedfileNameIsInUse("z_*.pdf", *view));
    EXPECT_EQ(clipboard->linkedDoc(), "z_shared.pdf");
    // Clipboard and chart carry attachments; after chart's is removed, 1 remains.
    EXPECT_EQ(Preset::getAllPresetsWithFileAttachmentsInManagedObjectContext(*view)->size(), 2u);
    chart->removedLinkedDoc();
    EXPECT_EQ(Preset::getAllPresetsWithFileAttachmentsInManagedObjectContext(*view)->size(), 1u);
}

TEST_F(PresetQueryTest, PresetsByLabel) {
    auto blues = Tag::getOrCreateTagWithName(std::string("Blues"), *view);
    auto slow = Tag::getOrCreateTagWithName(std::string("Slow"), *view);
    auto a10 = preset("a10"), a9 = preset("A9"), b = preset("b"), plain = preset("plain");
    auto gig = playlist("Gig");
    auto copy = playlistCopy(gig, "copy");
    // blues goes on four presets, including the playlist copy; slow goes on a10 and b only.
    for (const auto& p : {a10, a9, b, copy}) p->addPresetHasTagsObject(blues);
    for (const auto& p : {a10, b}) p->addPresetHasTagsObject(slow);
    // The test expects type 1 to be what makes b, and only b, a sound-set preset in the query
    // below.
    b->setTypeValue(1);

    EXPECT_EQ(namesOf(*Preset::getAllPresetsWithTag(blues, *view)),
              (std::vector<std::string>{"A9", "a10", "b", "copy"}));  // numbers in order, case ignored
    // Several tags mean all of them: only a10 and b carry both.
    EXPECT_EQ(namesOf(*Preset::getAllPresetsWithTags({blues, slow}, *view)),
              (std::vector<std::string>{"a10", "b"}));
    // An empty tag list gives nullopt.
    EXPECT_EQ(Preset::getAllPresetsWithTags({}, *view), std::nullopt);
    EXPECT_EQ(namesOf(*Preset::getAllPresetsNotHavingTag(slow, *view)),
              (std::vector<std::string>{"A9", "copy", "plain"}));
    // The non-setlist form drops copy, the only one of the three inside a playlist.
    EXPECT_EQ(namesOf(*Preset::getAllNonSetlistPresetsNotHavingTag(slow, *view)),
              (std::vector<std::string>{"A9", "plain"}));
    // b has blues and sits in no playlist, yet it is not counted; the test expects sound-set
    // presets to be left out here.
    EXPECT_EQ(Preset::getAllNonSetlistPresetsHavingTag(blues, *view)->size(), 2u);  // a10, A9
    EXPECT_EQ(namesOf(*Preset::getSoundSetsPresetsWithTag(blues, *view)), std::vector<std::string>{"b"});
    EXPECT_TRUE(Preset::getAllMetSoundSetsInContext(*view)->empty());
    // After the query above, the system tag kTag_MetSoundSets can be found.
    EXPECT_NE(Tag::getSystemTagWithName(std::string(kTag_MetSoundSets), *view), nullptr);
}

// Goal presets are found through their system tag. The user-facing kTag_Goal label follows it, and
// an admin link carries no user tags.
TEST_F(PresetQueryTest, GoalAndAdminTagsOfAPreset) {
    auto scales = preset("Scales");
    auto arpeggios = preset("Arpeggios");
    EXPECT_TRUE(Preset::presetsWithGoalsInManagedObjectContext(*view)->empty());
    EXPECT_EQ(Tag::getSystemTagWithName(std::string(kTag_GoalIsSet), *view),
              nullptr);  // not created by a look-up

    // Sets the tag state without storing any goal JSON, which decides what refreshGoalTags does
    // below.
    scales->setGoalTagState(true);
    auto goalLabel = Tag::getOrCreateTagWithName(std::string(kTag_Goal), *view);
    EXPECT_EQ(namesOf(*Preset::presetsWithGoalsInManagedObjectContext(*view)),
              std::vector<std::string>{"Scales"});
    EXPECT_EQ(namesOf(*Preset::presetsWithoutGoalsInManagedObjectContext(*view)),
              std::vector<std::string>{"Arpeggios"});
    // The label was created after the goal state was set, yet it already lists scales.
    EXPECT_EQ(goalLabel->tagHasPresets(), Preset::List{scales});

    // The user-facing label follows the system tag when it went missing.
    scales->removePresetHasTagsObject(goalLabel);
    // Puts the label back on each preset that carries the system goal tag; the log line reports
    // one such preset.
    Preset::updateUserFacingGoalTagsInMOC(*view);
    EXPECT_EQ(goalLabel->tagHasPresets(), Preset::List{scales});
    EXPECT_TRUE(logged("Found 1 presets with system goal tag"));
    scales->refreshGoalTags();  // no goal stored: both tags go
    EXPECT_TRUE(scales->getAllUserTags().empty());
    // With system tags included the list is still empty, so the system goal tag went too.
    EXPECT_TRUE(scales->getTagsIncludingSystemTags(true).empty());

    EXPECT_FALSE(arpeggios->isAdminLink());
    // Turning the admin link on leaves no user tags; turning it off sets the flag back to false.
    arpeggios->makeAdminLink(true);
    EXPECT_TRUE(arpeggios->isAdminLink());
    EXPECT_TRUE(arpeggios->getAllUserTags().empty());
    arpeggios->makeAdminLink(false);
    EXPECT_FALSE(arpeggios->isAdminLink());
}

// Any goal JSON, even "{}", puts the preset in the goal query and under the label. nullopt or
// wipeGoal takes it out of both and leaves it no tags.
TEST_F(PresetQueryTest, SettingAndWipingAGoalMovesTheGoalLabels) {
    auto scales = preset("Scales");
    auto goalLabel = Tag::getOrCreateTagWithName(std::string(kTag_Goal), *view);
    // Dereferences the optional, so this test assumes the query returns a list even when no preset
    // has a goal.
    auto goalsOn = [&] { return *Preset::presetsWithGoalsInManagedObjectContext(*view); };

    scales->setGoalJSONString(std::string(R"({"hoursForTarget":2})"));
    EXPECT_EQ(goalsOn(), Preset::List{scales});
    EXPECT_EQ(goalLabel->tagHasPresets(), Preset::List{scales});

    scales->setGoalJSONString(std::nullopt);
    EXPECT_TRUE(goalsOn().empty());
    EXPECT_TRUE(goalLabel->tagHasPresets().empty());

    // An empty JSON object still counts as a goal.
    scales->setGoalJSONString(std::string("{}"));
    EXPECT_EQ(goalLabel->tagHasPresets(), Preset::List{scales});
    scales->wipeGoal();
    EXPECT_TRUE(goalsOn().empty());
    EXPECT_TRUE(goalLabel->tagHasPresets().empty());
    EXPECT_TRUE(scales->getTagsIncludingSystemTags(true).empty());
}

// A playlist's test events walk its items in order and skip an item with no preset and an empty
// preset. The events therefore alternate Intro, Outro, and each starts where the one before ended.
TEST_F(PresetQueryTest, PlaylistSampleEventsRunThroughItsPresetsEndToEnd) {
    auto gig = playlist("Gig");
    // resetToDefaults gives this copy playable lines. "Rest" below gets none, so it counts as
    // empty.
    playlistCopy(gig, "Intro")->resetToDefaults();
    gig->addSetlistSongsObject(SetlistSong::newInstanceInManagedObjectContext(*view));  // no preset: skipped
    playlistCopy(gig, "Rest");  // an empty preset: skipped
    playlistCopy(gig, "Outro")->resetToDefaults();
    const Date start = at("2024-03-05 10:00:00");

    // Each run makes zero to two rounds through the items; run until one logs.
    Date end = start;
    // At most 40 tries. A run that logs nothing returns start unchanged, which is how the loop
    // tells it to try again.
    for (int run = 0; run < 40 && end == start; ++run)
        end = gig->generateTestPracticeEventsStartingAtTime(start);
    ASSERT_NE(end, start);
    auto events = *PracticeEvent::getPracticeEventsBetweenStartDate(std::nullopt, std::nullopt, std::nullopt,
                                                                    false, 0, *view);
    // One round gives 2 events and two rounds give 4. The streamed size is printed if neither
    // holds.
    ASSERT_TRUE(events.size() == 2u || events.size() == 4u) << events.size();
    EXPECT_EQ(events.front()->timeStamp(), start);
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_EQ(events[i]->timeStamp(), events[i - 1]->timeStampEnd());
    EXPECT_EQ(events.back()->timeStampEnd(), end);
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Even positions are Intro and odd ones are Outro, so the skipped items never appear.
        EXPECT_EQ(events[i]->presetName(), i % 2 ? "Outro" : "Intro");
        EXPECT_EQ(events[i]->setlistName(), "Gig");
    }
}

// Random numbers stay within inclusive bounds. A song's two generated events chain in time, carry
// a fixed star value and bpm and seconds within set ranges, and add their span to the song's total
// time.
TEST_F(PresetQueryTest, SampleEventsRunEndToEnd) {
    // Equal bounds must always return that bound.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Preset::getRandomNumberBetween(10, 10), 10);
    for (int i = 0; i < 200; ++i) {
        // Both ends are inclusive: 200 draws must each fall in -2..2.
        const auto n = Preset::getRandomNumberBetween(-2, 2);
        EXPECT_GE(n, -2);
        EXPECT_LE(n, 2);
    }
    auto gig = playlist("Gig");
    auto song = playlistCopy(gig, "Song");
    const Date start = at("2024-03-05 10:00:00");
    // Each call returns the end of the event it logged, and that end is used as the next start.
    const Date middle = song->generateTestPracticeEventStartingAtTime(start);
    const Date end = song->generateTestPracticeEventStartingAtTime(middle);
    auto events = *PracticeEvent::getPracticeEventsBetweenStartDate(std::nullopt, std::nullopt, std::nullopt,
                                                                    false, 0, *view);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->timeStamp(), start);
    EXPECT_EQ(events[0]->timeStampEnd(), middle);
    EXPECT_EQ(events[1]->timeStamp(), middle);
    EXPECT_EQ(events[1]->timeStampEnd(), end);
    for (const auto& e : events) {
        EXPECT_EQ(e->setlistName(), "Gig");
        EXPECT_EQ(e->starValue(), 1000);
        EXPECT_GE(e->bpmValue(), 40);
        EXPECT_LE(e->bpmValue(), 240);
        EXPECT_GE(e->secondsValue(), 10);
        EXPECT_LE(e->secondsValue(), 200);
    }
    // The song's total time equals the whole span from start to end, as an int32.
    EXPECT_EQ(song->statsTotalTimeValue(), static_cast<std::int32_t>(end.timeIntervalSince(start)));
}

}  // namespace
}  // namespace tickora::testing
