// Rhythm-generator files opened from outside: a good file makes one preset, a
// bad one makes nothing and says why.
#include <fstream>

#include "notation/EncodedPatternLimits.h"

#include "PresetToolsFixture.h"
#include "rhythm/tools/presets/RhythmGeneratorImport.h"

namespace tickora::testing {
namespace {

// The installed services create the base preset as a fixture preset at tempo 120 and pass it to
// the import's configure step, so values the import sets through configure override 120. Logged
// events are collected.
class RhythmGeneratorImportTest : public PresetToolsFixture {
  protected:
    void SetUp() override {
        PresetToolsFixture::SetUp();
        RhythmPresetServices services;
        // The library's base preset, as far as this import needs it.
        services.createBasePreset = [this](const std::string& name, const Setlist::Ptr&, std::int64_t,
                                           const std::vector<Tag::Ptr>&, ManagedObjectContext&,
                                           const RhythmPresetServices::Configure& configure) {
            auto p = preset(name);
            p->setTempo(Value(120));
            configure(p);
        };
        services.logEvent = [this](const std::string& event) { events.push_back(event); };
        RhythmPresetServices::install(services);
    }
    // Writes the contents as raw bytes into the fixture's temporary directory and returns the
    // path.
    std::filesystem::path file(const std::string& name, const std::string& contents) {
        const auto path = dir->path() / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    // Imports with no playlist at row 0; each preset the import makes is collected in made.
    bool import(const std::filesystem::path& path, Error* error) {
        return RhythmGeneratorImport::createPresetFromRhythmGenerator(
            path, nullptr, 0, error, [this](const Preset::Ptr& p) { made.push_back(p); });
    }

    std::vector<std::string> events;
    std::vector<Preset::Ptr> made;
};

TEST_F(RhythmGeneratorImportTest, ACompactLinkBecomesARandomRhythmPreset) {
    const auto path = file("groove.rpat", "https://share.example/d?v=2&t=90&s=7,8&n=4(1,1,1,1)+2(1)+4(2,-2)");
    Error error;
    // The import reports success at once, but the preset is made only when the main queue runs its
    // pending work.
    ASSERT_TRUE(import(path, &error));
    EXPECT_TRUE(made.empty());  // the store work waits for the main queue
    mainQueue->runPending();

    ASSERT_EQ(made.size(), 1u);
    const auto& p = made[0];
    EXPECT_EQ(p->name(), "Random Rhythm \U0001F3B2");
    EXPECT_EQ(p->tempoValue(), 90);
    const auto tags = p->getTagsIncludingSystemTags(false);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]->tagName(), "\U0001F3B2");
    // The file's tempo, signature and the leading number of each note group show up as tempo 90,
    // 7/8 and rates 4, 2, 4, with no custom accents.
    const auto line = p->met0();
    EXPECT_EQ(line->timeSignatureTopValue(), 7);
    EXPECT_EQ(line->timeSignatureBottomValue(), 8);
    EXPECT_EQ(line->rateListNoteRates(), Value(Array{4, 2, 4}));
    EXPECT_EQ(line->rateList().at(0), Value(4));
    EXPECT_EQ(line->soundIndexForStickingLetter(3), 10);
    EXPECT_EQ(line->customAccents(), Value(Array{}));
    EXPECT_EQ(events, std::vector<std::string>{"rhythm generator import used"});
}

// Tempos are clamped to 1 through 2000. All files are imported before one runPending, and made[i]
// is checked against cases[i], so the presets must come out in import order.
TEST_F(RhythmGeneratorImportTest, ATempoOutsideThePlayableRangeIsClamped) {
    const struct {
        const char* tempo;
        std::int64_t stored;
    } cases[] = {{"100000", 2000}, {"2001", 2000}, {"0", 1}, {"-5", 1}, {"2000", 2000}};
    for (const auto& c : cases) {
        Error error;
        ASSERT_TRUE(import(
            file("t.rpat", std::string("https://share.example/d?v=2&t=") + c.tempo + "&s=4,4&n=4(1,1,1,1)"),
            &error))
            << c.tempo;
    }
    mainQueue->runPending();
    ASSERT_EQ(made.size(), std::size(cases));
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->tempoValue(), cases[i].stored) << cases[i].tempo;
}

TEST_F(RhythmGeneratorImportTest, ABadFileMakesNothing) {
    struct Case {
        const char* name;
        std::filesystem::path path;
        std::string domain;
    };
    // One group plus kMaximumNoteGroupsPerPattern more gives one group past the limit.
    std::string tooManyGroups = "https://x/d?v=2&t=90&s=4,4&n=1(1)";
    for (std::int64_t i = 0; i < notation::kMaximumNoteGroupsPerPattern; ++i) tooManyGroups += "+1(1)";
    // A missing file, a folder and 300 KiB of text fail with the import's own domain, so size is
    // refused before any decoding; text that is not a pattern fails in DecodingError, and too many
    // groups fail in RhythmPattern.
    const Case cases[] = {
        {"missing", dir->path() / "missing.rpat", kRhythmGeneratorErrorDomain},
        {"a folder", dir->path(), kRhythmGeneratorErrorDomain},
        {"too large", file("huge.rpat", std::string(300 * 1024, '{')), kRhythmGeneratorErrorDomain},
        {"not a pattern", file("text.rpat", "hello"), "DecodingError"},
        {"too many groups", file("link.rpat", tooManyGroups), "RhythmPattern"},
    };
    for (const auto& c : cases) {
        Error error;
        EXPECT_FALSE(import(c.path, &error)) << c.name;
        EXPECT_EQ(error.domain, c.domain) << c.name;
        EXPECT_FALSE(error.localizedDescription.empty()) << c.name;
    }
    // Running the queue afterward shows that failed imports left no work behind: no preset, no
    // event, only the debug log line.
    mainQueue->runPending();
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(logged("DBG: Error decoding rhythm pattern: The rhythm file could not be read."));
}

}  // namespace
}  // namespace tickora::testing
