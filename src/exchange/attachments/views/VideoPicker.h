// One video from the user's videos folder (the desktop's stand-in for the photo
// library), for the transcribe workspace. The completion runs exactly once:
// with the picked file as it is (no copy is made here; the receiver takes its
// own), or with nothing on a cancel or when the file is no video.
#pragma once

#include <QFileDialog>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/ViewController.h"

namespace tickora {

class VideoPicker {
  public:
    using CompletionHandler = std::function<void(std::optional<std::filesystem::path>)>;

    VideoPicker(const std::shared_ptr<ViewController>& viewController, CompletionHandler completionHandler);
    ~VideoPicker();
    VideoPicker(const VideoPicker&) = delete;
    VideoPicker& operator=(const VideoPicker&) = delete;

    QFileDialog* videoPicker() const { return videoPicker_; }
    std::weak_ptr<ViewController> callingVC;
    CompletionHandler completionHandler;

    // What the chooser reports: the picked files, or none for a cancel.
    void didFinishPicking(const std::optional<std::filesystem::path>& picked);

    static QString videoNameFilter();
    // A regular file whose content is a video.
    static bool isVideoFile(const std::filesystem::path& file);

  private:
    void complete(std::optional<std::filesystem::path> file);

    QPointer<QFileDialog> videoPicker_;
    bool completed_ = false;
};

}  // namespace tickora
