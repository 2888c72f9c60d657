// Starts the `tickora` program as a user would (offscreen, its data and
// settings under a given home, the sound device opened and the samples decoding
// in the background) and stops the clock at the main screen's "--> viewDidAppear"
// line in the diagnostics output; the process is then asked to end.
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

// Runs the application once on the data under `home` (made when missing). With
// `settleSeconds`, the process is left running that long after its main screen
// appeared (the library and samples go on loading) and its peak read again.
inline LaunchResult launchToMainScreen(const std::filesystem::path& home, double settleSeconds = 0) {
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

    LaunchResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char program[] = TICKORA_APP;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
            seen.append(buffer, std::size_t(n));
            if (seen.find("--> viewDidAppear") != std::string::npos) {
                result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                result.peakMegabytes = peakResidentMegabytes(pid);
                if (settleSeconds > 0) {
                    // Keep the pipe drained so the program never blocks writing its log.
                    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(settleSeconds);
                    fcntl(fds[0], F_SETFL, O_NONBLOCK);
                    while (std::chrono::steady_clock::now() < until) {
                        while (read(fds[0], buffer, sizeof buffer) > 0) {
                        }
                        usleep(20000);
                    }
                    result.settledPeakMegabytes = peakResidentMegabytes(pid);
                }
                break;
            }
            // Keep only the tail, where the line being looked for may have begun.
            if (seen.size() > 8192) seen.erase(0, seen.size() - 64);
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return result;
}

}  // namespace tickora::bench
