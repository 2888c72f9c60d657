// A PDF with one US Letter page (612 × 792 points) per picture: each picture
// goes through JPEG at quality 0.7 (so scans stay small) and is scaled to fill
// the page's width or height, centred on the other axis.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <vector>

namespace tickora {

class PDFHelpers {
  public:
    static constexpr double kPageWidth = 612;
    static constexpr double kPageHeight = 792;
    static constexpr int kJpegQuality = 70;

    // No pictures give no document (empty data).
    static QByteArray createPDFWithImages(const std::vector<QImage>& images);
    // Where a picture of this size is drawn on the page, in points.
    static QRectF pageRectForImageSize(double width, double height);
};

}  // namespace tickora
