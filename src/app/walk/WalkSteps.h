// The steps of the walk, in the order a user would take them: the main screen,
// the library's keypad, a playlist set to advance by itself playing through,
// the line editor and a saved rhythm, a goal that shows the practice just
// played, a backup made and restored, a library file exported and imported
// into a fresh home, and the transcribe screen with a song from a local file,
// its markers and a loop.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/walk/WalkRun.h"
#include "app/walk/WindowWalker.h"

namespace tickora {
class OfflineAudioOutputUnit;
namespace apptest {
class LaunchedProgram;
}

namespace walk {

class WalkSteps {
  public:
    WalkSteps(std::filesystem::path home, std::filesystem::path gallery, bool dump);
    ~WalkSteps();

    // Runs every step; true when each passed or failed as expected.
    bool run();

  private:
    // The program launched in a home of its own (a folder under the run's home).
    void launch(const std::string& homeName);
    void shot(const std::string& name, const std::string& caption);
    // Back to the main screen with the library's tabs, whatever the last step left open.
    void calm();
    // The audio the engine would have sent to the sound card for `seconds`, with
    // the virtual clock moving alongside.
    void play(double seconds);
    void agreeAndExpectImportComplete(const std::string& question, const std::string& agree,
                                      const std::string& what, const std::string& shotName,
                                      const std::string& caption);

    void mainScreen();
    void playlistChosen();
    void newPlaylist();
    void libraryKeypad();
    void playlistPlaysThrough();
    void lineEditorSavesARhythm();
    void goalShowsPracticeJustPlayed();
    void backupMadeAndRestored();
    void libraryFileExportedAndImportedIntoAFreshHome();
    void transcribeALocalSong();

    std::filesystem::path home_;
    std::filesystem::path files_;  // where the user keeps files (the song, the exported library file)
    bool dump_ = false;
    std::unique_ptr<apptest::LaunchedProgram> program_;
    OfflineAudioOutputUnit* speakers_ = nullptr;
    std::unique_ptr<WindowWalker> walker_;
    std::unique_ptr<WalkRun> run_;
    std::filesystem::path gallery_;
};

}  // namespace walk
}  // namespace tickora
