// What the link routing asks of subsystems that make presets from media: an
// audio or video file opened into the program, and a video-site link. Each
// subsystem installs its pair at start-up; an empty pair matches nothing, so a
// program without that subsystem treats such a file or link as unknown.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tickora {

class Preset;

struct OpenURLServices {
    using PresetCompletion = std::function<void(const std::shared_ptr<Preset>& preset)>;

    // An audio or video file a preset can be made from.
    std::function<bool(const std::string& fileURL)> isPotentialTranscribePresetWithFileUrl;
    std::function<void(const std::string& fileURL, PresetCompletion completion)> createPresetFromFileURL;
    // A video-site link a preset can be made from.
    std::function<bool(const std::string& url)> isPotentialTranscribePresetWithWebUrl;
    std::function<void(const std::string& url, PresetCompletion completion)> createPresetFromYoutubeSource;

    // Main thread. Replaces what was installed.
    static void install(OpenURLServices services);
    static const OpenURLServices& current();
    static void resetForTesting() { install({}); }
};

}  // namespace tickora
