// One piano key of the melodic keyboard: a rounded key in white or black tints,
// a grey tint for keys outside the chosen scale, a round degree-number label
// and a short flash of the theme's main colour.
#pragma once

#include <QAbstractButton>

#include "platform/DispatchTimer.h"

namespace tickora {

class KeyboardButton : public QAbstractButton {
  public:
    static constexpr double kCircleDiameter = 25.0;
    static constexpr double kCornerRadius = 10.0;
    static constexpr double kFlashSeconds = 0.2;

    explicit KeyboardButton(int tag, QWidget* parent = nullptr);
    int tag() const { return tag_; }
    void setupForWhiteButton();
    bool isWhite() const { return white_; }
    void greyOutButton(bool grey);
    bool isGreyedOut() const { return greyed_; }
    void addCircle(bool on);
    bool hasCircle() const { return circle_; }
    void setScaleNumber(const QString& number);
    QString scaleNumber() const { return number_; }
    void flashButton();
    bool isFlashing() const { return flashOpacity_ > 0; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int tag_;
    bool white_ = false;
    bool greyed_ = false;
    bool circle_ = false;
    QString number_;
    double flashOpacity_ = 0;
    CancelToken flashEnd_;
};

}  // namespace tickora
