// What the user reads at the start after the program ended without quitting
// (the lock file of the last run was still there): once, in words, with where
// the diagnostics log and the developer log are, a second after the window
// shows so that it comes over the first screen rather than under it.
#pragma once

#include <memory>
#include <string>

namespace tickora {

class Window;

class CrashNotice {
  public:
    static constexpr const char* kTitle = "Tickora Closed Unexpectedly";
    static constexpr double kDelaySeconds = 1.0;

    // Presents the notice over `window` after the delay when this launch found
    // that the last one crashed; nothing otherwise. The notice goes with this object.
    explicit CrashNotice(Window& window);
    ~CrashNotice();
    CrashNotice(const CrashNotice&) = delete;
    CrashNotice& operator=(const CrashNotice&) = delete;

    // The words, naming the diagnostics log's file.
    static std::string message();

  private:
    void present();

    Window& window_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
