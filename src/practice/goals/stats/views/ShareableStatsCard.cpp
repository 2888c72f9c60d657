// The share card painter. The layout runs top to bottom as one column, 32
// points in from each side: 222 points of space, the headline, the four cards
// (at most 800 wide), the footer, and 384 points of space at the bottom.
#include "practice/goals/stats/views/ShareableStatsCard.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/shell/MakerWebsite.h"
#include "platform/URLComponents.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

namespace {

// Side margin of the column. With the 1080 canvas it leaves a column 1016 wide, which is the width
// the title is fitted to.
constexpr double kSide = 32;
constexpr double kSpacing = 8;
constexpr double kPadding = 16;
// Corner radius of the panel. Each shadow ring grows it by the ring's offset so that the rings
// stay parallel to the panel's outline.
constexpr double kCardRadius = 26;
// Upper limit on card width. In the 1016-wide column every card is 800 wide and starts at (1080 -
// 800) / 2 = 140.
constexpr double kCardWidth = 800;

// Builds a font in the rounded family, with fallbacks for emoji and for glyphs the rounded face
// lacks. The pixel size is truncated to an int and clamped to at least 1, so a fractional or zero
// size never produces an invalid font.
QFont rounded(double pixels, QFont::Weight weight) {
    QFont font(ShareableStatsCard::kRoundedFamily);
    font.setFamilies({ShareableStatsCard::kRoundedFamily, "Noto Color Emoji", "DejaVu Sans"});
    font.setPixelSize(std::max(1, int(pixels)));
    font.setWeight(weight);
    return font;
}

// fromStdString reads the bytes as UTF-8, so the emoji in titles and preset names come through
// intact.
QString q(const std::string& text) { return QString::fromStdString(text); }

// height() and paint() both measure with this function, so the space a card reserves matches what
// it draws.
double lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

// One card: a white rounded panel with a soft shadow; returns its height.
struct Card {
    std::string title;
    std::string value;
    std::string average;
    // Label and value pairs for a list card. The label is drawn on the left and the value on the
    // right of the same line.
    std::vector<std::pair<std::string, std::string>> rows;
    // Selects the row layout. When false the card shows a large value and an optional average line
    // instead.
    bool list = false;

    // Repeats paint's steps in the same fonts: padding top and bottom, the title, then spacing
    // plus one line per row, or spacing plus the value and, when an average exists, spacing plus
    // the average. A list card with 3 rows is therefore 32 + title + 3 × (8 + row line).
    double height() const {
        double h = kPadding * 2 + lineHeight(rounded(50, QFont::Medium));
        if (list) {
            h += rows.size() * (kSpacing + lineHeight(rounded(40, QFont::Medium)));
        } else {
            h += kSpacing + lineHeight(rounded(90, QFont::Bold));
            if (!average.empty()) h += kSpacing + lineHeight(rounded(50, QFont::Medium));
        }
        return h;
    }

    void paint(QPainter& p, QRectF box) const {
        // Eight translucent rings at offsets 8 down to 1 pixels. A point d pixels outside the
        // panel is covered by every ring with offset d or more, so the shadow darkens toward the
        // panel's edge.
        for (int i = 8; i > 0; --i) {  // the shadow, in soft rings
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 10));
            p.drawRoundedRect(box.adjusted(-i, -i, i, i), kCardRadius + i, kCardRadius + i);
        }
        // The pen is still NoPen from the loop. The white panel is drawn last so that it covers
        // the inner part of the rings.
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, kCardRadius, kCardRadius);
        const QRectF inner = box.adjusted(kPadding, kPadding, -kPadding, -kPadding);
        double y = inner.top();
        // Draws one line of text at the running y inside `within`, one line-height tall, and
        // returns that height without advancing y. The caller decides whether to advance, which
        // lets a row's label and value share one line.
        auto line = [&](const std::string& text, const QFont& font, const QColor& colour, Qt::Alignment align,
                        const QRectF& within) {
            p.setFont(font);
            p.setPen(colour);
            const double h = lineHeight(font);
            p.drawText(QRectF(within.left(), y, within.width(), h), align | Qt::AlignVCenter, q(text));
            return h;
        };
        y += line(title, rounded(50, QFont::Medium), Qt::gray, Qt::AlignHCenter, inner) + kSpacing;
        if (list) {
            // Rows are inset a further kPadding on each side, so labels and values sit 32 in from
            // the panel's edge.
            const QRectF rowBox = inner.adjusted(kPadding, 0, -kPadding, 0);
            for (const auto& [label, value] : rows) {
                const QFont font = rounded(40, QFont::Medium);
                // The label does not advance y. The value, drawn next on the same line, does.
                line(label, font, QColor(0, 122, 255), Qt::AlignLeft, rowBox);
                y += line(value, font, Qt::gray, Qt::AlignRight, rowBox) + kSpacing;
            }
        } else {
            y += line(value, rounded(90, QFont::Bold), QColor(0, 122, 255), Qt::AlignHCenter, inner) + kSpacing;
            // The average is the last line, so y is not advanced after it.
            if (!average.empty()) line(average, rounded(50, QFont::Medium), QColor(0, 122, 255), Qt::AlignHCenter, inner);
        }
    }
};

// Always builds four cards in a fixed order. A list card gets one row per entry in the order the
// stats hold them, so an empty list leaves only the title.
std::vector<Card> cardsFor(const YearlyStats& stats) {
    std::vector<Card> cards(4);
    cards[0].title = "⏳ Total Practice Time";
    cards[0].value = YearlyStats::formattedTime(stats.totalPracticeTime);
    cards[0].average = "≈ " + YearlyStats::formattedTime(stats.averagePracticePerDay()) + "/day";
    cards[1].title = "⚡ Longest Streak";
    cards[1].value = std::to_string(stats.longestStreak) + " days";
    cards[2].title = "Top Tempos";
    cards[2].list = true;
    for (const auto& t : stats.topTempos)
        cards[2].rows.emplace_back(std::to_string(t.tempo) + " BPM", YearlyStats::formattedTime(t.time));
    cards[3].title = "Top Presets";
    cards[3].list = true;
    for (const auto& preset : stats.topPresets)
        cards[3].rows.emplace_back(preset.name, YearlyStats::formattedTime(preset.time));
    return cards;
}

}  // namespace

// std::to_string applies no digit grouping, so 2025 stays "2025".
std::string ShareableStatsCard::headline(std::int64_t year) { return "Practice in Tickora, " + std::to_string(year); }

std::string ShareableStatsCard::titleLine(const YearlyStats& stats) {
    // The title is chosen from the sum of the practice level and the streak tier, and framed by
    // stars.
    return "⭐" + YearlyStats::titleForScore(stats.practiceLevel() + stats.streakTier()) + "⭐";
}

// Tries `size` first, then shrinks by 5% at each step, and returns the first size at which both
// the text's advance width and the line height fit. Each trial truncates the size to an int, but
// the unrounded double is returned.
double ShareableStatsCard::fittedSize(const std::string& text, const QFont& font, double size, double width,
                                      double height) {
    const double smallest = size * 0.1;
    QFont trial = font;
    // Starting at 300, the steps run 300, 285, 270.75, and so on. The 45th step, about 29.8, is
    // below the floor of 30, so at most 45 sizes are tried before `smallest` is returned.
    for (double s = size; s > smallest; s *= 0.95) {
        trial.setPixelSize(std::max(1, int(s)));
        const QFontMetricsF metrics(trial);
        if (metrics.horizontalAdvance(q(text)) <= width && metrics.height() <= height) return s;
    }
    return smallest;
}

QImage ShareableStatsCard::render(const YearlyStats& stats, const std::string& title) {
    // The format has no alpha channel, so the gradient fill below must cover every pixel.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(image.rect());
    // Blue at the top to black at the bottom. ShareCardView paints the same gradient, so the
    // letterbox bands around the scaled card match it.
    QLinearGradient background(0, 0, 0, kHeight);
    background.setColorAt(0, QColor(0, 122, 255));
    background.setColorAt(1, Qt::black);
    p.fillRect(image.rect(), background);

    const QRectF column(kSide, 0, kWidth - 2 * kSide, kHeight);
    double y = 222;
    // Headline.
    const QFont head = rounded(60, QFont::Medium);
    p.setFont(head);
    p.setPen(Qt::white);
    p.drawText(QRectF(column.left(), y, column.width(), lineHeight(head)), Qt::AlignCenter, q(headline(stats.year)));
    y += lineHeight(head);
    // The title starts at 300 px in Black weight and is shrunk to fit a 1016 × 100 box. Its line
    // always takes 100 plus a 50 gap, so the cards start at the same y whatever size is fitted.
    QFont titleFont = rounded(300, QFont::Black);
    titleFont.setPixelSize(int(fittedSize(title, titleFont, 300, column.width(), 100)));
    p.setFont(titleFont);
    p.drawText(QRectF(column.left(), y, column.width(), 100), Qt::AlignCenter, q(title));
    y += 100 + 50;

    // The four cards.
    const double cardWidth = std::min(kCardWidth, column.width());
    const double cardLeft = (kWidth - cardWidth) / 2;
    // Each card takes kPadding above it, its height, then kPadding + kSpacing below it, so
    // neighbouring panels are 16 + 8 + 16 = 40 apart.
    for (const Card& card : cardsFor(stats)) {
        y += kPadding;
        const double h = card.height();
        card.paint(p, QRectF(cardLeft, y, cardWidth, h));
        y += h + kPadding + kSpacing;
    }

    // Footer: the small icon and the handle.
    y += kSpacing;
    const QFont footer = rounded(50, QFont::Medium);
    // The footer is at least the icon's 120, or two text lines if those are taller.
    const double footerHeight = std::max(120.0, 2 * lineHeight(footer));
    // A null icon is skipped below, but its 120-point slot is still reserved, so the text does not
    // move.
    const QImage icon = ImageResource::tinyIconForQR().image(QSize(120, 120));
    QFont bold = footer;
    bold.setWeight(QFont::Bold);
    const QString lead = "Stats from ";
    const QString handle = "@TickoraApp";
    const QString address = QString::fromStdString(webAddress());
    // The address line exists only when a host is known. The line count is used to centre the text
    // block vertically.
    const int footerLines = address.isEmpty() ? 1 : 2;
    // The text block is as wide as the wider of the mixed-font first line and the address.
    const double textWidth = std::max(QFontMetricsF(footer).horizontalAdvance(lead) +
                                          QFontMetricsF(bold).horizontalAdvance(handle),
                                      QFontMetricsF(footer).horizontalAdvance(address));
    // Icon, padding on both sides, spacing, then text, centred as one row. For example, a
    // textWidth of 500 gives rowWidth = 660 and a starting x of (1080 - 660) / 2 + 16 = 226.
    const double rowWidth = 120 + 2 * kPadding + kSpacing + textWidth;
    double x = (kWidth - rowWidth) / 2 + kPadding;
    if (!icon.isNull()) p.drawImage(QRectF(x, y + (footerHeight - 120) / 2, 120, 120), icon);
    x += 120 + kPadding + kSpacing;
    const double textTop = y + (footerHeight - footerLines * lineHeight(footer)) / 2;
    const double leadWidth = QFontMetricsF(footer).horizontalAdvance(lead);
    // The first line is drawn as two separate runs in different weights, so it is centred within
    // textWidth by hand.
    const double firstLineLeft = x + (textWidth - leadWidth - QFontMetricsF(bold).horizontalAdvance(handle)) / 2;
    p.setPen(Qt::white);
    p.setFont(footer);
    // A drawText at a point places the baseline there, hence the added ascent. Both runs use the
    // regular font's ascent, so their baselines align.
    p.drawText(QPointF(firstLineLeft, textTop + QFontMetricsF(footer).ascent()), lead);
    p.setFont(bold);
    p.drawText(QPointF(firstLineLeft + leadWidth, textTop + QFontMetricsF(footer).ascent()), handle);
    p.setFont(footer);
    if (!address.isEmpty())
        p.drawText(QRectF(x, textTop + lineHeight(footer), textWidth, lineHeight(footer)), Qt::AlignCenter, address);
    // Ends painting before the image is returned, so the painter no longer holds the image.
    p.end();
    return image;
}

// Returns empty when no site root is set or when it does not parse.
std::string ShareableStatsCard::webAddress() {
    const auto root = MakerWebsite::siteRoot();
    const auto url = root ? URLComponents::parse(*root) : std::nullopt;
    return url ? url->host : std::string();
}

// Encodes into an in-memory buffer at kJpegQuality. A null image or a failed encode returns an
// empty vector, so an empty result means failure.
std::vector<unsigned char> ShareableStatsCard::jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "JPEG", kJpegQuality)) return {};
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<unsigned char> ShareableStatsCard::renderJpeg(const YearlyStats& stats) {
    return jpeg(render(stats, titleLine(stats)));
}

}  // namespace tickora
