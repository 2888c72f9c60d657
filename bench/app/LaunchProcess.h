// Starts the `tickora` program as a user would (offscreen, its data and
// settings under a given home, the sound device opened and the samples decoding
// in the background) and stops the clock at the main screen's "--> viewDidAppear"
// line in the diagnostics output; the process is then asked to end. The pieces
// (start, wait for a line, run on, processor time used, end) serve other
// measures of the running program too.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tickora::bench {

// A process's resident memory, split into anonymous pages (heap, stacks, the
// decoded samples) and file-backed ones (the program and its libraries, shared
// memory included), in megabytes.
struct ResidentMemory {
    double total = 0;
    double anonymous = 0;
    double fileBacked = 0;
};

struct LaunchResult {
    double seconds = -1;          // negative when the main screen never appeared
    double peakMegabytes = 0;     // the process's highest resident size until then
    double settledPeakMegabytes = 0;  // the same, `settleSeconds` later (0 when not asked)
    ResidentMemory atMainScreen;      // resident when the main screen appeared
    ResidentMemory settled;           // resident `settleSeconds` later
    // The heavy libraries mapped at the main screen that only the video player
    // needs (the web engine, OpenGL drivers and their compiler), by file name.
    std::vector<std::string> videoOnlyLibraries;
};

inline ResidentMemory residentMemory(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    ResidentMemory memory;
    while (std::getline(rollup, line)) {
        if (line.rfind("Rss:", 0) == 0) memory.total = std::atof(line.c_str() + 4) / 1024.0;
        if (line.rfind("Anonymous:", 0) == 0) memory.anonymous = std::atof(line.c_str() + 10) / 1024.0;
    }
    memory.fileBacked = memory.total - memory.anonymous;
    return memory;
}

// The mapped files of a process whose names hold one of `patterns`, each once.
inline std::vector<std::string> mappedFilesMatching(pid_t pid, const std::vector<std::string>& patterns) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    std::vector<std::string> found;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string name = std::filesystem::path(line.substr(slash)).filename().string();
        for (const auto& pattern : patterns)
            if (name.find(pattern) != std::string::npos &&
                std::find(found.begin(), found.end(), name) == found.end())
                found.push_back(name);
    }
    return found;
}

// The web engine, an OpenGL driver (Mesa's, with its LLVM compiler) and Qt's
// OpenGL-based quick scene. GL's vendor-neutral dispatch libraries (libGL,
// libEGL, libGLX: under 2 MB, no driver) come with Qt's GUI library itself.
inline std::vector<std::string> videoOnlyLibrariesMapped(pid_t pid) {
    return mappedFilesMatching(pid, {"libQt6WebEngine", "libQt6Quick", "libgallium", "swrast", "libLLVM",
                                     "_dri.so", "libGLX_mesa", "libEGL_mesa"});
}

// The resident high-water mark of a running process, in megabytes.
inline double peakResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// The program running on the data under `home` (made when missing), its
// diagnostics output read through `output`; `arguments` follow the program's name.
struct RunningProgram {
    pid_t pid = 0;
    int output = -1;
    std::chrono::steady_clock::time_point start;
    bool ok() const { return pid > 0 && output >= 0; }
};

inline RunningProgram spawnProgram(const std::filesystem::path& home, const std::vector<std::string>& arguments = {}) {
    std::filesystem::create_directories(home);
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "XDG_DATA_HOME=" + (home / "data").string(),
                                    "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "XDG_RUNTIME_DIR=" + home.string(),
                                    std::string("TICKORA_RESOURCES=") + TICKORA_RESOURCES_DIR,
                                    // the line the clock waits for is in the developer log
                                    "TICKORA_DEV_LOG=stderr"};
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("PATH=", 0) == 0 || entry.rfind("HOME=", 0) == 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    RunningProgram running;
    int fds[2];
    if (pipe(fds) != 0) return running;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // TICKORA_BENCH_APP names another build of the program, so that two builds
    // can be timed by one bench, their runs interleaved under the same load.
    const char* chosen = std::getenv("TICKORA_BENCH_APP");
    std::string program = chosen && *chosen ? chosen : TICKORA_APP;
    std::vector<std::string> args = arguments;
    std::vector<char*> argv = {program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    running.start = std::chrono::steady_clock::now();
    const int spawned =
        posix_spawn(&running.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        running.pid = 0;
        return running;
    }
    running.output = fds[0];
    return running;
}

// Reads the output until `line` appears; false when the program ended first.
inline bool waitForLine(const RunningProgram& running, const std::string& line) {
    std::string seen;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(running.output, buffer, sizeof buffer)) > 0) {
        seen.append(buffer, std::size_t(n));
        if (seen.find(line) != std::string::npos) return true;
        // Keep only the tail, where the line being looked for may have begun.
        if (seen.size() > 8192) seen.erase(0, seen.size() - 64);
    }
    return false;
}

// Lets the program run `seconds` longer, its output drained so that it never
// blocks writing its log.
inline void runFor(const RunningProgram& running, double seconds) {
    char buffer[4096];
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    fcntl(running.output, F_SETFL, O_NONBLOCK);
    while (std::chrono::steady_clock::now() < until) {
        while (read(running.output, buffer, sizeof buffer) > 0) {
        }
        usleep(20000);
    }
}

// The processor time the process has used so far (user and system), in seconds.
inline double processorSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());  // utime, stime
        if (i == 15) break;
    }
    return ticks / double(sysconf(_SC_CLK_TCK));
}

inline void endProgram(RunningProgram& running) {
    if (running.pid > 0) {
        kill(running.pid, SIGTERM);
        int status = 0;
        waitpid(running.pid, &status, 0);
    }
    if (running.output >= 0) close(running.output);
    running = {};
}

// Runs the application once on the data under `home` (made when missing). With
// `settleSeconds`, the process is left running that long after its main screen
// appeared (the library and samples go on loading) and its peak read again.
inline LaunchResult launchToMainScreen(const std::filesystem::path& home, double settleSeconds = 0) {
    LaunchResult result;
    RunningProgram running = spawnProgram(home);
    if (!running.ok()) return result;
    if (waitForLine(running, "--> viewDidAppear")) {
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - running.start).count();
        result.peakMegabytes = peakResidentMegabytes(running.pid);
        result.atMainScreen = residentMemory(running.pid);
        result.videoOnlyLibraries = videoOnlyLibrariesMapped(running.pid);
        if (settleSeconds > 0) {
            runFor(running, settleSeconds);
            result.settledPeakMegabytes = peakResidentMegabytes(running.pid);
            result.settled = residentMemory(running.pid);
        }
    }
    endProgram(running);
    return result;
}

// The last run's memory as benchmark counters, and the video-only libraries it
// had mapped on the log.
template <typename State>
void reportMemory(State& state, const LaunchResult& run) {
    state.counters["resident MB"] = run.atMainScreen.total;
    state.counters["anon MB"] = run.atMainScreen.anonymous;
    state.counters["file MB"] = run.atMainScreen.fileBacked;
    state.counters["resident MB 3 s later"] = run.settled.total;
    state.counters["anon MB 3 s later"] = run.settled.anonymous;
    state.counters["file MB 3 s later"] = run.settled.fileBacked;
    state.counters["video-only libraries"] = double(run.videoOnlyLibraries.size());
    for (const auto& name : run.videoOnlyLibraries)
        std::fprintf(stderr, "mapped at the main screen: %s\n", name.c_str());
}

}  // namespace tickora::bench
