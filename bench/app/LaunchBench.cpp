// From the start of the `tickora` process to its main screen on view: the
// program runs as a user starts it (offscreen, a fresh library in a temporary
// folder each time, the sound device opened and the samples decoding in the
// background) and the clock stops at the screen's "--> viewDidAppear" line in
// the diagnostics output. The process is then asked to end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the application once; the seconds until its main screen appeared, or a
// negative number when it never did.
double secondsToMainScreen(const std::filesystem::path& home) {
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "XDG_DATA_HOME=" + (home / "data").string(),
                                    "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "XDG_RUNTIME_DIR=" + home.string(),
                                    std::string("TICKORA_RESOURCES=") + TICKORA_RESOURCES_DIR};
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("PATH=", 0) == 0 || entry.rfind("HOME=", 0) == 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return -1;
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
    double seconds = -1;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
            seen.append(buffer, std::size_t(n));
            if (seen.find("--> viewDidAppear") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    return seconds;
}

void BM_ProcessStartToMainScreen(benchmark::State& state) {
    const auto home =
        std::filesystem::temp_directory_path() / ("tickora-launch-bench-" + std::to_string(getpid()));
    for (auto _ : state) {
        const double seconds = secondsToMainScreen(home);
        if (seconds < 0) {
            state.SkipWithError("the main screen never appeared");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_ProcessStartToMainScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
