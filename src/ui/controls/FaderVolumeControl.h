// The mixer's vertical fader for one channel: a value from 0 to 100 set by a
// tap (one step towards the touch), a long press (snap to the next point of the
// channel's list) or a drag of the knob, each change reported to the delegate
// with the channel's sticking tag. Titles sit above and below the track; the
// value shows briefly where the top title is. Under mixer lock the line down
// the track is red: dim until the owner marks the locked volume applied.
// The rules are FaderModel's; timers run on the main queue.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <string>

#include "platform/ui/Animator.h"
#include "ui/controls/MainQueueTimer.h"

namespace tickora {

class FaderVolumeControl;

class FaderVolumeControlDelegate {
  public:
    virtual ~FaderVolumeControlDelegate() = default;
    virtual void volumeValueChangedTo(int value, std::uint32_t tag) = 0;
    virtual void volumeValueFinishedAt(int value, std::uint32_t tag) = 0;
    virtual void volumeWillChangeForFaderLabel(const std::string& title, std::uint32_t tag,
                                               const QFont& font) = 0;
    virtual void faderWasTapped(FaderVolumeControl& fader) = 0;
};

class FaderVolumeControl : public QWidget {
  public:
    static constexpr int kLabelHeight = 15;
    // The labels' type, and the least the volume labels shrink to on a narrow fader.
    static constexpr double kVolumeFontSize = 12;
    static constexpr double kMinimumVolumeFontSize = 6;
    static constexpr int kTrackGap = 2;
    static constexpr double kLongPressSeconds = 0.5;
    static constexpr double kRecheckSeconds = 0.1;
    static constexpr double kVolumeTextFadeSeconds = 0.6;

    explicit FaderVolumeControl(QWidget* parent = nullptr);

    // Not owned.
    void setDelegate(FaderVolumeControlDelegate* delegate) { delegate_ = delegate; }
    FaderVolumeControlDelegate* delegate() const { return delegate_; }

    int currentVol() const { return currentVol_; }
    // Stored as given; only gestures keep the value within 0 to 100.
    void setCurrentVol(int value) { currentVol_ = value; }
    std::uint32_t stickingTag() const { return stickingTag_; }
    void setStickingTag(std::uint32_t tag) { stickingTag_ = tag; }
    std::uint32_t faderPositionTag() const { return faderPositionTag_; }
    void setFaderPositionTag(std::uint32_t tag) { faderPositionTag_ = tag; }
    const std::string& faderSection() const { return faderSection_; }
    void setFaderSection(std::string section) { faderSection_ = std::move(section); }
    bool showVolumeLabel() const { return showVolumeLabel_; }

    void topTitle(const std::string& top, const QFont* font, const std::string& bottom, bool showsVolume);
    void updateTopTitle(const std::string& title);
    void faderLabelColor(const QColor& color);
    void faderStripColor(const QColor& color);

    // On the main queue, after the current event.
    void setInitialVolume(int value);
    // Stores the value and, while shown, places the knob and the value text.
    void moveFaderTo(int value);
    void updateVolLabelTo(int value);
    // 0.1 s later: the knob placed again for the current value.
    void checkFaderPosition();
    void setVisible(bool visible) override;

    void useActiveColors(bool active);
    bool isMixerLockOn() const { return isMixerLockOn_; }
    void setIsMixerLockOn(bool on);
    bool hasmixerLockVolBeenSent() const { return lockVolumeApplied_; }
    void setHasmixerLockVolBeenSent(bool sent);
    void setLocalMixerLockState(bool on);
    void clearMixerLockVolumeApplied();
    void mixerLockVolWasApplied();
    void updateFaderStripColor();
    QColor faderStripLineColor() const;

    QLabel* titleLabelTop() const { return titleTop_; }
    QLabel* volLabelTop() const { return volumeTop_; }
    QLabel* titleLabelBottom() const { return titleBottom_; }
    QLabel* volLabelBottom() const { return volumeBottom_; }
    QRectF trackRect() const;
    QRectF knobRect() const;
    // Where the knob's centre sits (in the control's coordinates) at a volume:
    // what a scale beside the fader lines its marks up with.
    double knobCentreYForVolume(int volume) const;
    // The knob's bottom above the track's bottom, in points (0 to the free travel).
    double knobOffset() const { return knobOffset_; }
    QColor stripLineColor() const { return stripLine_; }
    bool stripLineGlows() const { return stripGlow_; }

    QSize sizeHint() const override { return {44, 260}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    enum class Gesture { None, Pressing, LongPress, Drag };
    void setUp();
    void placeKnob();
    void scheduleVolumeText();
    void showVolumeText(int value);
    void longPressBegan();
    void tapped(double y);
    void changeTo(int value);
    void placeLabels();
    double freeTravel() const;

    FaderVolumeControlDelegate* delegate_ = nullptr;
    int currentVol_ = 0;
    int prevVol_ = 0;
    bool volLabelInitialized_ = false;
    std::uint32_t stickingTag_ = 101;
    std::uint32_t faderPositionTag_ = 0;
    bool lockVolumeApplied_ = false;
    bool isMixerLockOn_ = false;
    bool showVolumeLabel_ = false;
    std::string faderSection_ = "??";
    QLabel* titleTop_;
    QLabel* volumeTop_;
    QLabel* titleBottom_;
    QLabel* volumeBottom_;
    QColor stripColor_ = Qt::transparent;
    QColor stripLine_;
    bool stripGlow_ = false;
    double knobOffset_ = 0;
    Gesture gesture_ = Gesture::None;
    QPointF pressPoint_;
    double dragOrigin_ = 0;
    bool pressOnKnob_ = false;
    MainQueueTimer longPressTimer_;
    Animation fadeTop_;
    Animation fadeTitle_;
    Animation activeColors_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
