// One large number filling the whole view: the full-screen beat or bar counter.
// Two numbers take turns so the count reads clearly at fast tempi: on each beat
// the current number shows at once and shrinks and fades during the beat, while
// the next one pops in at the very end of it. Painted; the number is set in the
// largest font that fits the view.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QWidget>

#include <array>
#include <vector>

#include "platform/ui/Animator.h"
#include "ui/controls/BeatKeyframes.h"
#include "ui/controls/BigNumbersBounceOptions.h"

namespace tickora {

class BigNumbers : public QWidget {
  public:
    static constexpr double kMaximumFontSize = 800;
    static constexpr double kMinimumFontScale = 0.0005;

    explicit BigNumbers(QWidget* parent = nullptr);

    int maxNumber() const { return maxNumber_; }
    void setMaxNumber(int number) { maxNumber_ = number; }
    double timePerNumber() const { return timePerNumber_; }
    void setTimePerNumber(double seconds) { timePerNumber_ = seconds; }
    int currentNumber() const { return currentNumber_; }
    int currentItemInPair() const { return currentItemInPair_; }
    void setCurrentItemInPair(int item) { currentItemInPair_ = item; }

    void numberColor(const QColor& color);
    // A beat: `number` shows now and fades; the next one is ready at the beat's end.
    void bounceNumber(int number);
    // Shows `number` at rest, without animation.
    void displayNumber(int number);
    // Back to "1".
    void reset();

    // The pair's texts and looks, for tests: index 0 is the first label.
    QString textOf(int label) const { return labels_[label].text; }
    NumberLook lookOf(int label) const { return labels_[label].look; }
    // The text of the label that is fully shown, or empty when none is.
    QString visibleText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct NumberLabel {
        QString text;
        NumberLook look;
        Animation animation;
    };
    void setText(NumberLabel& label, const QString& text);
    void runKeyframes(NumberLabel& label, double seconds, NumberLook (*look)(double, NumberLook));
    void runShrinkAndFade(NumberLabel& label, double seconds);
    void runPopIn(NumberLabel& label, double seconds);
    double fontSizeFor(const QString& text);

    int maxNumber_ = 1;
    double timePerNumber_ = 1.0;
    int currentNumber_ = 1;
    int currentItemInPair_ = 0;
    std::array<NumberLabel, 2> labels_;
    QColor color_ = Qt::white;
    QFont font_;
    QHash<QString, double> fittedSizes_;
};

}  // namespace tickora
