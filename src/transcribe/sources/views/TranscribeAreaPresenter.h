// The transcribe entry point's screen on the desktop: a view controller that
// presents the alerts and the song pickers, and (for the main screen) the area
// in which the transcribe screen shows, filling it.
//
// Pickers report through the main queue, so that whoever lets a picker go in
// its report never deletes the picker inside its own call.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/ui/ViewController.h"
#include "transcribe/sources/TranscribePresenter.h"

namespace tickora {

class TranscribeAreaPresenter : public TranscribePresenter {
  public:
    // `area`: where the transcribe screen shows; none for a screen that only presents pickers.
    explicit TranscribeAreaPresenter(std::weak_ptr<ViewController> screen, QWidget* area = nullptr);
    ~TranscribeAreaPresenter() override;

    void presentAlert(const std::string& title, const std::string& message, const std::string& buttonTitle) override;
    void showTranscribeScreen(const std::shared_ptr<ParentTranscribeModel>& host) override;
    void removeTranscribeScreen() override;

    PickerHandle presentAppleMusicPicker(MediaItemHandler handler) override;
    PickerHandle presentYouTubePicker(VideoIdHandler handler) override;
    PickerHandle presentDocumentPicker(FilesHandler handler) override;
    PickerHandle presentVideoPicker(FileHandler handler) override;
    PickerHandle presentVideoCapture(FileHandler handler) override;

    QWidget* hostedView() const { return hosted_; }

  private:
    std::weak_ptr<ViewController> screen_;
    QPointer<QWidget> area_;
    QPointer<QWidget> hosted_;
};

}  // namespace tickora
