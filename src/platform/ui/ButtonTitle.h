// Qt reads a single '&' in a button's or a menu item's text as the mark of a
// keyboard mnemonic: it underlines the next letter and drops the '&'. The
// screens' titles are plain text ("Generate QR Code & Link"), so every title
// handed to a button, an alert's button or a menu item goes through here.
#pragma once

#include <QString>
#include <string>

namespace tickora {

// A plain title as Qt must be given it to show it unchanged.
inline QString buttonText(const std::string& title) {
    return QString::fromStdString(title).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The plain title back from such a text.
inline std::string plainTitle(const QString& text) {
    return QString(text).replace(QLatin1String("&&"), QLatin1String("&")).toStdString();
}

}  // namespace tickora
