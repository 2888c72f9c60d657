// The rhythm display's font metrics measured with Qt, in logical pixels (one
// point of the design is one logical pixel). Fonts are made once per name and
// size and kept, since the display measures the same few over and over.
#pragma once

#include <QFont>
#include <map>
#include <string>
#include <utility>

#include "rhythm/lines/RhythmDisplayTypes.h"

namespace tickora {

class QtRhythmDisplayMetrics final : public RhythmDisplayMetrics {
  public:
    double lineHeight(const std::string& font, double size) const override;
    double textWidth(const std::string& font, double size, const std::string& text) const override;
    double textHeight(const std::string& font, double size, const std::string& text) const override;

    // The font of a name at a size; sizes below one pixel draw at one.
    const QFont& font(const std::string& name, double size) const;

  private:
    mutable std::map<std::pair<std::string, int>, QFont> fonts_;
};

}  // namespace tickora
