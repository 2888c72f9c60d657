/*
 * Writes a picture as a new PNG in the pictures folder and returns its path or the reason it
 * failed; tests can point the folder elsewhere.
 */
#include "exchange/attachments/views/ImageSaver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/DevLog.h"

namespace tickora {

namespace {

QString& testFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString ImageSaver::picturesFolder() {
    // An empty test folder means none has been set.
    if (!testFolder().isEmpty()) return testFolder();
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void ImageSaver::setPicturesFolderForTesting(const QString& folder) {
    testFolder() = folder;
}

Result<QString> ImageSaver::saveImage(const QImage& image, const QString& baseName) {
    std::optional<std::string> error;
    std::optional<QString> saved;
    const QString folder = picturesFolder();
    if (image.isNull()) {
        error = "there is no picture to save.";
    } else if (folder.isEmpty() || !QDir().mkpath(folder)) {
        error = "the pictures folder " + (folder.isEmpty() ? std::string("is not known") : "\"" + folder.toStdString() + "\" cannot be made") + ".";
    } else {
        const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd_HH-mm-ss");
        QString path = QDir(folder).filePath(baseName + "_" + stamp + ".png");
        // A name already taken gets a counter: if Tickora_<stamp>.png exists, the next try is
        // Tickora_<stamp>_2.png, then _3, and so on.
        for (int n = 2; QFile::exists(path); ++n)
            path = QDir(folder).filePath(baseName + "_" + stamp + "_" + QString::number(n) + ".png");
        // Written whole or not at all.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit())
            saved = path;
        else
            error = file.errorString().toStdString() + ".";
    }
    // saveCompleted runs on every path, with no error on success.
    saveCompleted(image, error);
    // A failure comes back as an ImageSaver error with code 1 and the message set above.
    if (!saved) return Error("ImageSaver", 1, *error);
    return *saved;
}

void ImageSaver::saveCompleted(const QImage&, const std::optional<std::string>&) {
    DevLog::write("Save finished!");
}

}  // namespace tickora
