// A push button whose one line of plain text keeps its shape and its picture
// between paints (see ShapedTextLine): a button with a colour-emoji title under
// a line's title row repaints on every beat, and Qt lays its text out anew at
// each paint, decoding the emoji's picture each time. Anything else a push
// button can show (an icon, a menu, several lines, a mnemonic) it draws as any
// push button does.
#pragma once

#include <QPushButton>

#include "platform/ui/ShapedTextLine.h"

namespace tickora {

class ShapedTextButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ShapedTextLine shaped_;
};

}  // namespace tickora
