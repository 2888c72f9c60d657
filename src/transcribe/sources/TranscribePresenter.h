// What the transcribe entry point asks of the screen it works for, without
// any toolkit: the view controller that shows the transcribe screen in one of
// its views, presents alerts and opens the song pickers. The Qt side
// (transcribe/sources/views) implements it over a real view controller; tests
// answer it directly.
//
// A picker lives while its handle is held: the entry point keeps the handle of
// the source in use until the picker reports (or, for the video site, until the
// next use of that source). Each handler is called at most once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/musiclibrary/MusicLibrary.h"

namespace tickora {

class ParentTranscribeModel;

class TranscribePresenter {
  public:
    using PickerHandle = std::shared_ptr<void>;
    using MediaItemHandler =
        std::function<void(const std::optional<MusicLibraryItem>& item, const std::optional<std::string>& title)>;
    using VideoIdHandler = std::function<void(const std::optional<std::string>& videoId)>;
    using FilesHandler = std::function<void(const std::optional<std::vector<std::filesystem::path>>& files)>;
    using FileHandler = std::function<void(const std::optional<std::filesystem::path>& file)>;

    virtual ~TranscribePresenter() = default;

    // An alert with one button, presented by this screen.
    virtual void presentAlert(const std::string& title, const std::string& message,
                              const std::string& buttonTitle) = 0;

    // ------------------------------------------------------------ the transcribe area
    // Shows the transcribe screen over the host model (its song model, or the
    // text of why there is none), filling the area.
    virtual void showTranscribeScreen(const std::shared_ptr<ParentTranscribeModel>& host) = 0;
    virtual void removeTranscribeScreen() = 0;

    // ------------------------------------------------------------ the song sources
    virtual PickerHandle presentAppleMusicPicker(MediaItemHandler handler) = 0;
    virtual PickerHandle presentYouTubePicker(VideoIdHandler handler) = 0;
    // Audio and video files.
    virtual PickerHandle presentDocumentPicker(FilesHandler handler) = 0;
    virtual PickerHandle presentVideoPicker(FileHandler handler) = 0;
    virtual PickerHandle presentVideoCapture(FileHandler handler) = 0;
};

}  // namespace tickora
