// The desktop's stand-in for handing a finished file to the share sheet: a
// window-modal save dialog that answers the chosen path, or none when the user
// cancels. Answered through signals, so the event loop, the audio and the main
// queue keep running while it is open.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tickora {

class SaveFileDialog {
  public:
    // `filter` as Qt writes it ("WAV audio (*.wav)"); the suggested name's
    // extension is added when the user types a name without one.
    static void ask(QWidget* window, const std::string& title, const std::string& filter,
                    const std::filesystem::path& suggested,
                    std::function<void(std::optional<std::filesystem::path>)> chosen);
};

}  // namespace tickora
