// Minus and plus buttons side by side that step a value between limits. Holding
// a button repeats the step; with wrapping on, stepping past one limit comes
// round to the other. The actions run after every change made by the user.
#pragma once

#include <QToolButton>
#include <QWidget>

#include <functional>

#include "platform/ui/ThemedColor.h"

namespace tickora {

class Stepper : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor tintColor READ appearanceTintColor WRITE setAppearanceTintColor)
  public:
    explicit Stepper(QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);  // clamped; runs no action
    double minimumValue() const { return minimum_; }
    void setMinimumValue(double minimum);
    double maximumValue() const { return maximum_; }
    void setMaximumValue(double maximum);
    double stepValue() const { return step_; }
    void setStepValue(double step) { step_ = step > 0 ? step : step_; }
    bool wraps() const { return wraps_; }
    void setWraps(bool wraps);
    bool autorepeat() const { return autorepeat_; }
    void setAutorepeat(bool repeat);

    void addAction(std::function<void(Stepper&)> action);

    // What a tap on either button does.
    void increment();
    void decrement();

    QToolButton* minusButton() const { return minus_; }
    QToolButton* plusButton() const { return plus_; }

    QColor tintColor() const;
    void setTintColor(const QColor& color);
    QColor appearanceTintColor() const { return tint_.theme(); }
    void setAppearanceTintColor(const QColor& color);

  signals:
    void valueChanged(double value);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void stepBy(double delta);
    void refresh();

    QToolButton* minus_;
    QToolButton* plus_;
    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 100;
    double step_ = 1;
    bool wraps_ = false;
    bool autorepeat_ = true;
    ThemedColor tint_;
    std::vector<std::function<void(Stepper&)>> actions_;
};

}  // namespace tickora
