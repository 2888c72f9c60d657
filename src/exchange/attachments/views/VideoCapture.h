// Recording a video with the machine's camera (the media module's camera dialog) for the
// transcribe workspace. The recording is copied into the documents folder
// (replacing a file of that name) and a copy goes to the user's videos folder
// (the desktop's stand-in for the photo library). The completion runs exactly
// once: with the documents copy, or with nothing on a cancel, a failed copy or
// a machine without a camera (then at once, presenting nothing). A failed copy
// to the videos folder is only logged.
#pragma once

#include <QDialog>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/ViewController.h"

namespace tickora {

class VideoCapture {
  public:
    using CompletionHandler = std::function<void(std::optional<std::filesystem::path>)>;

    VideoCapture(const std::shared_ptr<ViewController>& viewController, CompletionHandler completionHandler);
    ~VideoCapture();
    VideoCapture(const VideoCapture&) = delete;
    VideoCapture& operator=(const VideoCapture&) = delete;

    QDialog* videoCaptureController() const { return videoCaptureController_; }
    std::weak_ptr<ViewController> callingVC;
    CompletionHandler completionHandler;

    // The recording ended in this file: keep it and complete.
    void didFinishRecordingTo(const std::filesystem::path& recorded);
    void didCancel();

    // The documents copy of a recording (none when it could not be made); the
    // videos-folder copy is made too, its failure logged.
    static std::optional<std::filesystem::path> keepRecording(const std::filesystem::path& recorded);
    // The user's videos folder; tests redirect it.
    static std::filesystem::path videosFolder();
    static void setVideosFolderForTesting(const std::filesystem::path& folder);

  private:
    void present(const std::shared_ptr<ViewController>& viewController);
    void complete(std::optional<std::filesystem::path> file);

    QPointer<QDialog> videoCaptureController_;
    bool completed_ = false;
};

}  // namespace tickora
