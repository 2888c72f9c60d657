// Presets made from others, and the paste of line parts between presets.
#include "EntitiesFixture.h"
#include "LineAndPresetFixture.h"
#include "store/SystemTags.h"
#include "store/Tag.h"

namespace tickora::testing {
namespace {

// Adds helpers for filling every attribute and for listing the attributes in which two presets
// differ.
class PresetFactoryTest : public EntitiesFixture {
  protected:
    // Every attribute given a value of its own, so a copy shows which it took.
    Preset::Ptr presetWithEveryAttribute(const std::string& name) {
        auto p = preset(name);
        // Every attribute of the entity gets a value chosen by its type; anything not handled
        // explicitly, numbers included, becomes 77.
        for (const auto& attribute : p->entity().attributes()) {
            const std::string& key = attribute.name;
            switch (attribute.type) {
                case AttributeType::String:
                    p->setValueForKey(key, Value(key + " of " + name));
                    break;
                case AttributeType::Date:
                    p->setValueForKey(key, Value(Date(4321.5)));
                    break;
                case AttributeType::Boolean:
                    p->setValueForKey(key, Value(true));
                    break;
                case AttributeType::Binary:
                    p->setValueForKey(key, Value(Data{1, 2, 3}));
                    break;
                case AttributeType::Transformable:
                    p->setValueForKey(key, Value(Array{Value(7)}));
                    break;
                default:
                    p->setValueForKey(key, Value(77));
            }
        }
        // Set after the loop, so this replaces the text that the String case gave the online
        // description; the same holds for the website URL below.
        p->setOnlineDescription("{}");
        p->updateExtraInfoWebsiteURLto(std::string("https://example.org/" + name));
        return p;
    }

    // Lists the attributes whose values differ between the two presets, sorted, so the list can be
    // compared with an exclusion list.
    static std::vector<std::string> attributesNotTaken(const Preset& from, const Preset& to) {
        std::vector<std::string> names;
        for (const auto& attribute : from.entity().attributes())
            if (!(from.valueForKey(attribute.name) == to.valueForKey(attribute.name)))
                names.push_back(attribute.name);
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<std::string> sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PresetFactoryTest, CopiesTakeEveryAttributeButTheirLists) {
    auto source = presetWithEveryAttribute("Source");
    source->met0()->setDefaultValuesForMetronomeWithTimeSigTop(5, 8);
    source->met1()->setCustomRudimentB(ints({3, 4}));
    source->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string("Mine"), *view));
    log(source, at("2024-05-01 09:00:00"), 60);

    // What a copy and a new preset from values leave behind, and what they set themselves.
    const std::vector<std::string> ownBookkeeping{"dateModified", "dateModifiedSectionTitle"};
    struct Case {
        const char* what;
        Preset::Ptr made;
        std::vector<std::string> listed;
        std::vector<std::string> alsoSet;
    } cases[] = {
        {"copy", Preset::createCopyOfPreset(*source), Preset::copyExclusions(), ownBookkeeping},
        {"new from values",
         Preset::createNewPresetWithName("Fresh", *source, 95, 3),
         Preset::newPresetExclusions(),
         {"dateModified", "dateModifiedSectionTitle", "onlineDescription", "onlineImported", "tempo"}},
    };
    // expected is the exclusion list plus the self-set keys, with no duplicates, because
    // attributesNotTaken names each attribute only once.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto expected = c.listed;
        for (const auto& key : c.alsoSet)
            if (std::find(expected.begin(), expected.end(), key) == expected.end()) expected.push_back(key);
        // The excluded names are the stored spellings: each names an attribute.
        for (const auto& key : c.listed) EXPECT_NE(source->entity().attributeNamed(key), nullptr) << key;
        EXPECT_EQ(attributesNotTaken(*source, *c.made), sorted(expected));
        EXPECT_EQ(c.made->met0()->getNSDictionaryOfValues(), source->met0()->getNSDictionaryOfValues());
        EXPECT_EQ(c.made->met1()->customRudimentB(), ints({3, 4}));
        EXPECT_TRUE(c.made->onlineIsOwnerValue());
        EXPECT_FALSE(c.made->onlineImportedValue());
        EXPECT_TRUE(c.made->onlineID().empty());
        EXPECT_EQ(c.made->practiceEventsCount(), 0u);
        EXPECT_EQ(c.made->presetHasTagsCount(), 0u);
        // Each made preset gets a creation date of its own, not the source's.
        EXPECT_NE(c.made->dateCreated(), source->dateCreated());
    }
    EXPECT_EQ(cases[0].made->name(), source->name());
    EXPECT_EQ(cases[1].made->name(), "Fresh");
    EXPECT_EQ(cases[1].made->tempoValue(), 95);
    EXPECT_EQ(cases[1].made->songLengthValue(), 77);  // the source's, not the argument

    // An empty name stays empty; with the extra true argument, surrounding spaces are trimmed, so
    // "  Blues  " becomes "Blues".
    EXPECT_TRUE(Preset::createNewPresetWithName("", *source, 90, 0)->name().empty());
    EXPECT_EQ(Preset::createNewPresetWithName("  Blues  ", *source, 90, 0, true)->name(), "Blues");

    // A linked copy of a library preset stays linked.
    auto linked = linkedPreset("Linked");
    // A copy of a linked preset is not made stand-alone.
    EXPECT_FALSE(Preset::createCopyOfPreset(*linked)->isStandAlonePresetValue());

    // An update from the master takes its values and exactly its labels.
    auto master = preset("Master");
    master->setTempoValue(150);
    master->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string("Gig"), *view));
    auto follower = preset("Follower");
    follower->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string("Old"), *view));
    // The follower's "Old" label is dropped: after the update it has exactly the master's one
    // label.
    follower->updateFromMasterPreset(*master, false);
    EXPECT_EQ(follower->name(), "Master");
    EXPECT_EQ(follower->tempoValue(), 150);
    ASSERT_EQ(follower->presetHasTagsCount(), 1u);
    EXPECT_EQ(follower->presetHasTags()[0]->tagName(), "Gig");
}

TEST_F(PresetFactoryTest, PlaylistRowsCountInsAndPresetsRebuiltAtADate) {
    auto title = Preset::createEmptyTitlePresetWithName("Set two", *view);
    EXPECT_EQ(title->name(), "Set two");
    EXPECT_TRUE(title->createdBySetlistValue());
    EXPECT_TRUE(title->met0()->isEmpty());

    auto gig = playlist("Gig");
    gig->setDateCreated(since1970(555));
    auto link = Preset::createPlaylistLinkPresetForPlaylist(*gig);
    // The link's last-played date is taken from the playlist's creation date, since1970(555).
    EXPECT_EQ(link->statsLastPlayed(), since1970(555));
    EXPECT_EQ(link->linkedSetlist(), gig);
    EXPECT_EQ(link->displayTitleForLinkedPlaylist().find("\u2949"), std::string::npos);
    // Once the playlist is deleted, the link reports no linked setlist.
    view->deleteObject(gig);
    EXPECT_EQ(link->linkedSetlist(), nullptr);

    struct CountInCase {
        const char* what;
        int top, bottom;  // 0: no base preset
        std::vector<std::int64_t> quieter;
    } countIns[] = {
        {"7/8", 7, 8, {12}},
        {"6/16", 6, 16, {11, 12, 13}},
        {"no base", 0, 0, {}},
    };
    // Letter 10 always plays at 100. Which of letters 11 to 13 drop to 80 depends on the base's
    // meter: only 12 for 7/8, all three for 6/16, none without a base (the time signature top then
    // defaults to 4).
    for (const auto& c : countIns) {
        SCOPED_TRACE(c.what);
        Preset::Ptr base;
        if (c.top) {
            base = preset("Base");
            base->met0()->setDefaultValuesForMetronomeWithTimeSigTop(c.top, c.bottom);
        }
        auto countIn = Preset::createCountInPresetWithRepeats(2, base, true, *view);
        EXPECT_TRUE(countIn->isACountIn());
        // Without a base the name keeps its parentheses empty.
        EXPECT_EQ(countIn->name(), c.top ? "Count-in (Base)" : "Count-in ()");
        EXPECT_EQ(countIn->repeatsValue(), 2);
        EXPECT_EQ(countIn->met0()->timeSignatureTopValue(), c.top ? c.top : 4);
        EXPECT_EQ(countIn->met0()->volForStickingLetter(10), 100.0);
        for (std::int64_t letter : {11, 12, 13}) {
            const bool quieter = std::find(c.quieter.begin(), c.quieter.end(), letter) != c.quieter.end();
            if (quieter)
                EXPECT_EQ(countIn->met0()->volForStickingLetter(letter), 80.0) << letter;
            else
                EXPECT_NE(countIn->met0()->volForStickingLetter(letter), 80.0) << letter;
        }
    }

    struct RebuildCase {
        int bottom;
        std::int64_t type;
        std::vector<std::int64_t> components;  // top, bottom, note type
    } rebuilds[] = {
        {4, 0, {}},
        {6, 7, {6, 4, 4}},
        {3, 7, {3, 2, 4}},
        {12, 7, {12, 8, 4}},
    };
    // Each pass uses the same creation date, so the first call creates the preset and the later
    // calls update it; the final count of one checks this.
    for (const auto& c : rebuilds) {
        SCOPED_TRACE(c.bottom);
        auto rebuilt =
            Preset::createOrUpdateWithDateCreated(since1970(1500), "Odd meter", 5, c.bottom, 100, *view);
        EXPECT_EQ(rebuilt->name(), "Odd meter");
        EXPECT_EQ(rebuilt->tempoValue(), 100);
        EXPECT_EQ(rebuilt->met0()->timeSignatureBottomValue(), c.bottom);
        EXPECT_EQ(rebuilt->met1()->timeSignatureBottomValue(), c.bottom);
        EXPECT_TRUE(rebuilt->met1()->isEmpty());
        // A bottom of 4 gets no multiplier of type 7. The others get type 7 with four components,
        // of which the first is skipped and the next three are compared, for example bottom 12
        // gives {12, 8, 4}.
        if (c.components.empty()) {
            EXPECT_NE(rebuilt->tempoMultiplierType(), 7);
            continue;
        }
        EXPECT_EQ(rebuilt->tempoMultiplierType(), c.type);
        const auto components = rebuilt->customMultiplierComponents();
        ASSERT_TRUE(components.has_value());
        ASSERT_EQ(components->size(), 4u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ((*components)[i + 1].toInt(), c.components[i]);
    }
    EXPECT_EQ(
        Preset::getAllPresetsInManagedObjectContext(*view, Predicate::equals("name", "Odd meter"))->size(),
        1u);
}

TEST_F(PresetFactoryTest, PastingCopiesTheChosenPartsOnly) {
    auto source = preset("Source");
    source->setTempoValue(140);
    source->setTempoDecimalValue(5);
    source->setRepeatsValue(4);
    source->setTimerStartSecondsValue(30);
    source->updatezoomForMet(0, 1, 1.5f);
    auto from = source->met0();
    from->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    // Filling the bar this way changes the source line's time signature top to 2, which the time
    // signature paste later shows.
    from->fillBarEvenlyWithTimeSigTop(2, 4, 8, {});
    from->setCustomAccents(ints({1, 0, 1, 0, 0, 0, 0, 0}));
    from->setSwingValueValue(20.0f);
    from->changeSoundForStickingLetter(2, 55);
    from->changeSoundForStickingLetter(10, 66);

    auto target = preset("Target");
    target->met1()->setDefaultValuesForMetronomeWithTimeSigTop(3, 4);
    target->met1()->setCustomAccents(ints({16}));
    target->met1()->updateWhatMetContains();
    // The header's line is cleared and the header is placed in a setlist item, which makes it the
    // section header that the tempo paste must skip.
    auto header = preset("Header");
    auto headerItem = SetlistSong::newInstanceInManagedObjectContext(*view);
    header->met0()->clearMetronome();
    headerItem->setPreset(header);
    auto untouched = target->met1()->getNSDictionaryOfValues();

    // The tempo alone: the whole number only, and never onto a section header.
    Preset::pasteFromPreset(*source, 0, {target, header}, 1, {Preset::kPresetTempo});
    EXPECT_EQ(target->tempoValue(), 140);
    EXPECT_EQ(target->tempoDecimalValue(), 0);
    EXPECT_NE(header->tempoValue(), 140);
    EXPECT_EQ(target->met1()->getNSDictionaryOfValues(), untouched);

    // Accents onto a line of another length: the list goes over whole, the
    // target's rhythm stays, and the summary is worked out again.
    Preset::pasteFromPreset(*source, 0, {target}, 1, {"customAccents", Preset::kPreset_LoopOrTimer});
    EXPECT_EQ(target->met1()->customAccents(), from->customAccents());
    EXPECT_EQ(target->met1()->rateList(), untouched["rateList"]);
    EXPECT_TRUE(target->met1()->containsAccents());
    EXPECT_EQ(target->repeatsValue(), 4);
    EXPECT_EQ(target->timerStartSecondsValue(), 30);

    // Sounds, overlay and time signature without any line attribute.
    Preset::pasteFromPreset(
        *source, 0, {target}, 1,
        {Preset::kMetronomeSounds, Preset::kOverlaySounds, "kMet_timeSig", "kMet_zoomAmount"});
    EXPECT_EQ(target->met1()->soundIndexForStickingLetter(2), 55);
    EXPECT_EQ(target->met0()->soundIndexForStickingLetter(10), 66);
    EXPECT_EQ(target->met1()->soundIndexForStickingLetter(10), 66);
    EXPECT_EQ(target->met1()->timeSignatureTopValue(), 2);
    EXPECT_EQ(target->met1()->rateList(), untouched["rateList"]);
    EXPECT_FLOAT_EQ(target->zoomForMet(1, 1), 1.5f);

    // Every line key: the target line is the source line.
    from->updateWhatMetContains();
    Preset::pasteFromPreset(*source, 0, {target}, 1, Preset::lineKeys());
    auto copied = target->met1()->getNSDictionaryOfValues();
    auto original = from->getNSDictionaryOfValues();
    EXPECT_EQ(copied, original);
}

TEST_F(PresetFactoryTest, SwappingStrokeGuideAndMirroringAPreset) {
    auto p = preset("Rudiment");
    auto line1 = p->met0();
    line1->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    line1->setCustomRudimentA(ints({2, 1, 2, 1}));
    line1->setCustomAccents(ints({1, 0, 0, 0}));
    line1->changeSoundForStickingLetter(10, 66);
    auto line2 = p->met1();
    line2->setDefaultValuesForMetronomeWithTimeSigTop(3, 4);

    // Twice: the first order again, with line 1's overlay on both lines.
    p->swapSequencers();
    EXPECT_EQ(p->met0(), line2);
    p->swapSequencers();
    EXPECT_EQ(p->met0(), line1);
    EXPECT_EQ(p->met1()->soundIndexForStickingLetter(10), 66);
    EXPECT_EQ(p->met0()->soundIndexForStickingLetter(10), 66);

    std::int64_t result = -1;
    bool willShift = true;
    p->createStrokeGuideForMet2FromMet1withCompletion([&](std::int64_t r, bool shift) {
        result = r;
        willShift = shift;
    });
    EXPECT_EQ(result, Metronome::kStrokeGuideBuilt);
    EXPECT_FALSE(willShift);
    EXPECT_TRUE(p->strokeGuideIsOn());
    EXPECT_EQ(line2->rateList(), line1->rateList());
    // Right hand: a down stroke, then an up stroke into the next cycle's accent.
    EXPECT_EQ(line2->customRudimentA(), ints({2, 0, 4, 0}));
    EXPECT_EQ(line2->customRudimentB(), ints({0, 3, 0, 3}));

    // Mirroring with the guide on mirrors line 1 and builds the guide again from it.
    bool mirrored = false;
    p->makeLeftieWithCompletion([&](bool done) { mirrored = done; });
    EXPECT_TRUE(mirrored);
    EXPECT_EQ(line1->customRudimentA(), ints({1, 2, 1, 2}));
    EXPECT_EQ(line2->customRudimentA(), ints({0, 3, 0, 3}));
    EXPECT_EQ(line2->customRudimentB(), ints({2, 0, 4, 0}));

    // A rhythm 1 without sticking is told apart from one without strokes.
    auto plain = preset("Plain");
    plain->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    // A null sticking list on a set-up line reports "no sticking", not "line empty".
    plain->met0()->setCustomRudimentA(Value());
    plain->createStrokeGuideForMet2FromMet1withCompletion([&](std::int64_t r, bool) { result = r; });
    EXPECT_EQ(result, Metronome::kStrokeGuideNoSticking);

    // An empty rhythm 1 builds nothing.
    auto empty = preset("Empty");
    empty->met1()->setCustomRudimentA(ints({3}));
    empty->createStrokeGuideForMet2FromMet1withCompletion([&](std::int64_t r, bool shift) {
        result = r;
        willShift = shift;
    });
    EXPECT_EQ(result, Metronome::kStrokeGuideLineEmpty);
    EXPECT_FALSE(willShift);
    EXPECT_FALSE(empty->strokeGuideIsOn());
    EXPECT_EQ(empty->met1()->customRudimentA(), ints({3}));
    empty->makeLeftieWithCompletion([&](bool done) { mirrored = done; });
    EXPECT_FALSE(mirrored);
}

}  // namespace
}  // namespace tickora::testing
