// Picking one song of the music library. The desktop's library is the user's
// music folder, so the picker is a file dialog opened there: exactly one audio
// file, and a file outside the folder (or a link out of it) is no library song.
// `onSongSelected` hears the picked song's library item once; a cancel only
// dismisses.
#pragma once

#include <QFileDialog>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/musiclibrary/MusicLibrary.h"

class QWidget;

namespace tickora {

class MediaPicker {
  public:
    using OnSongSelected = std::function<void(const std::optional<MusicLibraryItem>& item)>;

    MediaPicker(QWidget* over, OnSongSelected onSongSelected, std::function<void()> dismiss = {});
    ~MediaPicker();
    MediaPicker(const MediaPicker&) = delete;
    MediaPicker& operator=(const MediaPicker&) = delete;

    QFileDialog* picker() const { return picker_; }
    void present();

    // The picker's two reports (tests call them directly).
    void mediaPickerDidPickMediaItems(const std::vector<MusicLibraryItem>& items);
    void mediaPickerDidCancel();

    // A dialog over `over`, in the music folder, for one audio file; nothing presented.
    static QFileDialog* makeMusicFileDialog(QWidget* over);
    // The library's item of a file in the music folder `root` (the library's
    // own when it has indexed it); none for anything that is not a regular
    // audio file inside the folder.
    static std::optional<MusicLibraryItem> mediaItemForFile(const std::filesystem::path& file,
                                                            const std::filesystem::path& root,
                                                            MusicLibrary& library);
    static std::optional<MusicLibraryItem> mediaItemForFile(const std::filesystem::path& file);

  private:
    OnSongSelected onSongSelected_;
    std::function<void()> dismiss_;
    QPointer<QFileDialog> picker_;
};

}  // namespace tickora
