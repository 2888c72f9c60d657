// A ready component for picking one song file: the desktop's file chooser for
// audio files, opened over a screen. The picked file itself is handed on (no
// copy is made here); of several only the first; a cancel calls nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tickora {

class DocumentPicker;

class DocumentPickerViewController {
  public:
    using OnFileSelected = std::function<void(const std::optional<std::filesystem::path>& file)>;

    explicit DocumentPickerViewController(OnFileSelected onFileSelected);
    ~DocumentPickerViewController();

    // Makes the chooser (once) and opens it over `over`.
    void present(QWidget* over);
    DocumentPicker* picker() const { return picker_.get(); }
    // What the chooser reports on a pick (tests call it directly).
    void documentPickerDidPickDocumentsAt(const std::vector<std::filesystem::path>& urls);

    // The audio files the chooser offers.
    static const std::vector<std::string>& audioExtensions();

  private:
    OnFileSelected onFileSelected_;
    std::unique_ptr<DocumentPicker> picker_;
};

}  // namespace tickora
