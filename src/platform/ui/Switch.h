// The on/off switch: a rounded track with a knob that slides across. A tap (or
// Space) flips it and runs the actions; code that sets it runs none.
#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <vector>

#include "platform/ui/ThemedColor.h"

namespace tickora {

class Switch : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor onTintColor READ appearanceOnTintColor WRITE setAppearanceOnTintColor)
    Q_PROPERTY(QColor thumbTintColor READ appearanceThumbTintColor WRITE setAppearanceThumbTintColor)
    Q_PROPERTY(double knobPosition READ knobPosition WRITE setKnobPosition)
  public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated = false);
    void addAction(std::function<void(Switch&)> action);

    QColor onTintColor() const;
    void setOnTintColor(const QColor& color);
    QColor appearanceOnTintColor() const { return onTint_.theme(); }
    void setAppearanceOnTintColor(const QColor& color);
    QColor thumbTintColor() const;
    void setThumbTintColor(const QColor& color);
    QColor appearanceThumbTintColor() const { return thumbTint_.theme(); }
    void setAppearanceThumbTintColor(const QColor& color);

    // 0 with the knob at the off end, 1 at the on end.
    double knobPosition() const { return knob_; }
    void setKnobPosition(double position);

    QSize sizeHint() const override { return QSize(51, 31); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

  private:
    void slideKnob(bool animated);

    double knob_ = 0;
    bool userToggling_ = false;
    bool animateNext_ = false;
    ThemedColor onTint_;
    ThemedColor thumbTint_;
    std::vector<std::function<void(Switch&)>> actions_;
};

}  // namespace tickora
