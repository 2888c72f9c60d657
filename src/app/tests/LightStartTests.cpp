// The launched program's first screen comes up without the browser engine and
// without an OpenGL driver in the process: the video-site player's engine is a
// module loaded when the first such player is made, and so are the PDF pages,
// the camera dialogs, the OpenGL video view (Qt's OpenGL libraries) and the
// song tag reader (TagLib, loaded at the music folder's first song); the sound
// file library waits for the first sound file read after the screen. What a
// start stores in the settings goes out with their delayed write, not synced
// before the first screen, and is still there for the next start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/testing/LaunchedProgram.h"
#include "main/state/MixerLayout.h"
#include "platform/Paths.h"
#include "platform/data/PersistentDomain.h"
#include "platform/data/UserDefaults.h"
#include "platform/media/views/GlVideoModule.h"
#include "platform/mediawidgets/MediaWidgetsModule.h"
#include "platform/webvideo/views/WebVideoModule.h"
#include "practice/log/PracticeEventEditorModel.h"

namespace tickora {
namespace {

// The names of the files mapped into this process that hold one of `parts`.
std::string mappedFilesHolding(std::initializer_list<const char*> parts) {
    std::ifstream maps("/proc/self/maps");
    std::string line, found;
    while (std::getline(maps, line))
        for (const char* part : parts)
            if (line.find(part) != std::string::npos &&
                found.find(line.substr(line.find('/'))) == std::string::npos)
                found += line.substr(line.find('/')) + "\n";
    return found;
}

TEST(LightStartTest, TheMainScreenComesUpWithoutTheWebEngineOrOpenGL) {
    // Tests before this one in the same process may have shown a PDF or asked
    // the keychain: the launch must add none of those libraries.
    const std::string before = mappedFilesHolding({"libQt6Pdf", "libQt6Multimedia", "libsecret", "libsndfile"});
    const bool mediaModuleBefore = MediaWidgetsModule::isLoaded();
    TemporaryDirectory home;
    apptest::LaunchedProgram program(home.path());
    ASSERT_NE(program.window(), nullptr);
    EXPECT_FALSE(WebVideoModule::isLoaded());
    EXPECT_FALSE(GlVideoModule::isLoaded());
    EXPECT_EQ(
        mappedFilesHolding({"libQt6WebEngine", "libQt6OpenGL", "libtag.", "swrast", "libLLVM", "libgallium"}),
        "");
    // Nor the PDF viewer's or the camera's libraries, nor the keychain's, nor
    // the sound file library and its codecs.
    EXPECT_EQ(MediaWidgetsModule::isLoaded(), mediaModuleBefore);
    EXPECT_EQ(mappedFilesHolding({"libQt6Pdf", "libQt6Multimedia", "libsecret", "libsndfile"}), before);
}

TEST(LightStartTest, WhatAStartStoresInTheSettingsIsThereForTheNextStart) {
    TemporaryDirectory home;
    std::filesystem::path settingsFile;
    {
        apptest::LaunchedProgram program(home.path());
        ASSERT_NE(program.window(), nullptr);
        settingsFile = UserDefaults::fileForSuite(UserDefaults::kStandardSuiteName);
    }
    PersistentDomain::flushAll();  // what the process's exit does with a write still pending
    UserDefaults nextStart(UserDefaults::kStandardSuiteName, {settingsFile, nullptr});
    EXPECT_EQ(nextStart.objectForKey(kVolumeMixerOnKey), Value(true));
    EXPECT_FALSE(nextStart.objectForKey(kDefault_PracticeEvent_TimerType).isNull());
    EXPECT_TRUE(nextStart.objectForKey(kDefault_PracticeEvent_TimerLastResetDate).toDate().has_value());
}

}  // namespace
}  // namespace tickora
