/*
 * Draws a note group as notation glyphs on a rounded button, with three optional decorations. A
 * tuplet bracket sits in its own child widget just above the glyphs' ink, a delete cross sits at
 * the top right and an order badge at the top left. redraw rebuilds the title, font and bracket
 * from the group info and length. resizeEvent places the badge and cross again and rebuilds the
 * bracket, whose place depends on titleRect. The badge, cross and bracket ignore the mouse, so
 * taps reach the button.
 */
#include "rhythm/tools/views/RhythmPaletteButton.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/assets/Assets.h"
#include "rhythm/tools/NoteGroupWrapper.h"
#include "rhythm/tools/views/TupletHelper.h"
#include "rhythm/tools/views/TupletView.h"

namespace tickora {

namespace {

constexpr int kBadgeLeft = 8;
constexpr int kBadgeTop = 3;
constexpr int kCrossOutset = 5;  // the cross's right edge inside the button's
constexpr double kBadgeCornerRadius = 4;

// Joins the glyphs with no separator; an empty list gives an empty title.
std::string joined(const std::vector<std::string>& glyphs) {
    std::string text;
    for (const auto& glyph : glyphs) text += glyph;
    return text;
}

}  // namespace

RhythmPaletteButton::RhythmPaletteButton(int tag, QWidget* parent) : PushButton(tag, parent) {
    setupWithShape(int(ButtonShape::rounded));
    orderNumber_ = new QLabel(this);
    orderNumber_->setObjectName("orderNumber");
    orderNumber_->setAlignment(Qt::AlignCenter);
    // A half-transparent black pill, with its corner radius taken from kBadgeCornerRadius.
    orderNumber_->setStyleSheet(QString("background-color: rgba(0, 0, 0, 128); color: white; border-radius: %1px;"
                                        " padding: 0px 3px;")
                                    .arg(kBadgeCornerRadius));
    orderNumber_->setAttribute(Qt::WA_TransparentForMouseEvents);
    orderNumber_->hide();
    placeDecorations();
}

QRectF RhythmPaletteButton::titleRect() const {
    // The title sits in the insets' area, moved down by the top inset.
    const QRectF area = QRectF(rect()).adjusted(kInsetLeft, kInsetTop, -kInsetRight, -kInsetBottom);
    const QFontMetricsF metrics(glyphFont_);
    // The width is capped at the area's, so an overlong title still gives a rect no wider than the
    // insets allow; the rect is centred on the area.
    const double width = std::min(area.width(), metrics.horizontalAdvance(text()));
    const double height = metrics.height();
    return QRectF(area.center().x() - width / 2, area.center().y() - height / 2, width, height);
}

void RhythmPaletteButton::paintContent(QPainter& painter) {
    // An empty title draws nothing, as happens before the first redraw or for a group with no
    // glyphs.
    if (text().isEmpty()) return;
    painter.setFont(glyphFont_);
    paintGlowingText(painter, QRectF(rect()).adjusted(kInsetLeft, kInsetTop, -kInsetRight, -kInsetBottom),
                     Qt::AlignCenter, text(), currentTitleColor(), titleGlows());
}

void RhythmPaletteButton::resizeEvent(QResizeEvent* event) {
    PushButton::resizeEvent(event);
    placeDecorations();
    // The bracket is drawn for the title's place, which moved.
    if (tupletView_ && tuplet_) addTuplet(tuplet_);
}

void RhythmPaletteButton::placeDecorations() {
    orderNumber_->adjustSize();
    orderNumber_->move(kBadgeLeft, kBadgeTop);
    if (deleteX_) {
        deleteX_->adjustSize();
        // Inside the top edge rather than above it: a child outside its parent is clipped away.
        deleteX_->move(width() - kCrossOutset - deleteX_->width(), 0);
    }
}

void RhythmPaletteButton::setGlyphFont(const QFont& font) {
    glyphFont_ = font;
    setTitleFont(font);
}

void RhythmPaletteButton::redraw() {
    // A length below one sixteenth, including the default 0, keeps the old title, font and
    // bracket.
    if (durationAsNumberOf16ths_ < 1) return;
    clearTuplet();
    const NoteGroupWrapper group(noteRestInfo_, durationAsNumberOf16ths_);
    setTitle(joined(group.stringRendering()));
    // The font is set after the title and before addTuplet, which measures the title with
    // glyphFont_.
    setGlyphFont(assets::font("Rhythms", kTitlePointSize));
    addTuplet(group.tuplet());
    update();
}

void RhythmPaletteButton::addTuplet(const std::shared_ptr<notation::TupletUI>& tuplet) {
    // Kept before the old view goes: the caller may pass the one being replaced.
    const auto kept = tuplet;
    clearTuplet();
    if (!kept) return;
    tuplet_ = kept;
    auto* host = new QWidget(this);
    host->setObjectName("tupletView");
    host->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Above the glyphs' ink, not the font's line box: the notation font leaves
    // much room above its notes, and a number placed there would sit on the beams.
    const QRectF title = titleRect();
    const QFontMetricsF titleMetrics(glyphFont_);
    // tightBoundingRect's top is negative above the baseline, so ascent plus it gives the ink's
    // top measured from the line box's top. For example, a title top of 20, an ascent of 30 and an
    // ink top of -18 give inkTop 32.
    const double inkTop = title.top() + titleMetrics.ascent() + titleMetrics.tightBoundingRect(text()).top();
    const double height = QFontMetricsF(assets::font(kTupletFontName, kTupletPointSize)).height();
    // The bracket row ends 1 above the ink and is clamped at the button's top. With inkTop 32 and
    // height 17, top is 14; with inkTop 10 it would be -8, so it becomes 0.
    const double top = std::max(0.0, inkTop - height - 1);
    host->setGeometry(QRectF(title.left(), top, title.width(), height).toRect());
    host->show();
    const QString family = assets::fontFamilyFor(kTupletFontName);
    // The bracket is drawn only when the asset name resolves to that same family and the font is
    // installed. Otherwise the empty host is still kept, so tupletView() is not null.
    if (family == kTupletFontName && QFontDatabase::hasFamily(family)) {
        TupletHelper::addTupletWithTuplet(*kept, assets::font(kTupletFontName, kTupletPointSize), host);
    } else {
        DevLog::write(std::string("Failed to load font: ") + kTupletFontName);
    }
    tupletView_ = host;
}

void RhythmPaletteButton::clearTuplet() {
    // Deleting a null pointer does nothing, so this can run when there is no bracket.
    delete tupletView_;
    tupletView_ = nullptr;
    tuplet_.reset();
}

void RhythmPaletteButton::showDeleteCross() {
    // Any earlier cross is deleted first, so repeated calls keep a single cross.
    hideDeleteCross();
    deleteX_ = new QLabel("x", this);
    deleteX_->setObjectName("deleteX");
    deleteX_->setAlignment(Qt::AlignCenter);
    deleteX_->setStyleSheet(
        QString("background: transparent; color: white; border-radius: %1px;").arg(kBadgeCornerRadius));
    deleteX_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Shown explicitly, because a child created after its parent is already visible stays hidden
    // otherwise.
    deleteX_->show();
    placeDecorations();
}

void RhythmPaletteButton::hideDeleteCross() {
    delete deleteX_;
    deleteX_ = nullptr;
}

void RhythmPaletteButton::showOrderNumber(std::int64_t n) {
    // For example, 3 shows "3" and -2 shows "?"; 0 hides the badge but still sets its text to "0".
    orderNumber_->setVisible(n != 0);
    orderNumber_->setText(n < 0 ? QString("?") : QString::number(n));
    placeDecorations();
}

}  // namespace tickora
