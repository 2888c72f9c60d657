// A push button with two captions, one per state, that lights the current one
// (the selected colour with a glow) and dims the other. A tap does not toggle
// it: the owner reacts to the tap and sets isActive.
#pragma once

#include <QLabel>

#include "ui/controls/PushButton.h"

namespace tickora {

class TwoOptionPushButton : public PushButton {
  public:
    static constexpr double kLabelPadding = 4.0;

    explicit TwoOptionPushButton(QWidget* parent = nullptr);
    explicit TwoOptionPushButton(int tag, QWidget* parent = nullptr);

    QLabel* offStateLabel() const { return offLabel_; }
    QLabel* onStateLabel() const { return onLabel_; }
    bool isActive() const { return isOn_; }
    void setIsActive(bool active);

    // Off caption at the top and on caption at the bottom (the start), or the on
    // caption at the leading and the off caption at the trailing edge.
    void verticalLabels();
    void horizontalLabels();
    bool labelsAreVertical() const { return vertical_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // A caption's new text asks for a new layout: the captions are placed again.
    bool event(QEvent* event) override;

  private:
    void setUpLabels();
    void placeLabels();

    QLabel* offLabel_ = nullptr;
    QLabel* onLabel_ = nullptr;
    bool isOn_ = false;
    bool vertical_ = true;
};

// Lights a label (the selected colour with a soft glow) or returns it to the main colour.
void setLabelLit(QLabel* label, bool lit);

}  // namespace tickora
