// Text with character formats and inline images, the form in which labels and
// buttons get a text with a symbol beside it. Held as Qt rich text whose images
// are embedded as data links, so the text carries everything it needs to draw:
// a label shows it with Qt::RichText and nothing else to look up.
#pragma once

#include <QString>

namespace tickora {

class AttributedString {
  public:
    AttributedString() = default;
    // The characters as they are, without formats (markup in them stays text).
    static AttributedString plain(const QString& text);
    // Rich text made by the builders of this folder.
    static AttributedString fromRichText(QString richText);

    const QString& richText() const { return richText_; }
    // The characters without formats; an inline image reads as U+FFFC, as the
    // platform's attachment character does.
    QString string() const;
    bool isEmpty() const { return richText_.isEmpty(); }

    AttributedString& operator+=(const AttributedString& other);
    friend AttributedString operator+(AttributedString a, const AttributedString& b) { return a += b; }

  private:
    QString richText_;
};

}  // namespace tickora
