// The drawn size of a text in a font, measured from the line-fragment origin
// without a width limit: what the glyph-font rows use to size their cells.
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace tickora {

QSizeF getSizeFor(const QString& text, const QFont& font);

}  // namespace tickora
