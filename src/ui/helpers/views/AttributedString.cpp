#include "ui/helpers/views/AttributedString.h"

#include <QTextDocument>

namespace tickora {

AttributedString AttributedString::plain(const QString& text) {
    // Blanks keep their number, as they do in a plain string.
    return fromRichText("<span style=\"white-space:pre\">" + text.toHtmlEscaped() + "</span>");
}

AttributedString AttributedString::fromRichText(QString richText) {
    AttributedString s;
    s.richText_ = std::move(richText);
    return s;
}

QString AttributedString::string() const {
    QTextDocument document;
    document.setHtml(richText_);
    return document.toPlainText();
}

AttributedString& AttributedString::operator+=(const AttributedString& other) {
    richText_ += other.richText_;
    return *this;
}

}  // namespace tickora
