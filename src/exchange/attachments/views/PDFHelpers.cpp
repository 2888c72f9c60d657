#include "exchange/attachments/views/PDFHelpers.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/DevLog.h"

namespace tickora {

namespace {

// The picture after a round trip through JPEG; null when either step fails.
QImage throughJpeg(const QImage& image) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", PDFHelpers::kJpegQuality)) return {};
    return QImage::fromData(jpeg, "JPEG");
}

}  // namespace

QRectF PDFHelpers::pageRectForImageSize(double w, double h) {
    if (w <= 0 || h <= 0) return {};
    const double s = (w / h > kPageWidth / kPageHeight) ? kPageWidth / w : kPageHeight / h;
    return {(kPageWidth - w * s) / 2, (kPageHeight - h * s) / 2, w * s, h * s};
}

QByteArray PDFHelpers::createPDFWithImages(const std::vector<QImage>& images) {
    QByteArray pdf;
    if (images.empty()) return pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator("Tickora");
        // One point per unit, no margins: the page's coordinates are its points.
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kPageWidth, kPageHeight), QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        bool first = true;
        for (const QImage& image : images) {
            if (!first) writer.newPage();
            first = false;
            const QImage decoded = image.isNull() ? QImage() : throughJpeg(image);
            if (decoded.isNull()) {
                // A picture that cannot be encoded leaves its page blank.
                DevLog::write("A picture could not be encoded; its page stays blank");
                continue;
            }
            painter.drawImage(pageRectForImageSize(image.width(), image.height()), decoded);
        }
    }
    return pdf;
}

}  // namespace tickora
