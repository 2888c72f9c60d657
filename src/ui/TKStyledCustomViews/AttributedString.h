// A text with attributes over ranges of it: colour, font, underline. Ranges count
// UTF-16 units (QString's), as the labels' callers count positions. Always drawn
// as plain text: nothing in the string is read as markup.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <optional>
#include <vector>

namespace tickora {

struct TextAttributes {
    std::optional<QColor> foregroundColor;
    std::optional<QFont> font;
    bool underline = false;
    std::optional<QColor> underlineColor;
};

class AttributedString {
  public:
    AttributedString() = default;
    explicit AttributedString(QString text) : text_(std::move(text)) {}

    const QString& string() const { return text_; }
    int length() const { return int(text_.size()); }

    // Adds the attributes over [location, location + length); later additions win
    // where they overlap. A range outside the text is a programming error.
    void addAttributes(const TextAttributes& attributes, int location, int length);

    struct Run {
        int location = 0;
        int length = 0;
        TextAttributes attributes;
    };
    const std::vector<Run>& runs() const { return runs_; }
    // The attributes in force at `index`, merged in the order they were added.
    TextAttributes attributesAt(int index) const;

    // The runs as text-layout formats.
    QList<QTextLayout::FormatRange> formats() const;

  private:
    QString text_;
    std::vector<Run> runs_;
};

}  // namespace tickora
