// A plain button with rounded corners of a settable radius (15 by default).
#pragma once

#include <QPushButton>

namespace tickora {

class RoundButton : public QPushButton {
  public:
    static constexpr double kDefaultCornerRadius = 15.0;

    explicit RoundButton(QWidget* parent = nullptr);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double cornerRadius_ = kDefaultCornerRadius;
};

}  // namespace tickora
