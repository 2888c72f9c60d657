// Saving a picture to the user's pictures (the desktop's stand-in for the photo
// library): a PNG under a new name in the XDG pictures folder, never over an
// existing file. The end of the save is logged as "Save finished!".
#pragma once

#include <QImage>
#include <QString>

#include "platform/Error.h"

#include <optional>
#include <string>

namespace tickora {

class ImageSaver {
  public:
    // The saved file's path, or why it could not be written.
    Result<QString> saveImage(const QImage& image, const QString& baseName = "Tickora");
    // The end of a save; the error is not looked at.
    void saveCompleted(const QImage& image, const std::optional<std::string>& error);

    // The folder pictures are saved in; tests redirect it.
    static QString picturesFolder();
    static void setPicturesFolderForTesting(const QString& folder);
};

}  // namespace tickora
