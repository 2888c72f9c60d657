// A number (or a symbol) that shows at full opacity and fades out over a time
// the caller chooses: the main screen flashes each tapped tempo over its big
// numbers. The text is set in the largest font that fits, between 80 and 800
// points. Touches pass through it.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <string>

#include "platform/ui/Animator.h"

namespace tickora {

class FlashingNumber : public QWidget {
  public:
    static constexpr double kMaximumFontSize = 800;
    static constexpr double kMinimumFontScale = 0.1;

    explicit FlashingNumber(QWidget* parent = nullptr);

    void flashWithText(const QString& text, double decay);
    // The symbol, tinted with the text colour and followed by one blank.
    void flashWithSymbol(const std::string& symbolName, double decay);

    QString text() const { return text_; }
    const std::string& symbolName() const { return symbol_; }
    double opacity() const { return opacity_; }
    QColor textColor() const { return color_; }
    void setTextColor(const QColor& color);
    // The point size the current text is set in.
    double fittedPointSize() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void flash(double decay);

    QString text_;
    std::string symbol_;
    QColor color_ = Qt::white;
    QFont font_;
    double opacity_ = 0;
    Animation fade_;
};

}  // namespace tickora
