// What happens to a finished recording of the output: the desktop has no share
// sheet, so a save dialog asks where a copy of "tickora_recording.wav" should go,
// and the copy is made there. The recording itself stays where the engine wrote
// it and is replaced by the next one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace tickora {

class Window;

inline constexpr const char* kErrorSavingRecording = "Error saving recording";

class RecordedAudioSaver {
  public:
    // Asks the user for a destination, starting from `suggested`, and answers the
    // chosen path or none (cancelled). Tests put in their own answer.
    using DestinationChooser =
        std::function<void(const std::filesystem::path& suggested,
                           std::function<void(std::optional<std::filesystem::path>)> chosen)>;

    // `window` answers the window the dialog belongs to.
    explicit RecordedAudioSaver(std::function<Window*()> window);

    // The engine's hand-over once a recording is closed (main thread).
    void shareRecordedAudio(const std::filesystem::path& recording);
    void setDestinationChooser(DestinationChooser chooser) { chooser_ = std::move(chooser); }

  private:
    void saveDialog(const std::filesystem::path& suggested,
                    std::function<void(std::optional<std::filesystem::path>)> chosen);

    std::function<Window*()> window_;
    DestinationChooser chooser_;
};

}  // namespace tickora
