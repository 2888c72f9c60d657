// The monkey: launches the program through its delegate in a home of its own
// with the demo library, on the offscreen display, and for the time given sends
// seeded random input to whatever is on screen. It prints its seed first; a
// crash prints the seed and the last 50 actions. At the end it prints the
// actions sent and the screens reached.
//
//   tickora_monkey [--seed N] [--seconds S | --minutes M] [--verbose]
//
// The actions are sent from a timer of Qt's event loop rather than from a plain
// loop: a menu, a dialog or a drag opened by an action runs an event loop of its
// own, and the timer keeps the monkey acting (and pressing Escape) inside it.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <typeinfo>

#include "app/monkey/ActionLog.h"
#include "app/monkey/NestedLoops.h"
#include "app/monkey/WindowMonkey.h"
#include "app/navigation/Coordinator.h"
#include "app/testing/LaunchedProgram.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace {

struct Options {
    std::uint64_t seed = 0;
    bool seedGiven = false;
    double seconds = 60;
    bool verbose = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
            options.seedGiven = true;
        } else if (arg == "--seconds" && hasValue) {
            options.seconds = std::strtod(argv[++i], nullptr);
        } else if (arg == "--minutes" && hasValue) {
            options.seconds = 60 * std::strtod(argv[++i], nullptr);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            std::fprintf(stderr, "usage: %s [--seed N] [--seconds S | --minutes M] [--verbose]\n", argv[0]);
            return false;
        }
    }
    if (!options.seedGiven)
        options.seed = std::random_device{}() ^
                       std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return options.seconds > 0;
}

// The dynamic type's name of a screen: taken through a reference, so that
// typeid reads the object and nothing else.
template <class Screen>
const char* typeNameOf(const Screen& screen) {
    return typeid(screen).name();
}

// The screen in front, as the program names it: the sheet or page presented.
std::string screenInFront(tickora::Window* window) {
    std::string out;
    if (auto top = tickora::uitest::topPresented(window))
        out = "presented " + top->title() + " (" + typeNameOf(*top) + ")";
    if (const auto& library = tickora::Coordinator::shared().navigationController()) {
        if (auto sheet = library->presentedViewController()) {
            auto* navigation = dynamic_cast<tickora::NavigationController*>(sheet.get());
            auto page =
                navigation && navigation->topViewController() ? navigation->topViewController() : sheet;
            out += (out.empty() ? "" : " | ") + std::string("sheet ") + page->title() + " (" +
                   typeNameOf(*page) + ")";
        } else if (auto page = library->topViewController()) {
            out += (out.empty() ? "" : " | ") + std::string("library ") + page->title() + " (" +
                   typeNameOf(*page) + ")";
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    // Everything the program writes, the desktop's dialogs included, stays in a
    // folder of this run's own.
    tickora::TemporaryDirectory home;
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home.path() / ".config").string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home.path() / ".local/share").string()));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((home.path() / ".cache").string()));

    std::printf("monkey: seed %llu, %.0f seconds\n", static_cast<unsigned long long>(options.seed),
                options.seconds);
    std::fflush(stdout);

    tickora::monkey::ActionLog log;
    log.setSeed(options.seed);
    tickora::monkey::installCrashReport(log);

    // The developer log stays quiet unless asked for: the run prints its figures.
    if (!options.verbose) tickora::DevLog::setSink([](const std::string&) {});

    std::filesystem::create_directories(home.path() / "tickora");
    tickora::apptest::LaunchedProgram program(home.path() / "tickora");
    if (!program.installDemoLibrary()) {
        std::fprintf(stderr, "monkey: the demo library did not install\n");
        return 1;
    }
    if (tickora::Window* window = program.window()) {
        window->resize(1280, 800);
        window->show();
    }
    program.settle();

    tickora::monkey::WindowMonkey monkey(options.seed, log);
    std::mt19937_64 pace(options.seed ^ 0x9e3779b97f4a7c15ull);
    QElapsedTimer clock;
    clock.start();
    const qint64 endMs = qint64(options.seconds * 1000);

    QEventLoop loop;
    int depth = 0;  // actions running now: more than one while a menu or dialog runs its own loop
    tickora::monkey::NestedLoops nested;
    std::string lastLeaving;
    bool tickPosted = false;
    std::function<void()> tick;
    const auto postTick = [&] {
        if (std::exchange(tickPosted, true)) return;
        QTimer::singleShot(0, &loop, tick);
    };
    tick = [&] {
        tickPosted = false;
        // The next action is due as soon as the event loop turns, whichever loop
        // that is (a timer being run is not run again by a loop nested in it).
        const bool timeUp = clock.elapsed() >= endMs;
        if (timeUp && depth == 0) {
            loop.quit();
            return;
        }
        if (timeUp && clock.elapsed() > endMs + 30000) {
            // Half a minute of leaving has not closed what the program opened: it hangs.
            std::fprintf(stderr, "monkey: stuck in a menu, dialog or drag that the monkey cannot leave\n");
            log.dump(2, "stuck");
            std::fflush(stderr);
            std::_Exit(3);
        }
        if (nested.endedEveryLoop()) return;  // the loops are ending; the main loop posts again
        postTick();
        ++depth;
        nested.noteAction(depth);
        if (nested.shouldLeave(depth, timeUp)) {
            // Out of the menus and dialogs still open, back to the main loop (at
            // the end, or when they nest deeper or last longer than a user's would).
            const std::string leaving = nested.leave(program.window());
            // Once for each way out: the actions that opened it stay in the log.
            if (leaving != lastLeaving) log.record(leaving);
            lastLeaving = leaving;
            program.advance(0.1);
        } else {
            monkey.noteScreens(screenInFront(program.window()));
            monkey.step();
            if (options.verbose && monkey.actionsSent() % 100 == 0)
                std::printf("monkey: %llu actions\n", static_cast<unsigned long long>(monkey.actionsSent()));
            // The time a user takes between two actions: what falls due runs.
            program.advance(std::uniform_real_distribution<double>(0.02, 0.8)(pace));
        }
        --depth;
    };
    postTick();
    // The program may ask to quit (it never should from the monkey's input),
    // which ends every loop; the run goes on until its time is up.
    for (int restarts = 0;;) {
        loop.exec();
        if (nested.endedEveryLoop()) {
            // The monkey ended the loops itself to leave one nothing held open.
            nested.allowLoopsAgain();
            postTick();
            continue;
        }
        if (clock.elapsed() >= endMs && depth == 0) break;
        if (++restarts > 3) {
            std::fprintf(stderr, "monkey: the program keeps ending the event loop; seed %llu\n",
                         static_cast<unsigned long long>(options.seed));
            log.dump(2, "the program keeps ending the event loop");
            return 1;
        }
        log.record("(the event loop was asked to end; the run goes on)");
        postTick();
    }

    std::printf("monkey: seed %llu: %llu actions sent in %.0f seconds, %zu screens reached\n",
                static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(monkey.actionsSent()), clock.elapsed() / 1000.0,
                monkey.screensReached().size());
    std::printf("monkey: nested loops left by Escape %d times, by closing what Escape did not %d times, "
                "by ending every loop %d times\n",
                nested.escapes(), nested.closes(), nested.loopsEnded());
    for (const auto& screen : monkey.screensReached()) std::printf("  %s\n", screen.c_str());
    std::fflush(stdout);
    return 0;
}
