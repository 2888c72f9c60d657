// The music-folder picker and the look-up of a picked file's library item.
#include "transcribe/sources/views/MediaPicker.h"

#include <QStringList>

#include <system_error>

#include "exchange/attachments/views/DocumentPicker.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/musiclibrary/MusicFolderLibrary.h"
#include "transcribe/sources/views/DocumentPickerViewController.h"

namespace tickora {

namespace fs = std::filesystem;

MediaPicker::MediaPicker(QWidget* over, OnSongSelected onSongSelected, std::function<void()> dismiss)
    : onSongSelected_(std::move(onSongSelected)), dismiss_(std::move(dismiss)), picker_(makeMusicFileDialog(over)) {
    // The chosen file becomes a library item, or an empty list when it is none, the same way the
    // music picker handles it.
    QObject::connect(picker_, &QFileDialog::fileSelected, picker_, [this](const QString& file) {
        auto item = mediaItemForFile(fs::path(file.toStdString()));
        mediaPickerDidPickMediaItems(item ? std::vector<MusicLibraryItem>{*item} : std::vector<MusicLibraryItem>{});
    });
    QObject::connect(picker_, &QFileDialog::rejected, picker_, [this] { mediaPickerDidCancel(); });
}

MediaPicker::~MediaPicker() {
    // Disconnecting before the deferred delete keeps later signals from reaching this destroyed
    // object.
    if (picker_) {
        picker_->disconnect();
        picker_->deleteLater();
    }
}

void MediaPicker::present() {
    if (picker_) picker_->open();
}

void MediaPicker::mediaPickerDidPickMediaItems(const std::vector<MusicLibraryItem>& items) {
    for (const auto& item : items)
        if (!item.file.empty()) DevLog::write("assetURL = file://" + item.file.string());
    DevLog::write("Selected a song. Telling parent");
    // Even an empty list tells the handler, with no item, and then the picker dismisses.
    if (onSongSelected_) onSongSelected_(items.empty() ? std::nullopt : std::optional(items.front()));
    if (dismiss_) dismiss_();
}

void MediaPicker::mediaPickerDidCancel() {
    // A cancel only dismisses; onSongSelected_ is not called.
    if (dismiss_) dismiss_();
}

QFileDialog* MediaPicker::makeMusicFileDialog(QWidget* over) {
    // The dialog is parented to `over`, so that widget deletes it along with itself. It starts in
    // the music folder.
    auto* dialog = new QFileDialog(over, "Choose Song", QString::fromStdString(Paths::music().string()));
    // ExistingFile allows exactly one file that already exists.
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(
        DocumentPicker::nameFilterForExtensions(DocumentPickerViewController::audioExtensions(), "Songs"));
    return dialog;
}

std::optional<MusicLibraryItem> MediaPicker::mediaItemForFile(const fs::path& file, const fs::path& root,
                                                              MusicLibrary& library) {
    std::error_code ec;
    // symlink_status does not follow links, so a link in the folder is refused even when it points
    // to a song. A missing path has no regular status and is refused too. The error code only
    // keeps these calls from throwing.
    if (!fs::is_regular_file(fs::symlink_status(file, ec)) || !MusicFolderLibrary::isAudioFileName(file))
        return std::nullopt;
    // Both paths are resolved (links and '..') before they are compared, so a path that merely
    // spells out the folder cannot pass.
    const fs::path folder = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    const fs::path picked = fs::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    const fs::path relative = picked.lexically_relative(folder);
    // Example: with root /m, the file /m/Album/../../x.mp3 resolves to /x.mp3. Its relative path
    // is '../x.mp3', whose first part is '..', so it is refused. Paths with no relation give an
    // empty result and are refused as well.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    // The id depends only on the path inside the folder, so it matches the library's entry for the
    // same file.
    const std::uint64_t id = MusicFolderLibrary::persistentIDForRelativePath(relative);
    auto known = library.items({.persistentID = id});
    // Several matches: the first is taken.
    if (!known.empty()) return known.front();
    // Not indexed yet (a file added since the walk): the item as the walk would make it, titled by its name.
    return MusicLibraryItem{.persistentID = id, .title = picked.stem().string(), .file = picked};
}

std::optional<MusicLibraryItem> MediaPicker::mediaItemForFile(const fs::path& file) {
    return mediaItemForFile(file, Paths::music(), *MusicLibrary::shared());
}

}  // namespace tickora
