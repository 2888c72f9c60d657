// Offering a file the practice log has just written (the CSV export, a year's
// backup) to the user: through the share entry the backup subsystem installs,
// or, until it does, a save dialog that copies the file where the user chooses.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tickora {

class ExportedFileOffer {
  public:
    // Asks for a destination starting from `suggested` and answers it, or none.
    using DestinationChooser =
        std::function<void(const std::filesystem::path& suggested,
                           std::function<void(std::optional<std::filesystem::path>)> chosen)>;

    // `chooser` empty: the save dialog over `window`, titled `title`, for `filter`.
    static void offer(const std::filesystem::path& file, QWidget* window, const std::string& title,
                      const std::string& filter, const DestinationChooser& chooser = {});
};

}  // namespace tickora
