// A colour of a styled view, resolved when it is drawn: the view's own colour
// (fixed, or a colour asset that follows the appearance) wins, then the colour
// the theme's style-sheet block gave the view's class, then the view's default.
#pragma once

#include <QColor>

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/ThemedColor.h"

namespace tickora {

class StyledColor {
  public:
    QColor resolve(const QColor& fallback = QColor()) const {
        if (!ownAsset_.empty()) return Color::named(ownAsset_);
        return theme_.resolve(fallback);
    }
    bool isSet() const { return !ownAsset_.empty() || theme_.own().isValid() || theme_.theme().isValid(); }

    void setOwn(const QColor& color) {
        ownAsset_.clear();
        theme_.setOwn(color);
    }
    // A named colour asset, read again each time the colour is drawn.
    void setOwnAsset(const std::string& assetName) {
        theme_.setOwn(QColor());
        ownAsset_ = assetName;
    }
    void clearOwn() { setOwn(QColor()); }
    bool hasOwn() const { return !ownAsset_.empty() || theme_.own().isValid(); }

    QColor theme() const { return theme_.theme(); }
    void setTheme(const QColor& color) { theme_.setTheme(color); }

  private:
    ThemedColor theme_;
    std::string ownAsset_;
};

}  // namespace tickora
