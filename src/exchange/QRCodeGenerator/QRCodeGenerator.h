// A text turned into a square QR code picture: the code at error-correction
// level H (the highest, so a logo over its centre still reads), scaled without
// smoothing to a fixed size, optionally softened, recoloured, with a logo in
// the middle and a caption band below. A small module of its own that knows
// nothing else of the application; the quick-share screen makes one value per
// picture it needs.
//
// Generating is deterministic: the same value always gives the same pixels.
// Only pure ASCII texts are encoded; anything else gives no picture, and so do
// an empty text and one too long for a code.
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

#include <optional>
#include <string>

namespace tickora {

class QRCodeGenerator {
  public:
    static constexpr double kDefaultSide = 1000.0;
    static constexpr double kBlurRadius = 5.0;
    static constexpr double kLogoWidthFraction = 0.25;
    static constexpr int kCaptionBandHeight = 80;
    static constexpr int kCaptionFontPixels = 44;
    // Light modules around the code, so a reader finds its edges on any background.
    static constexpr int kQuietZoneModules = 4;

    // White background, 1000 x 1000.
    QRCodeGenerator(std::optional<QImage> logo, std::string url, bool blur, std::string text, QColor color);
    QRCodeGenerator(std::optional<QImage> logo, std::string url, QColor backgroundColor, QColor color, QSizeF size,
                    bool blur, std::string text);

    const std::optional<QImage>& logo() const { return logo_; }
    const std::string& url() const { return url_; }
    QColor backgroundColor() const { return backgroundColor_; }
    QColor color() const { return color_; }
    QSizeF size() const { return size_; }
    bool blur() const { return blur_; }
    const std::string& text() const { return text_; }

    // The finished picture, or none (see above). The code fills the top `size`
    // rows; a caption adds an 80-pixel band below it.
    std::optional<QImage> generate() const;

  private:
    std::optional<QImage> logo_;
    std::string url_;
    QColor backgroundColor_;
    QColor color_;
    QSizeF size_;
    bool blur_;
    std::string text_;
};

}  // namespace tickora
