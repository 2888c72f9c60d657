// The notation module's named images, drawn from the outlines of our "Rhythms"
// font: each name is one glyph, fitted into the frame it is given with its
// aspect kept and centred, in any colour and at any size without blurring.
// The font is compiled into the library as a Qt resource, so the module never
// depends on files beside the program.
#pragma once

#include <QColor>
#include <QHash>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace tickora::notation {

class NotationImages {
  public:
    // The shared set, loading the font on first use (the main thread only).
    static NotationImages& shared();

    // False when the font could not be read; every image is then empty.
    bool isLoaded() const { return loaded_; }
    bool hasImage(const QString& name) const;
    // The glyph's outline in font units scaled to a 1000-unit em, y down.
    QPainterPath outline(const QString& name) const;
    // Paints the image centred at `center`, as large as fits in width x height
    // (an infinite side does not limit it). Unknown names draw nothing.
    void paint(QPainter& painter, const QString& name, QPointF center, double width, double height,
               const QColor& color) const;

    // For tests: the resource path of the font.
    static QString fontResource();
    // Loads the set from another file instead (a failure leaves it empty).
    explicit NotationImages(const QString& fontPath);

  private:
    bool loaded_ = false;
    QHash<QString, QPainterPath> outlines_;
};

}  // namespace tickora::notation
