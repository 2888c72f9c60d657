// The playback speed panel (a slider in hundredths with its value label riding
// above the thumb, preset marks under the track, minus and plus buttons) and
// the small button that shows the current speed and opens or closes the panel.
// The panel's rules are SpeedControlModel's; the host stores the speed.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <string>

#include "platform/Observable.h"
#include "transcribe/screen/SpeedControlModel.h"

namespace tickora {

class SpeedControl : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSliderAreaHeight = 50;
    static constexpr int kIconWidth = 15;
    static constexpr int kMinimumWidth = 200;
    static constexpr int kIdealWidth = 300;

    SpeedControl(float lower, float upper, float speedSliderValue,
                 SpeedControlModel::StringFromSpeed stringFromSpeed, SpeedControlModel::SetSpeed setSpeed,
                 QWidget* parent = nullptr);

    const SpeedControlModel& model() const { return model_; }
    QSlider* slider() const { return slider_; }
    QToolButton* minusButton() const { return minus_; }
    QToolButton* plusButton() const { return plus_; }
    QLabel* valueLabel() const { return valueLabel_; }
    QPushButton* presetButton(std::size_t i) const { return presets_[i]; }

    QSize sizeHint() const override { return {kIdealWidth, minimumSizeHint().height()}; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void syncFromModel();
    void placeInSliderArea();

    SpeedControlModel model_;
    QWidget* sliderArea_;
    QSlider* slider_;
    QLabel* valueLabel_;
    QToolButton* minus_;
    QToolButton* plus_;
    std::array<QPushButton*, SpeedControlModel::kPresets.size()> presets_{};
};

// A 75-point button: the speedometer symbol beside the speed text (two lines at
// most, cut at the tail). A tap flips the host's flag.
class SpeedometerToggleButton : public QPushButton {
  public:
    static constexpr int kWidth = 75;

    SpeedometerToggleButton(Binding<bool> isShowingSpeedControls, const std::string& speedSliderDisplay,
                            QWidget* parent = nullptr);
    void setSpeedSliderDisplay(const std::string& text);
    QString displayText() const;

  private:
    Binding<bool> isShowingSpeedControls_;
    QLabel* text_;
};

}  // namespace tickora
