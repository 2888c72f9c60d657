// A helper program run by a test, with every wait bounded: the test gets a
// failure, never a hang, when the program stops answering, and a program still
// running when the test is done with it is killed and reaped.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tickora::testdata {

class ChildProcess {
  public:
    // Starts `program` with `arguments`, its standard output on a pipe to this process.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output_ = out[0];
    }
    ~ChildProcess() {
        kill();
        if (output_ >= 0) close(output_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // One byte from the program's output, or nothing once `timeout` has passed
    // or the output closed.
    std::optional<char> readByte(std::chrono::milliseconds timeout) {
        if (output_ < 0) return std::nullopt;
        pollfd ready{output_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(timeout.count())) != 1) return std::nullopt;
        char c = 0;
        if (read(output_, &c, 1) != 1) return std::nullopt;
        return c;
    }

    // The wait status once the program ended, or nothing when it is still
    // running after `timeout`; it is then killed.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        if (pid_ <= 0) return std::nullopt;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return status;
            }
            if (done < 0 || std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kill();
        return std::nullopt;
    }

    // SIGKILL, and the wait status it ended with.
    std::optional<int> kill() {
        if (pid_ <= 0) return std::nullopt;
        ::kill(pid_, SIGKILL);
        int status = 0;
        const pid_t done = waitpid(pid_, &status, 0);  // a killed process ends at once
        pid_ = -1;
        if (done <= 0) return std::nullopt;
        return status;
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

}  // namespace tickora::testdata
