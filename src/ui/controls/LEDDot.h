// One lamp of the beat and partial displays: a round or square dot with an
// optional number that lights on a beat and fades back to its off look.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

#include "platform/ui/Animator.h"

namespace tickora {

class LEDDot : public QWidget {
    Q_OBJECT
  public:
    LEDDot(QRect frame, const QColor& colour, double offAlpha, bool isRound, bool hasOutline,
           const QString& numberString, std::optional<QColor> offColor = std::nullopt,
           QWidget* parent = nullptr);

    QColor color() const { return color_; }
    double offAlpha() const { return offAlpha_; }
    std::optional<QColor> offColor() const { return offColor_; }
    // A new colour and off colour; the dot rests in the off colour, or in the
    // colour when it has none.
    void setColors(const QColor& colour, std::optional<QColor> offColor);
    // While round, the corners are half the width.
    bool isRound() const { return isRound_; }
    void setIsRound(bool round);
    QString numberString() const { return number_; }

    // Full brightness now, back to the off look over `decay` seconds.
    void flashWithDecay(double decay);

    // What is drawn now.
    double currentAlpha() const { return alpha_; }
    QColor currentBackground() const { return background_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
    double offAlpha_;
    std::optional<QColor> offColor_;
    bool isRound_;
    bool hasOutline_;
    QString number_;
    int fittedWidth_ = -1;
    double fittedSize_ = 32;
    double alpha_;
    QColor background_;
    Animation flash_;
};

}  // namespace tickora
