/*
 * Lets QTextDocument parse the rich text, then writes it back as full HTML in UTF-8.
 */
#include "ui/helpers/views/HTMLForAttributedString.h"

#include <QTextDocument>

namespace tickora {

std::string htmlForAttributedString(const AttributedString& text) {
    QTextDocument document;
    document.setHtml(text.richText());
    return document.toHtml().toStdString();
}

}  // namespace tickora
