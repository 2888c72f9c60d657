// Previews are heard on the engine's one-shot lane: a dropped sound plays the
// catalogue's file for its index, whatever file the drop names.
#include <gtest/gtest.h>

#include "engine/tests/OneShotTestSupport.h"
#include "sounds/SoundPreviews.h"
#include "sounds/SoundSet.h"

namespace tickora::sounds {
namespace {

// A minimal drop host: the set it returns is itself, and it reports no selected row.
struct PreviewDropHost : SoundSetDropHost {
    SoundSet* set = nullptr;
    SoundSet* relevantSoundButtonDataSource() override { return set; }
    void updateApplyButtonState() override {}
    void unsavedSoundsetChanges(bool) override {}
    bool hasSelectedSoundSetRow() const override { return false; }
};

class SoundPreviewTest : public engine::testing::OneShotFixture {
  protected:
    // Renders 512 frames and collects each onset's value, so each preview heard appears as one
    // code.
    std::vector<float> heard() {
        std::vector<float> codes;
        for (const auto& onset : renderOnsets(512)) codes.push_back(onset.value);
        return codes;
    }
};

TEST_F(SoundPreviewTest, ADroppedSoundPlaysTheCataloguesFileOnTheOneShotLane) {
    TKSounds catalogue{std::make_shared<InMemorySoundsDefaults>()};
    catalogue.setSounds({{{kLoadSoundSystemIndex, Value(7)},
                          {kLoadSoundFileName, Value("voice_3")},
                          {kLoadSoundDisplayName, Value("Three")},
                          {kLoadSoundCategory, Value(int(SC_VoiceNumbers))},
                          {kLoadSoundSortOrder, Value(1)}}});
    // Routes the catalogue's previews to the one-shot sample player instead of a recorder.
    playPreviewsThroughSamplePlayer(catalogue);
    auto set = SoundSet::initWithSingleSoundIndex(7, catalogue);
    auto host = std::make_shared<PreviewDropHost>();
    host->set = set.get();
    set->allSoundsDelegate = host;

    // This drop names index 7 with a different file, name and category. The catalogue resolves
    // index 7 to voice_3, so the only onset heard is voiceCode(3).
    const std::string hostile = TKSound(7, "../../etc/passwd", "Evil", SC_Kicks, 1).jsonData();
    ASSERT_TRUE(set->performDrop({DroppedSoundItem{hostile}}, 0));
    EXPECT_EQ(heard(), std::vector<float>{engine::testing::voiceCode(3)});

    // Index 8 is not in the catalogue, so the drop is refused and nothing is heard.
    const std::string unknown = TKSound(8, "voice_5", "Five", SC_VoiceNumbers, 1).jsonData();
    EXPECT_FALSE(set->performDrop({DroppedSoundItem{unknown}}, 0));
    EXPECT_TRUE(heard().empty());
}

}  // namespace
}  // namespace tickora::sounds
