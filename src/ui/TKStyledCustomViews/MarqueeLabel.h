// A one-line label that scrolls its text when it does not fit: to the left until
// the end shows, a pause, and back again ("left and back"), each way taking the
// scroll duration. A text that fits stands still. The edges fade over the fade
// length, which is held to half the width the label had when it was made.
// With animations off (tests) the text stands at its start.
#pragma once

#include <QColor>
#include <QPointer>
#include <QSequentialAnimationGroup>
#include <QWidget>

#include <string>

#include "platform/ui/ShapedTextLine.h"

namespace tickora {

class MarqueeLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double offset READ offset WRITE setOffset)
  public:
    enum class MarqueeType { leftAndBack };

    MarqueeLabel(QRect frame, double fadeLength, QWidget* parent = nullptr);

    void setText(const std::string& text);
    std::string text() const { return text_.toStdString(); }
    QColor textColor() const { return color_; }
    void setTextColor(const QColor& color);
    MarqueeType type() const { return type_; }
    void setType(MarqueeType type) { type_ = type; }
    double scrollDuration() const { return scrollDuration_; }
    void setScrollDuration(double seconds) { scrollDuration_ = seconds; }
    double fadeLength() const { return fadeLength_; }

    // Whether the text is wider than the label, so that it scrolls.
    bool needsScrolling() const;
    // How far the text is moved to the left now, in pixels.
    double offset() const { return offset_; }
    void setOffset(double offset);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void restartScrolling();

    QString text_;
    QColor color_ = Qt::white;
    MarqueeType type_ = MarqueeType::leftAndBack;
    double scrollDuration_ = 2.0;
    double fadeLength_;
    double offset_ = 0;
    QPointer<QSequentialAnimationGroup> scrolling_;
    ShapedTextLine shaped_;  // the text as last shaped
};

}  // namespace tickora
