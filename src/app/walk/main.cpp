// The walk: the program as a new user meets it, launched as `main` launches it
// (through its application delegate) in a fresh home, and driven only through
// its window by clicks and key presses on what is on screen. Each page and sheet
// it opens is grabbed into the gallery folder with an index (gallery.md); each
// step checks what the user would see and names itself when it is not there.
//
//   tickora_walk [--gallery DIR] [--dump]
//
// It runs under the offscreen display (the default, as in the tests) or on a
// real one (`xvfb-run -a env QT_QPA_PLATFORM=xcb tickora_walk`). Exit status 0
// when every step passed or failed as expected, 1 otherwise.
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/testing/LaunchedProgram.h"
#include "app/walk/WalkRun.h"
#include "app/walk/WalkSteps.h"
#include "app/walk/WindowWalker.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
    std::filesystem::path gallery = std::filesystem::current_path() / "walk-gallery";
    bool dump = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--gallery") && i + 1 < argc) {
            gallery = argv[++i];
        } else if (!std::strcmp(argv[i], "--dump")) {
            dump = true;
        } else {
            std::fprintf(stderr, "usage: %s [--gallery DIR] [--dump]\n", argv[0]);
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::filesystem::remove_all(gallery);

    // A fresh home: everything the program and the desktop's dialogs write stays
    // in a folder of this run's own.
    tickora::TemporaryDirectory home;
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home.path() / ".config").string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home.path() / ".local/share").string()));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((home.path() / ".cache").string()));
    tickora::DevLog::setSink([](const std::string&) {});

    tickora::walk::WalkSteps steps(home.path(), gallery, dump);
    const bool passed = steps.run();
    return passed ? 0 : 1;
}
