// A text with attributes over ranges of it (colour, font, underline) and inline
// images, the one form in which labels and buttons get formatted text: a label
// that paints it lays it out with formats(); a label that shows Qt rich text
// takes richText(). Ranges count UTF-16 units (QString's), as the labels'
// callers count positions. Nothing in the characters is ever read as markup.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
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
    // An inline image stands in the text as one U+FFFC, as the platform's
    // attachment character does.
    static constexpr char16_t kAttachmentCharacter = 0xFFFC;

    AttributedString() = default;
    explicit AttributedString(QString text) : text_(std::move(text)) {}
    static AttributedString plain(const QString& text) { return AttributedString(text); }
    // An image drawn `side` pixels square in place of one character.
    static AttributedString attachment(QImage image, int side);

    const QString& string() const { return text_; }
    int length() const { return int(text_.size()); }
    bool isEmpty() const { return text_.isEmpty(); }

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

    // The whole as Qt rich text: blanks keep their number, images are embedded
    // as data links, so the text carries everything it needs to draw.
    QString richText() const;

    AttributedString& operator+=(const AttributedString& other);
    friend AttributedString operator+(AttributedString a, const AttributedString& b) { return a += b; }

  private:
    struct Attachment {
        int location = 0;
        QImage image;
        int side = 0;
    };

    QString text_;
    std::vector<Run> runs_;
    std::vector<Attachment> attachments_;
};

}  // namespace tickora
