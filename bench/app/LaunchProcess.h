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

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tickora::bench {

struct LaunchResult {
    double seconds = -1;          // negative when the main screen never appeared
    double peakMegabytes = 0;     // the process's highest resident size until then
    double settledPeakMegabytes = 0;  // the same, `settleSeconds` later (0 when not asked)
};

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
    char program[] = TICKORA_APP;
    std::vector<std::string> args = arguments;
    std::vector<char*> argv = {program};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    running.start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&running.pid, program, &actions, nullptr, argv.data(), envp.data());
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
        if (settleSeconds > 0) {
            runFor(running, settleSeconds);
            result.settledPeakMegabytes = peakResidentMegabytes(running.pid);
        }
    }
    endProgram(running);
    return result;
}

}  // namespace tickora::bench
