// A label for one line of plain text that keeps its line shaped between
// paints (see ShapedTextLine): titles that lie under the pendulum's sweep or a
// beat's light repaint on every frame of it. Anything else a label can show
// (several lines, rich text, a picture, mnemonic ampersands) it draws as any
// label does.
#pragma once

#include <QLabel>

#include "platform/ui/ShapedTextLine.h"

namespace tickora {

class ShapedTextLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ShapedTextLine shaped_;
};

}  // namespace tickora
