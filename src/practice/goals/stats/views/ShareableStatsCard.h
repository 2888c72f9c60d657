// The wrap-up's share card: a 1080 x 1920 portrait picture of one year of
// practice (the year, a playful title, the total with its daily average, the
// longest streak, the top tempos and presets, and the footer), painted with
// QPainter straight onto an image so it looks the same on every screen. The
// rounded face is Comfortaa; emoji come from the colour emoji font.
#pragma once

#include <QImage>

#include <string>
#include <vector>

#include "practice/goals/stats/YearlyStats.h"

namespace tickora {

class ShareableStatsCard {
  public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static constexpr int kJpegQuality = 80;
    static constexpr double kStatFontSize = 80;
    static constexpr const char* kRoundedFamily = "Comfortaa";
    // The maker's website under the handle in the footer: its host, or ""
    // (no line) in a build that names no website.
    static std::string webAddress();

    // "Practice in Tickora, 2025": the year without digit grouping.
    static std::string headline(std::int64_t year);
    // The card's title line, drawn for this rendering.
    static std::string titleLine(const YearlyStats& stats);

    // Paints the card; `title` is the line under the headline.
    static QImage render(const YearlyStats& stats, const std::string& title);
    static std::vector<unsigned char> jpeg(const QImage& image);
    // Render and encode in one, as the screen's model asks.
    static std::vector<unsigned char> renderJpeg(const YearlyStats& stats);
    // The point size at which `text` fits `width` x `height`, from `size` down to a tenth of it.
    static double fittedSize(const std::string& text, const QFont& font, double size, double width, double height);
};

}  // namespace tickora
