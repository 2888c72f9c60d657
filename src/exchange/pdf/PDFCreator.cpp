/*
 * Draws a playlist onto one US Letter PDF page and also turns it into the HTML body of a mail.
 * Measuring and drawing use the same font and the same 72 dots per inch, so measured widths match
 * what lands on the page. generatePDFWithSetlist fits and centres the name, draws a rule under it,
 * then splits the space below into equal rows, one per item. fontSizeToFitText picks every size it
 * draws at, and addText draws each line and reports the rectangle it used. getTextVersionOfSetlist
 * walks the same items with its own filters and numbering.
 */
#include "exchange/pdf/PDFCreator.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>
#include <cstdio>

#include "platform/assets/FontSubstitution.h"
#include "playlists/SetlistSongHelpers.h"
#include "preferences/Prefs.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/StoreServices.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// Measures as the page draws: a writer at 72 dots per inch that is never painted on.
const QPaintDevice* measuringDevice() {
    // One hidden writer per thread, so measuring works from any thread without sharing a paint
    // device.
    thread_local QBuffer sink;
    thread_local QPdfWriter writer(&sink);
    // The lambda runs once per thread, on the first call, so the resolution is set before any
    // metrics are taken; `ready` exists only to run it.
    thread_local const bool ready = [] {
        writer.setResolution(72);
        return true;
    }();
    (void)ready;
    return &writer;
}

QFont pdfFont(double size) {
    // The family is resolved once per process: the substitute for kFontName if one is registered,
    // otherwise kFontName itself.
    static const QString family = [] {
        const auto substitution = assets::lookUpFontSubstitution(PDFCreator::kFontName);
        return substitution ? substitution->family : QString(PDFCreator::kFontName);
    }();
    QFont font(family);
    font.setPointSizeF(size);
    return font;
}

QSizeF measure(const QString& text, double size) {
    // QFontMetricsF takes a non-const device; the device is only measured here, never painted.
    const QFontMetricsF metrics(pdfFont(size), const_cast<QPaintDevice*>(measuringDevice()));
    // The height is the font's line height, so every text at one size measures the same height.
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// What a one-line rectangle shows of a wrapping text: its first line.
QString firstLine(const QString& text, const QFont& font, double width) {
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(measuringDevice()));
    QTextOption option;
    // Breaking anywhere as a fallback means a single word wider than `width` still breaks inside
    // the first line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Only one line is laid out; everything past it is dropped. An empty text gives no valid line
    // and an empty result.
    QTextLine line = layout.createLine();
    QString shown;
    if (line.isValid()) {
        line.setLineWidth(width);
        shown = text.mid(line.textStart(), line.textLength());
    }
    // The line keeps the space it wrapped at, so trailing spaces are stripped from the shown text
    // after the layout ends.
    layout.endLayout();
    while (shown.endsWith(' ')) shown.chop(1);
    return shown;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The item's title in the PDF, or the duration line of a duration item.
std::string pdfTitle(const SetlistSong& item) {
    // A duration item of 90 seconds shows as "--- 1m30s".
    if (item.isDurationCalculation())
        return "--- " + timeHelperFunctions::timeFormatted(item.calculatedSectionLengthValue());
    return SetlistSongHelpers::titleInPDFForSetlistSong(item);
}

bool leftOutOfPDF(const SetlistSong& item) {
    // An item without a preset is kept.
    if (item.isACountIn()) return true;
    const auto preset = item.preset();
    return preset && (preset->hideInPDF() || preset->isWebsiteLink());
}

}  // namespace

// For example, starting at 28 and never dropping below 1: if even 1.5 does not fit, 1 is tried and
// returned whether it fits or not. A maxFontSize below 1 comes back unchanged. The comparison is
// strict, so text exactly 100 wide does not fit a width of 100.
double PDFCreator::fontSizeToFitText(const std::string& text, double width, double height,
                                     double maxFontSize) {
    const QString shown = qs(text);
    double size = maxFontSize;
    QSizeF measured = measure(shown, size);
    while (!(std::ceil(measured.width()) < width && std::ceil(measured.height()) < height) &&
           size - 0.5 >= kSmallestFontSize) {
        size -= 0.5;
        measured = measure(shown, size);
    }
    return size;
}

QRectF PDFCreator::addText(QPainter& painter, const std::string& text, const QRectF& frame, double fontSize,
                           PDFPlaylistTextMode mode) {
    const QString shown = qs(text);
    double size = fontSize;
    // The height at the requested size; in shrinkLongLines it is needed to work out how far to
    // move the text down.
    double height = std::ceil(measure(shown, size).height());
    double moveDown = 0;
    QString drawn;
    if (mode == PDFPlaylistTextMode::shrinkLongLines) {
        // A height of 2000 leaves only the width as a limit.
        size = fontSizeToFitText(text, frame.width(), 2000, fontSize);
        const double fitted = std::ceil(measure(shown, size).height());
        // For example, a height of 20 at the requested size and 12 at the fitted size gives a
        // shift of 6.
        if (size != fontSize) moveDown = (height - fitted) * 3 * 0.25;
        height = fitted;
        // Eliding covers text that is still too wide at the smallest size.
        drawn = QFontMetricsF(pdfFont(size), const_cast<QPaintDevice*>(measuringDevice()))
                    .elidedText(shown, Qt::ElideRight, frame.width());
    } else {
        drawn = firstLine(shown, pdfFont(size), frame.width());
    }
    // The rectangle is as high as the drawn text, not as the frame; callers place the next row
    // from its bottom.
    const QRectF rect(frame.x(), frame.y() + moveDown, frame.width(), height);
    painter.setFont(pdfFont(size));
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, drawn);
    return rect;
}

QRectF PDFCreator::addLineWithFrame(QPainter& painter, const QRectF& frame, const QColor& color) {
    QPen pen(color);
    // The pen is centred on the frame's top edge, so half the thickness lies above frame y.
    pen.setWidthF(frame.height());
    painter.setPen(pen);
    painter.drawLine(QPointF(frame.x(), frame.y()), QPointF(frame.x() + frame.width(), frame.y()));
    return frame;
}

Data PDFCreator::generatePDFWithSetlist(const Setlist& setlist) {
    const bool numbering = Prefs::isPDFNumberingEnabled();
    const auto mode = PDFPlaylistTextMode(Prefs::PDFLongTitleHandlingMode());
    const double maxFontSize = double(Prefs::PDFMaxFontSize());
    const auto items = setlist.setlistSongs();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // painter.end() finishes the document, and the writer is gone when this scope closes,
        // before `bytes` is copied out.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        // With zero margins, drawing coordinates are page coordinates in points.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(qs(setlist.cleanedName()));
        QPainter painter(&writer);

        // The name, centred.
        const std::string name = setlist.cleanedName();
        // A width of 2000 means only the height of 150 limits the name, starting from 28 points.
        const double titleSize = fontSizeToFitText(name, 2000, 150, 28);
        const double titleWidth = std::ceil(measure(qs(name), titleSize).width());
        // The frame is exactly as wide as the name. Fitting needs a strictly narrower width, so in
        // shrinkLongLines the name is redrawn at least half a point smaller.
        const QRectF title = addText(
            painter, name, QRectF((kPageWidth - titleWidth) * 0.5, 20, titleWidth, 150), titleSize, mode);
        const double ruleY = title.bottom() + 20;
        // A rule 1 point thick from x 20, 572 wide, which leaves 20 points on each side of the
        // 612-point page.
        addLineWithFrame(painter, QRectF(20, ruleY, 572, 1), Qt::darkGray);

        // Skipped items count towards the line height and the number column too.
        const std::size_t n = items.size();
        if (n > 0) {
            // 772 is the page height minus a 20-point bottom margin. For example, a rule at 80
            // with 10 items gives rows 69.2 high.
            const double lineHeight = (772 - ruleY) / double(n);
            // A size that fits the row height; the width fitting below only shrinks it further.
            double itemSize = fontSizeToFitText("Test Text", 2000, lineHeight, maxFontSize);

            std::vector<std::string> titles;
            titles.reserve(n);
            for (const auto& item : items) titles.push_back(item ? pdfTitle(*item) : "?");
            // The count of all items, skipped ones included, decides between a two- and a
            // three-character column.
            const std::string sampleNumber = n <= 9 ? "2." : "22.";
            std::string widthSample = " ";
            if (mode == PDFPlaylistTextMode::shrinkAll) {
                std::size_t longest = 0;
                for (const auto& t : titles) {
                    const auto length = std::size_t(qs(t).size());  // UTF-16 code units
                    if (length > longest) {
                        longest = length;
                        widthSample = t;
                    }
                }
            }
            if (numbering) widthSample = sampleNumber + widthSample;
            // The items' size fits the numbered sample, or the longest title in shrinkAll, into
            // 572 points.
            itemSize = fontSizeToFitText(widthSample, 572, 2000, itemSize);

            const double g = std::ceil(measure(qs(sampleNumber), itemSize).width());
            const double titleX = numbering ? 20 + g : 20;
            const double titleColumn = numbering ? 572 - g : 572;

            // The rows start one point down, under the 1-point rule.
            double y = ruleY + 1;
            int number = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const auto& item = items[i];
                if (!item || leftOutOfPDF(*item)) continue;
                const auto preset = item->preset();
                // Empty presets are drawn unnumbered. An item without a preset still gets a
                // number.
                const bool numbered = numbering && !(preset && preset->isAnEmptyPreset());
                const std::string numberText = numbered ? std::to_string(++number) + "." : " ";
                const QRectF drawn =
                    addText(painter, numberText, QRectF(20, y, kPageWidth, lineHeight), itemSize, mode);
                // An unnumbered item starts at the left edge but keeps the narrower title column.
                addText(painter, titles[i], QRectF(numbered ? titleX : 20, y, titleColumn, lineHeight),
                        itemSize, mode);
                // Rows advance by the drawn number's height, not by lineHeight.
                y = drawn.bottom();
            }
        }
        painter.end();
    }
    return Data(bytes.begin(), bytes.end());
}

std::string PDFCreator::getTextVersionOfSetlist(const Setlist& setlist) {
    std::string text = "<h4>" + StoreServices::escapedRichText(setlist.cleanedName()) + "</h4><hr/>";
    const bool numbering = Prefs::isPDFNumberingEnabled();
    std::vector<std::string> lines;
    long number = 1;
    for (const auto& item : setlist.setlistSongs()) {
        // Unlike the PDF, website links are kept here.
        if (!item || item->isACountIn()) continue;
        const auto preset = item->preset();
        if (preset && preset->hideInPDF()) continue;
        // An item without a preset shows "?".
        std::string line = "?";
        // Whether an item is a duration is asked of its preset here, while the PDF asks the item.
        if (preset && preset->isDurationCalculation())
            line = "Length: " + timeHelperFunctions::timeFormatted(item->calculatedSectionLengthValue());
        else if (preset)
            line = StoreServices::escapedRichText(preset->cleanedName());
        if (numbering && !(preset && preset->isAnEmptyPreset())) {
            char prefix[32];
            // "%3ld" right-aligns the number in three characters, so 1 becomes "  1. ". The count
            // advances only on numbered lines.
            std::snprintf(prefix, sizeof prefix, "%3ld. ", number++);
            line = prefix + line;
        }
        lines.push_back(std::move(line));
    }
    // The lines are joined with "<br/>", so nothing follows the last one.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "<br/>";
        text += lines[i];
    }
    return text;
}

}  // namespace tickora
