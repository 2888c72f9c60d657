/*
 * Holds a QString with attribute runs and inline images, and renders it either as text-layout
 * format ranges or as Qt rich text. Runs are kept in the order added and never merged.
 * attributesAt folds every run that covers an index, so a later colour or font wins, and underline
 * can only be switched on. richText cuts the text at each run and image boundary, styles each
 * piece with its merged attributes, and writes images as cached data-link tags. Appending shifts
 * the other string's positions by the current length.
 */
#include "ui/helpers/views/AttributedString.h"

#include <QBuffer>

#include <algorithm>
#include <cassert>
#include <map>
#include <mutex>
#include <utility>

namespace tickora {

namespace {

// Uses the point size when the font has one and the pixel size otherwise, since Qt reports -1 as
// the point size of a pixel-sized font.
QString cssFont(const QFont& font) {
    QString css = "font-family:'" + font.family().toHtmlEscaped() + "';";
    if (font.pointSizeF() > 0)
        css += QString("font-size:%1pt;").arg(font.pointSizeF());
    else
        css += QString("font-size:%1px;").arg(font.pixelSize());
    css += QString("font-weight:%1;").arg(font.weight());
    if (font.italic()) css += "font-style:italic;";
    return css;
}

QString cssOf(const TextAttributes& a) {
    QString css;
    if (a.font) css += cssFont(*a.font);
    if (a.foregroundColor) css += "color:" + a.foregroundColor->name(QColor::HexArgb) + ";";
    if (a.underline) {
        css += "text-decoration:underline;";
        if (a.underlineColor) css += "text-decoration-color:" + a.underlineColor->name(QColor::HexArgb) + ";";
    }
    return css;
}

// The PNG is embedded as base64 and drawn side by side pixels, whatever its own pixel size.
QString encodedImageTag(const QImage& image, int side) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%2\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(side);
}

// The same few symbols (a title's menu mark, a name's icon) are written again
// at every relayout and refresh; encoding one as PNG costs far more than
// comparing its pixels, so each distinct picture is encoded once.
QString imageTag(const QImage& image, int side) {
    static std::mutex mutex;
    static std::map<std::pair<QByteArray, int>, QString> encoded;
    constexpr std::size_t kMostRemembered = 64;
    // The key holds the raw pixel bytes plus width, height, format and drawn side, so images with
    // equal bytes but a different shape get separate entries.
    QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    pixels += QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + '/' +
              QByteArray::number(int(image.format()));
    std::pair<QByteArray, int> key{std::move(pixels), side};
    std::lock_guard lock(mutex);
    if (auto found = encoded.find(key); found != encoded.end()) return found->second;
    // At 64 entries the whole cache is dropped instead of evicting one entry, and it refills from
    // the calls that follow.
    if (encoded.size() >= kMostRemembered) encoded.clear();
    return encoded.emplace(std::move(key), encodedImageTag(image, side)).first->second;
}

}  // namespace

AttributedString AttributedString::attachment(QImage image, int side) {
    // The image sits at location 0 of its one-character string, and operator+= moves it to its
    // place in a longer text.
    AttributedString s{QString(QChar(kAttachmentCharacter))};
    s.attachments_.push_back(Attachment{0, std::move(image), side});
    return s;
}

void AttributedString::addAttributes(const TextAttributes& attributes, int location, int length) {
    assert(location >= 0 && length >= 0 && location + length <= this->length());
    // Empty ranges add no run, so every stored run covers at least one character.
    if (length == 0) return;
    runs_.push_back(Run{location, length, attributes});
}

TextAttributes AttributedString::attributesAt(int index) const {
    TextAttributes merged;
    for (const Run& run : runs_) {
        if (index < run.location || index >= run.location + run.length) continue;
        const TextAttributes& a = run.attributes;
        if (a.foregroundColor) merged.foregroundColor = a.foregroundColor;
        if (a.font) merged.font = a.font;
        if (a.underline) merged.underline = true;
        if (a.underlineColor) merged.underlineColor = a.underlineColor;
    }
    return merged;
}

QList<QTextLayout::FormatRange> AttributedString::formats() const {
    QList<QTextLayout::FormatRange> formats;
    // Gives one range per run in the order they were added, overlapping ranges included.
    for (const Run& run : runs_) {
        QTextLayout::FormatRange range;
        range.start = run.location;
        range.length = run.length;
        const TextAttributes& a = run.attributes;
        if (a.foregroundColor) range.format.setForeground(*a.foregroundColor);
        if (a.font) range.format.setFont(*a.font);
        if (a.underline) {
            range.format.setFontUnderline(true);
            if (a.underlineColor) range.format.setUnderlineColor(*a.underlineColor);
        }
        formats.push_back(range);
    }
    return formats;
}

QString AttributedString::richText() const {
    // The text cut where any run or image starts or ends; each piece is written
    // with the attributes in force over it.
    std::vector<int> cuts{0, length()};
    for (const Run& run : runs_) {
        cuts.push_back(run.location);
        cuts.push_back(run.location + run.length);
    }
    for (const Attachment& a : attachments_) {
        cuts.push_back(a.location);
        cuts.push_back(a.location + 1);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    // "pre" keeps runs of blanks from collapsing into one, as they would in HTML.
    QString html = "<span style=\"white-space:pre\">";
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i], to = cuts[i + 1];
        // A piece that starts at an image's location is that image's one character, and it is
        // written as the img tag.
        const auto image = std::find_if(attachments_.begin(), attachments_.end(),
                                        [&](const Attachment& a) { return a.location == from; });
        const QString css = cssOf(attributesAt(from));
        QString piece = image != attachments_.end() ? imageTag(image->image, image->side)
                                                    : text_.mid(from, to - from).toHtmlEscaped();
        html += css.isEmpty() ? piece : "<span style=\"" + css + "\">" + piece + "</span>";
    }
    return html + "</span>";
}

AttributedString& AttributedString::operator+=(const AttributedString& other) {
    // The offset is taken before appending, so the other string's positions, which start at 0,
    // land after the current text.
    const int offset = length();
    text_ += other.text_;
    for (Run run : other.runs_) {
        run.location += offset;
        runs_.push_back(std::move(run));
    }
    for (Attachment a : other.attachments_) {
        a.location += offset;
        attachments_.push_back(std::move(a));
    }
    return *this;
}

}  // namespace tickora
