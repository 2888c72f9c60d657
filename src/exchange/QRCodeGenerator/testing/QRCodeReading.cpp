// zbar scans an 8-bit grey picture ("Y800"); the picture is flattened onto white
// first, so transparent margins read as light.
#include "exchange/QRCodeGenerator/testing/QRCodeReading.h"

#include <QPainter>

#include <zbar.h>

namespace tickora::test {

using namespace zbar;

std::optional<std::string> readQRCode(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    // Drawing onto white flattens any transparent margins to light, as zbar reads them.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // Scoped, so the painter ends before the picture is converted.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    const QImage grey = flat.convertToFormat(QImage::Format_Grayscale8);
    std::string bytes;
    // Rows are copied one by one because a QImage pads each scan line to a 4-byte boundary, while
    // zbar expects width * height packed bytes.
    bytes.reserve(static_cast<std::size_t>(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // Every symbology is turned off, then only QR is turned back on.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* zimage = zbar_image_create();
    zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zimage, static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()));
    // No cleanup handler is passed: bytes keeps owning the buffer and outlives zimage, which is
    // destroyed before the function returns.
    zbar_image_set_data(zimage, bytes.data(), bytes.size(), nullptr);
    std::optional<std::string> text;
    if (zbar_scan_image(scanner, zimage) > 0) {
        const zbar_symbol_t* symbol = zbar_image_first_symbol(zimage);
        // The length is passed along so any zero bytes in the text are kept.
        if (symbol) text = std::string(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    }
    zbar_image_destroy(zimage);
    zbar_image_scanner_destroy(scanner);
    return text;
}

std::optional<std::string> readQRCodeBehindLogo(const QImage& image, int codeSide) {
    QImage covered = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // For codeSide 1000 this is a 250-pixel square at (width / 2 - 125, 375), centred across the
    // whole (possibly widened) picture and down the code.
    const int logo = codeSide / 4;
    {
        QPainter painter(&covered);
        painter.fillRect(QRect(covered.width() / 2 - logo / 2, codeSide / 2 - logo / 2, logo, logo), Qt::white);
    }
    return readQRCode(covered);
}

}  // namespace tickora::test
