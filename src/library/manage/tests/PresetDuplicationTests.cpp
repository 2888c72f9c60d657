// Duplicates into the library and into playlists, base presets, and the
// look-ups that tie a copy to its siblings and master.
#include "ManageFixture.h"
#include "store/Tag.h"

namespace tickora::testing {
namespace {

using PresetDuplicationTest = ManageFixture;


// Exercises the PresetHelpers duplication paths through the fixture's caller, which records each
// prompt and alert and lets a test type an answer. One path duplicates into the library behind a
// name prompt. Another duplicates straight into a playlist, either linked or stand-alone. A third
// creates a base preset, either in the library with a collision suffix or in a playlist through a
// scratch record. The remaining checks cover the look-ups from a copy to its master and siblings,
// notes carried to linked copies, and small clean-ups of names, type, labels and extra info.
TEST_F(PresetDuplicationTest, DuplicateProposesCopyNameAndDropsTheGoal) {
    auto groove = preset("Groove");
    groove->setGoalJSONString(std::string("{\"goal\":1}"));
    ASSERT_TRUE(groove->hasGoal());
    std::string message = "unset";
    std::shared_ptr<Preset> copy;
    // The completion runs only once the prompt is answered, so copy stays empty until caller->type
    // is called.
    PresetHelpers::duplicatePreset(groove, caller, [&](const std::string& m, const std::shared_ptr<Preset>& p) {
        message = m;
        copy = p;
    });
    ASSERT_EQ(caller->prompts.size(), 1u);
    EXPECT_EQ(caller->prompts.front().title, "Duplicate Preset");
    EXPECT_EQ(caller->prompts.front().initialText, "Groove Copy");
    // Accepting the proposed name runs the completion; an empty message marks success.
    caller->type("Groove Copy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(message, "");
    EXPECT_EQ(copy->name(), "Groove Copy");
    // Only the copy loses the goal; the source keeps it, as the last check confirms.
    EXPECT_FALSE(copy->hasGoal());
    EXPECT_FALSE(copy->createdBySetlistValue());
    EXPECT_TRUE(groove->hasGoal());
}

TEST_F(PresetDuplicationTest, DuplicateIntoPlaylistLinksOrStandsAlone) {
    auto gig = playlist();
    // Both modes share one playlist; each pass renames its presets to "Done" at the end, so the
    // next pass's "Groove" look-ups count only that pass's own records.
    for (const bool standAlone : {false, true}) {
        SCOPED_TRACE(standAlone);
        auto groove = preset("Groove");
        groove->setIsStandAlonePresetValue(true);
        groove->setTempoValue(97);
        auto item = PresetHelpers::duplicatePreset(groove, gig, "Groove", -1, standAlone);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->overrideTempoValue(), 97);
        EXPECT_EQ(item->preset()->isStandAlonePresetValue(), standAlone);
        // The source was set stand-alone just above, so in the linked pass it is switched back to
        // false and joined to the copy.
        EXPECT_EQ(groove->isStandAlonePresetValue(), standAlone) << "a linked duplicate links its source";
        EXPECT_EQ(gig->setlistSongs().back(), item);
        // The temporary library record is gone once the main queue has run.
        const auto before = Preset::getAllPresetsWithName(std::string("Groove"), *view).value_or(Preset::List{});
        settle();
        const auto after = Preset::getAllPresetsWithName(std::string("Groove"), *view).value_or(Preset::List{});
        // After settle there is one fewer "Groove" record, because the temporary library record is
        // deleted on the main queue rather than at once.
        EXPECT_EQ(after.size() + 1, before.size());
        groove->setName("Done");
        item->preset()->setName("Done");
    }
}

TEST_F(PresetDuplicationTest, DuplicatingAPlaylistCopyCarriesItsOverridesAndNotes) {
    auto first = playlist("First");
    auto source = item(first, "Verse");
    source->setNotes("play soft");
    source->setOverrideNotesEnabledValue(true);
    source->setOverrideRepeatsValue(5);
    auto second = playlist("Second");
    // The source here is a playlist item's preset, so the item-level notes and overrides travel
    // with the duplicate into the second playlist.
    auto copied = PresetHelpers::duplicatePreset(source->preset(), second, "Verse", -1, false);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->notes(), "play soft");
    EXPECT_TRUE(copied->overrideNotesEnabledValue());
    EXPECT_EQ(copied->overrideRepeatsValue(), 5);
}

TEST_F(PresetDuplicationTest, BasePresetCollidesInLibraryButGoesIntoPlaylistUnchanged) {
    preset("Groove");
    auto tag = Tag::getOrCreateTagWithName(std::string("Funk"), *view);
    std::shared_ptr<Preset> made;
    // With a null playlist the preset goes to the library; "Groove" already exists there, so the
    // name gets the date suffix, and the new preset gets tempo 120 and the one tag.
    PresetHelpers::createBasePresetWithName("Groove", nullptr, -1, PresetHelpers::TagList{tag}, *view,
                                            [&](const std::shared_ptr<Preset>& p) { made = p; });
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "Groove Dec-12,22:26:45");
    EXPECT_EQ(made->tempoValue(), 120);
    EXPECT_EQ(made->presetHasTagsCount(), 1u);
    EXPECT_EQ(made->dateCreated(), Date::fromTimeIntervalSince1970(kFixedNow1970));

    // A leftover scratch record is reset, copied and deleted, and no label is applied.
    Preset::getOrCreatePresetCreatedOnDate(PresetHelpers::scratchPresetDate(), *view)->setName("old scratch");
    auto gig = playlist();
    item(gig, "Opener");
    // With index -2 the new item lands ahead of "Opener", as the names check below shows.
    PresetHelpers::createBasePresetWithName("Groove", gig, -2, PresetHelpers::TagList{tag}, *view,
                                            [&](const std::shared_ptr<Preset>& p) { made = p; });
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "Groove");
    EXPECT_TRUE(made->createdBySetlistValue());
    EXPECT_EQ(made->presetHasTagsCount(), 0u);
    EXPECT_EQ(PlaylistFixture::names(gig->setlistSongs()), (std::vector<std::string>{"Groove", "Opener"}));
    ASSERT_TRUE(view->save());
    // Once the view is saved, no record with the scratch date remains.
    EXPECT_FALSE(Preset::getPresetCreatedOnDate(PresetHelpers::scratchPresetDate(), *view));
}

TEST_F(PresetDuplicationTest, SiblingsMasterAndSharedNotes) {
    auto groove = preset("Groove");
    auto gig = playlist();
    auto one = item(gig, "Groove");
    one->preset()->setCreatedBySetlistValue(true);
    // A single linked item is not enough; the check turns true only once a second linked copy
    // exists.
    EXPECT_FALSE(PresetHelpers::hasLinkedSiblingsOrMasterWithPreset(*groove)) << "one linked item";
    auto two = item(gig, "Groove");
    two->preset()->setCreatedBySetlistValue(true);
    EXPECT_TRUE(PresetHelpers::hasLinkedSiblingsOrMasterWithPreset(*groove)) << "two linked items";
    EXPECT_EQ(PresetHelpers::masterPresetForPlaylistPreset(*one->preset()), groove);
    EXPECT_FALSE(PresetHelpers::masterPresetForPlaylistPreset(*groove)) << "never itself";
    // Making the second copy stand-alone removes it from the siblings, which leaves one.
    two->preset()->setIsStandAlonePresetValue(true);
    EXPECT_EQ(PresetHelpers::siblingSetlistSongsForPreset(*groove)->size(), 1u);

    one->preset()->setNotes("watch the fill");
    // Notes set on a linked copy are pushed to the master but skip the stand-alone copy.
    PresetHelpers::updatePresetTextNotesForCopiesOfPreset(*one->preset());
    EXPECT_EQ(groove->notes(), "watch the fill");
    EXPECT_EQ(two->preset()->notes(), "") << "a stand-alone copy keeps its own notes";
}

TEST_F(PresetDuplicationTest, CleanUpsOfNamesLabelsAndLinks) {
    // The decorative characters around the name are stripped, leaving only the text.
    EXPECT_EQ(PresetHelpers::cleanedPresetName("\U0001F4DAScales\u27FF"), "Scales");
    auto p = preset("Kit");
    p->setTypeValue(3);
    auto kept = Tag::getOrCreateTagWithName(std::string("Keep"), *view);
    p->addPresetHasTagsObject(kept);
    // The type is reset to 0 and the unrelated "Keep" label stays, since the preset carries
    // neither sound-set label.
    PresetHelpers::removeSoundSet(*p);  // carries neither sound-set label
    EXPECT_EQ(p->typeValue(), 0);
    EXPECT_EQ(p->presetHasTagsCount(), 1u);
    p->updateExtraInfoWebsiteURLto(std::string("https://example.org"));
    PresetHelpers::removeExtraInfoFrom(*p);
    EXPECT_EQ(p->extraInfoWebsiteURL().value_or(""), "");
}

}  // namespace
}  // namespace tickora::testing
