// The transcribe entry point's "Apple Music" source on the desktop: one song of
// the user's music folder (MediaPicker's dialog), handed over with its title.
// The local library needs no permission, so every pick is authorised. Made for
// one pick: the handler is called exactly once, with the item and its title (no
// title when the song has none), or with nothing on a cancel; then the dialog
// closes. Creating it presents nothing; the owner presents `mediaPicker`.
#pragma once

#include <QFileDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/musiclibrary/MusicLibrary.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class AppleMusicMediaPicker {
  public:
    using MediaItemPickedHandler =
        std::function<void(const std::optional<MusicLibraryItem>& item, const std::optional<std::string>& title)>;

    explicit AppleMusicMediaPicker(std::shared_ptr<ViewController> presentationController);
    ~AppleMusicMediaPicker();
    AppleMusicMediaPicker(const AppleMusicMediaPicker&) = delete;
    AppleMusicMediaPicker& operator=(const AppleMusicMediaPicker&) = delete;

    QFileDialog* mediaPicker() const { return mediaPicker_; }
    std::shared_ptr<ViewController> presentationController;
    MediaItemPickedHandler mediaItemPickedHandler;

    // Opens the dialog over the presenting screen.
    void present();
    // The dialog's reports (tests call them directly).
    void mediaPickerDidPickMediaItems(const std::vector<MusicLibraryItem>& items);
    void mediaPickerDidCancel();

  private:
    void report(const std::optional<MusicLibraryItem>& item, const std::optional<std::string>& title);
    void dismiss();

    QPointer<QFileDialog> mediaPicker_;
    bool reported_ = false;
};

}  // namespace tickora
