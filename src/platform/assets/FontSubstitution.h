// The one table from the font names the screens use to the families we ship or
// take from Debian's font packages.
#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <string>

namespace tickora::assets {

struct FontSubstitution {
    QString family;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
};

// The table entry for a name, or for its family part with the weight and slant
// read from a style suffix ("HelveticaNeue-BoldItalic"); none for unknown names.
std::optional<FontSubstitution> lookUpFontSubstitution(const std::string& name);

}  // namespace tickora::assets
