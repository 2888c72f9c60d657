// The large play button of the main screen, the library and the tempo entry: a
// play symbol while stopped and a stop symbol while playing, a small pause button
// at its left edge while playing, a red tint while recording is armed, and a
// brief flash on each beat. Touches go to the delegate, which starts, stops or
// pauses the metronome; the view keeps no transport state beyond what it is told.
//
// The two state setters store their value at once and show it on the next turn of
// the main queue, so a burst of changes shows the last one.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <memory>

#include "platform/ui/Animator.h"
#include "ui/TKStyledCustomViews/StyledButton.h"
#include "ui/TKStyledCustomViews/StyledView.h"

namespace tickora {

class StartStopButtonViewDelegate {
  public:
    virtual ~StartStopButtonViewDelegate() = default;
    virtual void playButtonTouched() = 0;
    virtual void pauseButtonTouched() = 0;
};

// A picture drawn whole inside the view, keeping its proportions.
class AspectFitImageView : public QWidget {
  public:
    explicit AspectFitImageView(const QPixmap& image, QWidget* parent = nullptr);
    const QPixmap& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap image_;
    QPixmap fitted_;  // the picture at the view's size, made on the first paint at that size
    qreal fittedRatio_ = 0;
};

class StartStopButtonView : public StyledView {
    Q_OBJECT
  public:
    explicit StartStopButtonView(QWidget* parent = nullptr);
    explicit StartStopButtonView(QRect frame, QWidget* parent = nullptr);

    std::weak_ptr<StartStopButtonViewDelegate> delegate;

    bool isPlaying() const { return isPlaying_; }
    void setIsPlaying(bool playing);
    bool recordEnabled() const { return recordEnabled_; }
    void setRecordEnabled(bool enabled);
    // The overlay shows at 0.9 and fades to nothing over `decay` seconds.
    void flashButtonWithDecay(double decay);

    void configurePauseButton();
    void actionButtonTouched();
    void pauseButtonTouched();
    // Makes the layout the first time; later passes add nothing.
    void updateConstraints();
    bool didSetGenericConstraints() const { return didSetGenericConstraints_; }

    QAbstractButton* actionButton() const { return actionButton_; }
    StyledButton* pauseButton() const { return pauseButton_; }
    AspectFitImageView* startImg() const { return startImg_; }
    AspectFitImageView* stopImg() const { return stopImg_; }
    StyledView* screenFlashView() const { return screenFlashView_; }

  private:
    void setUp();

    QAbstractButton* actionButton_ = nullptr;
    StyledButton* pauseButton_ = nullptr;
    AspectFitImageView* startImg_ = nullptr;
    AspectFitImageView* stopImg_ = nullptr;
    StyledView* screenFlashView_ = nullptr;
    Animation flash_;
    bool isPlaying_ = false;
    bool recordEnabled_ = false;
    bool didSetGenericConstraints_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  public:
    ~StartStopButtonView() override { *alive_ = false; }
};

}  // namespace tickora
