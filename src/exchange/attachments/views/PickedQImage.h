// A picked or captured picture as the desktop holds it, and the one way
// pictures from outside are read: with a cap on their size, so a hostile file
// cannot make the reader allocate without bound.
#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "exchange/attachments/FilePickerPort.h"

namespace tickora {

class PickedQImage : public PickedImage {
  public:
    // Pictures larger than this (in pixels) are not decoded.
    static constexpr qint64 kMaximumPixels = 120'000'000;

    explicit PickedQImage(QImage image) : image_(std::move(image)) {}
    const QImage& image() const { return image_; }

    static std::shared_ptr<const PickedQImage> make(QImage image) {
        return std::make_shared<const PickedQImage>(std::move(image));
    }
    // The picture in the file; a null image when it is not one or is too large.
    static QImage readLimited(const QString& path);
    // The image a port was handed, or a null image for another kind.
    static QImage imageOf(const PickedImage& picked);

  private:
    QImage image_;
};

}  // namespace tickora
