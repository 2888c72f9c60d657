// The picture is built in steps, each replacing the one image: the raw code
// (one pixel per module, with its quiet zone), the code scaled to `size` by
// nearest neighbour so modules stay sharp, an optional Gaussian blur that grows
// the picture by three radii on every side, the false colour that sends black
// to `color` and white to `backgroundColor`, the logo and the caption band.
// Until the colour step the picture is grey (0 dark, 255 light), which keeps
// the blur and the mapping to one channel.
#include "exchange/QRCodeGenerator/QRCodeGenerator.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tickora {

namespace {

bool isPureASCII(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One grey pixel per module, dark 0 and light 255, inside the quiet zone.
std::optional<QImage> rawCode(const std::string& message) {
    if (message.empty() || !isPureASCII(message)) return std::nullopt;
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(message.size()), reinterpret_cast<const unsigned char*>(message.data()), 0,
                          QR_ECLEVEL_H),
        &QRcode_free);
    if (!code || code->width <= 0) return std::nullopt;
    const int modules = code->width;
    const int side = modules + 2 * QRCodeGenerator::kQuietZoneModules;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < modules; ++y) {
        uchar* row = image.scanLine(y + QRCodeGenerator::kQuietZoneModules) + QRCodeGenerator::kQuietZoneModules;
        const unsigned char* source = code->data + static_cast<std::ptrdiff_t>(y) * modules;
        for (int x = 0; x < modules; ++x)
            if (source[x] & 1) row[x] = 0;
    }
    return image;
}

// A separable Gaussian blur of a grey picture, which first grows by three
// radii of light on every side so the soft edge is not cut off.
QImage blurred(const QImage& grey, double sigma) {
    const int margin = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * margin + 1);
    float sum = 0;
    for (int i = -margin; i <= margin; ++i) sum += kernel[i + margin] = std::exp(-(i * i) / (2 * sigma * sigma));
    for (float& k : kernel) k /= sum;

    const int width = grey.width() + 2 * margin;
    const int height = grey.height() + 2 * margin;
    std::vector<float> padded(static_cast<std::size_t>(width) * height, 255.0f);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        float* out = &padded[static_cast<std::size_t>(y + margin) * width + margin];
        for (int x = 0; x < grey.width(); ++x) out[x] = row[x];
    }
    // Outside the padded picture counts as light as well.
    auto at = [](const std::vector<float>& plane, int index, int limit, int stride, int offset) {
        return index < 0 || index >= limit ? 255.0f : plane[static_cast<std::size_t>(index) * stride + offset];
    };
    std::vector<float> across(padded.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float value = 0;
            for (int k = -margin; k <= margin; ++k) value += kernel[k + margin] * at(padded, x + k, width, 1, y * width);
            across[static_cast<std::size_t>(y) * width + x] = value;
        }
    QImage result(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* row = result.scanLine(y);
        for (int x = 0; x < width; ++x) {
            float value = 0;
            for (int k = -margin; k <= margin; ++k) value += kernel[k + margin] * at(across, y + k, height, width, x);
            row[x] = static_cast<uchar>(std::clamp(std::lround(value), 0L, 255L));
        }
    }
    return result;
}

// Black goes to `dark`, white to `light`, greys in between.
QImage falseColour(const QImage& grey, QColor dark, QColor light) {
    QImage result(grey.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb darkPixel = dark.rgba();
    const QRgb lightPixel = light.rgba();
    QRgb table[256];
    for (int l = 0; l < 256; ++l) {
        auto mix = [l](int d, int w) { return (d * (255 - l) + w * l + 127) / 255; };
        const QColor mixed(mix(qRed(darkPixel), qRed(lightPixel)), mix(qGreen(darkPixel), qGreen(lightPixel)),
                           mix(qBlue(darkPixel), qBlue(lightPixel)), mix(qAlpha(darkPixel), qAlpha(lightPixel)));
        table[l] = qPremultiply(mixed.rgba());
    }
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) out[x] = table[in[x]];
    }
    return result;
}

void drawLogo(QImage& image, const QImage& logo) {
    const double width = image.width() * QRCodeGenerator::kLogoWidthFraction;
    const double height = width * logo.height() / logo.width();
    const QRectF target(image.width() / 2.0 - width / 2, image.height() / 2.0 - height / 2, width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, logo);
}

// The code above a white band; the caption hangs from the code's lower edge,
// centred on the code's configured width. A caption wider than the picture is
// kept whole: the picture grows sideways, transparent beyond the band.
QImage withCaption(const QImage& image, const std::string& text, double codeWidth) {
    const int band = QRCodeGenerator::kCaptionBandHeight;
    const int width = image.width();
    const int height = image.height();
    // Without a running GUI there are no fonts: the band stays empty.
    const bool canDrawText = QGuiApplication::instance() != nullptr;
    QFont font;
    font.setPixelSize(QRCodeGenerator::kCaptionFontPixels);
    const QString caption = QString::fromStdString(text);
    const int captionWidth = canDrawText ? QFontMetrics(font).horizontalAdvance(caption) : 0;
    const int captionHeight = canDrawText ? QFontMetrics(font).height() : 0;
    // The code's own left edge inside a blurred (grown) picture.
    const double codeLeft = (width - codeWidth) / 2.0;
    const int captionLeft = static_cast<int>(std::floor(codeLeft + (codeWidth - captionWidth) / 2.0));
    const int left = std::min(0, captionLeft);
    const int right = std::max(width, captionLeft + captionWidth);
    const int bottom = std::max(height + band, height + captionHeight);

    QImage result(right - left, bottom, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.fillRect(QRect(-left, 0, width, height + band), Qt::white);
    painter.drawImage(QPoint(-left, 0), image);
    if (canDrawText) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(captionLeft - left, height, captionWidth, captionHeight),
                         Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, caption);
    }
    return result;
}

}  // namespace

QRCodeGenerator::QRCodeGenerator(std::optional<QImage> logo, std::string url, bool blur, std::string text,
                                 QColor color)
    : QRCodeGenerator(std::move(logo), std::move(url), QColor(Qt::white), color, QSizeF(kDefaultSide, kDefaultSide),
                      blur, std::move(text)) {}

QRCodeGenerator::QRCodeGenerator(std::optional<QImage> logo, std::string url, QColor backgroundColor, QColor color,
                                 QSizeF size, bool blur, std::string text)
    : logo_(std::move(logo)),
      url_(std::move(url)),
      backgroundColor_(backgroundColor),
      color_(color),
      size_(size),
      blur_(blur),
      text_(std::move(text)) {}

std::optional<QImage> QRCodeGenerator::generate() const {
    auto raw = rawCode(url_);
    if (!raw) return std::nullopt;
    const int width = static_cast<int>(std::lround(size_.width()));
    const int height = static_cast<int>(std::lround(size_.height()));
    if (width <= 0 || height <= 0) return std::nullopt;

    QImage grey = raw->scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (blur_) grey = blurred(grey, kBlurRadius);
    QImage image = falseColour(grey, color_, backgroundColor_);
    if (logo_ && !logo_->isNull() && logo_->width() > 0) drawLogo(image, *logo_);
    if (!text_.empty()) image = withCaption(image, text_, width);
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace tickora
