// The playlist's text-size popover: one slider whose every movement goes to
// the delegate, which applies the size to the rows at once. The popover keeps
// only its starting value and the delegate (weakly); the size itself lives in
// the application state. It never reports an end of sliding.
#pragma once

#include <QPointer>
#include <QSlider>

#include <memory>

#include "platform/ui/ViewController.h"

namespace tickora {

class PlaylistFontSizeDelegate {
  public:
    virtual ~PlaylistFontSizeDelegate() = default;
    virtual void fontSliderChangedToSizeWithSize(double size) = 0;
    virtual void fontSliderEndedWithSizeWithSize(double size) = 0;
};

class PlaylistFontSizeViewController : public ViewController {
  public:
    static constexpr const char* kStoryboardName = "PresetsPlaylistsStoryboard";
    static constexpr int kPopoverWidth = 250;
    static constexpr int kPopoverHeight = 95;
    // The slider's range: the smallest size the application state keeps, up to a size that still fits a row.
    static constexpr int kMinimumSize = 16;
    static constexpr int kMaximumSize = 40;

    static std::string storyboardName() { return kStoryboardName; }
    static std::shared_ptr<PlaylistFontSizeViewController> instantiateFromStoryboard();

    float initialSliderValue = 0;
    std::weak_ptr<PlaylistFontSizeDelegate> delegate;

    QWidget* contentView() const { return contentView_; }
    QSlider* slider() const { return slider_; }

    void loadView() override;
    void viewDidLoad() override;
    void sliderChanged();

  private:
    QPointer<QWidget> contentView_;
    QPointer<QSlider> slider_;
};

}  // namespace tickora
