// A save dialog offers the made file under a name a person would write, in the
// folder of the last save (while it exists) or the home folder.
#include "platform/SaveLocation.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/Paths.h"

namespace tickora {
namespace {

TEST(SaveLocationTest, TheOfferedNameLosesTheImportersMarksAndPercentEncoding) {
    const std::pair<const char*, const char*> cases[] = {
        {"{shr}My%20Presets[v2.41]_2026-12-15 10-00.zef", "My Presets 2026-12-15 10-00.zef"},
        {"{shr}Presets[v010]_stamp.zef", "Presets stamp.zef"},
        {"Tickora_Files_2026.zef", "Tickora Files 2026.zef"},
        {"Practice%20Log.csv", "Practice Log.csv"},
        {"Recording.wav", "Recording.wav"},
        {"{backup}[v1].zef", "Tickora.zef"},               // nothing readable left
        {"100%25 Tempo.csv", "100% Tempo.csv"},            // an encoded percent sign
        {"50% off.txt", "50% off.txt"},                    // not percent-encoded: kept
        {"Song [live] take.wav", "Song [live] take.wav"},  // brackets of the user's own
    };
    for (const auto& [made, offered] : cases)
        EXPECT_EQ(savelocation::readableFileName(made), offered) << made;
}

// A name typed without an extension gets the made file's, so the copy can be
// opened again by what reads that kind of file; a name with one keeps it.
TEST(SaveLocationTest, ANameTypedWithoutAnExtensionGetsTheMadeFilesOne) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/home/me/Walk Library", "/tmp/{shr}Walk[v010]_1.zef", "/home/me/Walk Library.zef"},
        {"/home/me/Walk Library.zef", "/tmp/a.zef", "/home/me/Walk Library.zef"},
        {"/home/me/Take 2.WAV", "/tmp/Recording.wav", "/home/me/Take 2.WAV"},
        {"/home/me/notes.txt", "/tmp/a.zef", "/home/me/notes.txt"},  // the user's own choice
        {"/home/me/Log", "/tmp/Practice Log", "/home/me/Log"},       // nothing to add
    };
    for (const auto& [chosen, made, saved] : cases)
        EXPECT_EQ(savelocation::withExtensionOf(chosen, made), std::filesystem::path(saved)) << chosen;
}

TEST(SaveLocationTest, DialogsOpenInTheHomeFolderThenInTheLastFolderUsedWhileItExists) {
    TemporaryDirectory root;
    const auto home = root.path() / "Home";
    std::filesystem::create_directories(home);
    savelocation::resetForTesting(home);
    EXPECT_EQ(savelocation::suggestedPath(root.path() / "tmp" / "{shr}A%20B[v1].zef"), home / "A B.zef");

    const auto chosen = root.path() / "Exports";
    std::filesystem::create_directories(chosen);
    savelocation::rememberChosen(chosen / "A B.zef");
    EXPECT_EQ(savelocation::startingFolder(), chosen);
    std::filesystem::remove_all(chosen);
    EXPECT_EQ(savelocation::startingFolder(), home);

    savelocation::resetForTesting();
}

}  // namespace
}  // namespace tickora
