/*
 * Reads outside pictures with a QImageReader that checks the declared size before decoding
 * anything, and gets the QImage back out of a PickedImage when that image is a PickedQImage.
 */
#include "exchange/attachments/views/PickedQImage.h"

#include <QImageReader>

#include "platform/DevLog.h"

namespace tickora {

QImage PickedQImage::readLimited(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The area is multiplied in 64 bits so two large int sides cannot overflow: 20000×7000 gives
    // 140,000,000, which is over the cap and is refused undecoded.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaximumPixels) {
        DevLog::write("Not a picture, or too large to read: " + path.toStdString());
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) DevLog::write("Could not read picture: " + reader.errorString().toStdString());
    return image;
}

QImage PickedQImage::imageOf(const PickedImage& picked) {
    const auto* image = dynamic_cast<const PickedQImage*>(&picked);
    return image ? image->image() : QImage();
}

}  // namespace tickora
