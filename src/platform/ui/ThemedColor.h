// A colour of a control that the theme sets for its whole class and one control
// may set for itself, as the platform's appearance proxies behave: the control's
// own colour wins, then the theme's, then the control's built-in default.
//
// The theme reaches the control through a style-sheet qproperty (named as the
// colour, e.g. "qproperty-textColor"), which writes the theme's colour only, so
// polishing a control never overwrites a colour its screen chose.
#pragma once

#include <QColor>

namespace tickora {

class ThemedColor {
  public:
    QColor resolve(const QColor& fallback) const {
        if (own_.isValid()) return own_;
        return theme_.isValid() ? theme_ : fallback;
    }
    QColor own() const { return own_; }
    void setOwn(const QColor& color) { own_ = color; }
    QColor theme() const { return theme_; }
    void setTheme(const QColor& color) { theme_ = color; }

  private:
    QColor own_;
    QColor theme_;
};

}  // namespace tickora
