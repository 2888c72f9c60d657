// Test support for the media layer and its players: generated song files (a
// sine WAV written by AudioFile, a short movie made by the ffmpeg command) and
// a pump that drives the manual main queue while mpv works on its own threads.
// Header-only, for test executables.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/audio/AudioFile.h"
#include "platform/media/MediaPlayer.h"

namespace tickora::mediatest {

// Mono float WAV at 44,100 Hz.
inline bool writeSineWav(const std::filesystem::path& path, double seconds, double frequency = 440.0) {
    const auto frames = static_cast<std::size_t>(seconds * 44100.0);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / 44100.0));
    return AudioFile::writeWav(path, samples.data(), frames, 1).ok();
}

// Runs a program with its arguments (no shell), its standard output discarded;
// true when it exits with 0.
inline bool run(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Its output would only clutter the test log; errors still go to stderr.
        if (const int devNull = open("/dev/null", O_WRONLY); devNull >= 0) dup2(devNull, STDOUT_FILENO);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool hasFfmpeg() {
    return run({"ffmpeg", "-hide_banner", "-loglevel", "quiet", "-version"});
}

// Two seconds of a moving test picture with a tone, as MPEG-4 in an .mp4.
inline bool makeVideoFile(const std::filesystem::path& path) {
    return run({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                "testsrc=size=96x64:rate=10:duration=2", "-f", "lavfi", "-i", "sine=frequency=440:duration=2",
                "-c:v", "mpeg4", "-c:a", "aac", "-shortest", path.string()});
}

// Runs the main queue's work until `done` holds, waiting for mpv's news in
// between (woken by mpv, never by a clock); false after `timeoutSeconds` of no
// success.
inline bool pumpUntil(ManualMainQueue& queue, MediaPlayer& player, const std::function<bool()>& done,
                      double timeoutSeconds = 20.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (true) {
        queue.runPending();
        if (done()) return true;
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        player.waitForEvents(std::min(left, 0.5));
    }
}

// The player every test makes: no sound card, no picture, no waiting in real time.
inline MediaPlayer::Configuration headless() {
    MediaPlayer::Configuration configuration;
    configuration.audioOutput = "null";
    configuration.untimedAudio = true;
    configuration.videoOutput = "null";
    return configuration;
}

}  // namespace tickora::mediatest
