// The demo presets page's rules: one button re-installs the demo presets and
// playlists (the import queue downloads both files from the maker's website and
// overwrites the demo items with them), and the page says "All Done" at once,
// without waiting: a download that fails is the import queue's to log, and the
// installed demo version then stays as it was. The page owns only its alert.
#pragma once

#include <functional>
#include <optional>

#include "platform/Observable.h"
#include "ui/helpers/AlertItem.h"

namespace tickora {

class DemoPresetSettingsModel : public ObservableObject {
  public:
    static constexpr const char* kTitle = "Demos";
    static constexpr const char* kReinstallButton = "Re-Install Demo Presets";
    static constexpr const char* kDoneTitle = "All Done";
    static constexpr const char* kDoneMessage = "Demo Presets & Playlists reinstalled";
    static constexpr const char* kDoneButton = "OK";

    // The import queue's two installs; empty ones are skipped.
    struct Port {
        std::function<void()> installDemoPresets;
        std::function<void()> installDemoPlaylists;
    };

    explicit DemoPresetSettingsModel(Port port) : port_(std::move(port)) {}

    Published<std::optional<AlertItem>> alert{this, std::nullopt};

    void reinstallDemoPresetsTapped();

  private:
    Port port_;
};

}  // namespace tickora
