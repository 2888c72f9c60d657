// The desktop's file chooser for files of the given extensions. Picked files are
// handed on as they are (nothing is copied here); whoever keeps one copies it.
// A cancel tells nobody.
#pragma once

#include <QFileDialog>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

class DocumentPicker {
  public:
    using OnFileSelected = std::function<void(std::optional<std::vector<std::filesystem::path>>)>;

    DocumentPicker(const std::vector<std::string>& extensions, OnFileSelected onFileSelected);
    ~DocumentPicker();
    DocumentPicker(const DocumentPicker&) = delete;
    DocumentPicker& operator=(const DocumentPicker&) = delete;

    // The dialog; the owner presents it (present()).
    QFileDialog* picker() const { return picker_; }
    void present(QWidget* over);
    // What the dialog reports on a pick (tests call it directly).
    void documentPickerDidPickDocumentsAt(const std::vector<std::filesystem::path>& urls);

    // "Attachments (*.pdf *.PDF ...)": both cases, as Linux names are case-sensitive.
    static QString nameFilterForExtensions(const std::vector<std::string>& extensions,
                                           const QString& label = "Attachments");

  private:
    OnFileSelected onFileSelected_;
    QPointer<QFileDialog> picker_;
};

}  // namespace tickora
