/*
 * Paints one rhythm line as text glyphs and passes input to RhythmDisplayModel, which owns the
 * layout and the state. Every change goes through perform, which runs a model operation and then
 * applyChanges. applyChanges takes the model's change record and invalidates only the affected
 * columns, cursor or band, or else the whole widget. setUpForDisplay or setUpForRudiment sizes the
 * model to the widget and installs the gestures; the rudiment setup also starts a cursor blink
 * that reschedules itself until alive_ is gone. Painting shifts content coordinates by the inset
 * plus the scroll offset and skips cells and marks outside the repainted area.
 */
#include "rhythm/lines/views/RhythmDisplayView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/DispatchQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "rhythm/tools/views/BarlineView.h"
#include "rhythm/tools/views/TupletHelper.h"
#include "rhythm/tools/views/TupletView.h"
#include "store/Metronome.h"
#include "ui/controls/VolumeIndicatorView.h"

namespace tickora {

namespace {

// The interval of each blink step. The band pulse also moves one entry through kBandOpacities on
// each of these ticks.
constexpr double kCursorBlinkSeconds = 0.5;
// How far a bar number or cycle marker can reach beside its line.
constexpr double kMarkMargin = 60;
// The band pulses from 0.3 to 0.1 and back, a second each way, in blink steps.
constexpr double kBandOpacities[] = {0.3, 0.2, 0.1, 0.2};

// The palette's named colour wins when it exists; otherwise the system fallback given by colorFor
// is used.
QColor themed(const char* name, const QColor& fallback) {
    return Color::hasNamed(name) ? Color::named(name) : fallback;
}

QRectF toQt(const DisplayRect& r) {
    return QRectF(r.x, r.y, r.width, r.height);
}

}  // namespace

// model_ is built with a reference to metrics_, which the class declares first, so the metrics
// exist before the model uses them.
RhythmDisplayView::RhythmDisplayView(QWidget* parent) : QWidget(parent), model_(metrics_) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(false);
    for (int line = 1; line <= 2; ++line) {
        auto* volume = new VolumeIndicatorView(this);
        volume->setObjectName(QString("line%1volume").arg(line));
        volume->setMutedText(QString("LINE %1 MUTED").arg(line));
        volume->hide();
        lineVolume_[line - 1] = volume;
    }
}

RhythmDisplayView::~RhythmDisplayView() = default;

void RhythmDisplayView::setLine(const RhythmLineValues& line) {
    model_.setLine(line);
}

// The Metronome overload only extracts its line values.
void RhythmDisplayView::setLine(const Metronome& line) {
    model_.setLine(line.rhythmLineValues());
}

void RhythmDisplayView::setDelegate(RhythmDisplayViewDelegate* delegate) {
    model_.setDelegate(delegate);
}

void RhythmDisplayView::setSequencerMenuProvider(std::function<std::shared_ptr<Menu>()> provider) {
    menuProvider_ = std::move(provider);
}

// The operation runs before applyChanges because applyChanges reads the change record that the
// operation leaves, so the repaint covers exactly what it marked.
void RhythmDisplayView::perform(const std::function<void(RhythmDisplayModel&)>& operation) {
    operation(model_);
    applyChanges();
}

void RhythmDisplayView::setUpForDisplay() {
    // The model is sized to the real frame before its setup lays anything out.
    model_.updateWidthToFitFrame(width(), height());
    perform([](RhythmDisplayModel& m) { m.setUpForDisplay(); });
    // This comes after the model's setup because installGestures reads viewIsOnlyDisplay to choose
    // between pinch and tap.
    installGestures();
}

void RhythmDisplayView::setUpForRudiment() {
    model_.updateWidthToFitFrame(width(), height());
    perform([](RhythmDisplayModel& m) { m.setUpForRudiment(); });
    installGestures();
    // blinking_ stops a repeated setup from starting a second blink chain, which would step the
    // cursor and band twice as fast.
    if (!blinking_) {
        blinking_ = true;
        scheduleCursorBlink();
    }
}

void RhythmDisplayView::switchToMode(RhythmDisplayMode mode) {
    perform([mode](RhythmDisplayModel& m) { m.switchToMode(mode); });
}

void RhythmDisplayView::buildRhythmDisplay() {
    perform([](RhythmDisplayModel& m) { m.buildRhythmDisplay(); });
}

void RhythmDisplayView::reset() {
    perform([](RhythmDisplayModel& m) { m.reset(); });
}

void RhythmDisplayView::highlightPosition(std::int64_t position) {
    // The host calls this on every tick of its timer; an unchanged position
    // costs nothing.
    if (model_.viewIsOnlyDisplay() && position == model_.highlightedPositionIndex() &&
        model_.rowHighlightPosition() == position &&
        model_.colorOfPosition(position) == DisplayColor::notationHighlight) {
        // This return needs all four conditions: the main display, and the position already
        // highlighted, already lit in the rows and already in the highlight colour. Anything else
        // goes to the model.
        return;
    }
    perform([position](RhythmDisplayModel& m) { m.highlightPosition(position); });
}

void RhythmDisplayView::setPlaying(bool playing) {
    model_.setPlaying(playing);
}

void RhythmDisplayView::setCurrentCycle(std::int64_t cycle) {
    model_.setCurrentCycle(cycle);
}

void RhythmDisplayView::setHighlightNoteGroups(bool on) {
    model_.setHighlightNoteGroups(on);
}

void RhythmDisplayView::setVolumeForLine(int line, double volume) {
    perform([line, volume](RhythmDisplayModel& m) { m.setVolumeForLine(line, volume); });
    if (line != 1 && line != 2) return;
    placeVolumeIndicators();
    const auto& rows = model_.rows();
    lineVolume_[line - 1]->setVolume(line == 1 ? rows.line1volAlpha : rows.line2volAlpha);
}

void RhythmDisplayView::setStoredZoomForCurrentLayoutState(double zoom) {
    model_.setStoredZoomForCurrentLayoutState(zoom);
}

void RhythmDisplayView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize refits the model's width, then moves the overlays onto the sticking rows' new
    // rectangles.
    perform([this](RhythmDisplayModel& m) { m.updateWidthToFitFrame(width(), height()); });
    placeVolumeIndicators();
}

void RhythmDisplayView::placeVolumeIndicators() {
    // Only the main display shows volumes, and only for a line with something in it.
    const bool shown = model_.viewIsOnlyDisplay() && !model_.isEmpty();
    // Overlay 0 lies over sticking row 1 and overlay 1 over sticking row 2. Each spans the whole
    // widget width.
    const DisplayRect rows[] = {model_.fonts().sticking1Row, model_.fonts().sticking2Row};
    for (int i = 0; i < 2; ++i) {
        lineVolume_[i]->setGeometry(QRectF(0, rows[i].y, width(), rows[i].height).toAlignedRect());
        // The colour is read again on every placement, so it follows the current appearance.
        lineVolume_[i]->setMutedTextColor(colorFor(DisplayColor::labelSecondary));
        lineVolume_[i]->setVisible(shown);
    }
}

void RhythmDisplayView::longPressedAt(QPointF at) {
    // On the main display the model handles the long press itself. In the editor the model first
    // updates the selection at the point, then the provider's menu, if there is one, pops up
    // there.
    if (model_.viewIsOnlyDisplay()) {
        perform([at](RhythmDisplayModel& m) { m.displayLongPressed(at.x(), at.y()); });
        return;
    }
    perform([at](RhythmDisplayModel& m) { m.refreshMenuSelection(at.x(), at.y()); });
    if (!menuProvider_) return;
    if (auto menu = menuProvider_()) {
        QMenu* shown = menu->makeQMenu(this);
        // The menu widget deletes itself once closed, so nothing here keeps it.
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->popup(mapToGlobal(at.toPoint()));
    }
}

void RhythmDisplayView::contextMenuEvent(QContextMenuEvent* event) {
    // A right click acts as a long press at the click point. It is accepted so that no parent
    // opens its own menu.
    longPressedAt(QPointF(event->pos()));
    event->accept();
}

void RhythmDisplayView::installGestures() {
    // pan_ also serves as the installed flag, so a second setup adds no duplicate recognizers.
    if (pan_) return;
    pan_ = new PanGestureRecognizer([this](GestureRecognizer& g) {
        const QPointF at = g.locationInView();
        auto& pan = static_cast<PanGestureRecognizer&>(g);
        if (g.state() == GestureRecognizer::State::Began) {
            // The main display pans only over its rows, and only when the line overflows.
            const auto& f = model_.fonts();
            // The choice is made once at Began and held for the rest of the gesture; the editor
            // accepts pans anywhere. Example: on the main display, a pan that starts above
            // noteRow.y is ignored until the finger lifts.
            panInSwipeArea_ =
                !model_.viewIsOnlyDisplay() || (model_.swipeAreaAcceptsTouches() && at.y() >= f.noteRow.y &&
                                                at.y() <= f.sticking2Row.bottom());
            if (!panInSwipeArea_) return;
            perform([at](RhythmDisplayModel& m) { m.panBegan(at.x(), at.y()); });
            return;
        }
        if (!panInSwipeArea_) return;
        // Cancelled counts as ended, so the model closes the pan either way.
        const bool ended =
            g.state() == GestureRecognizer::State::Ended || g.state() == GestureRecognizer::State::Cancelled;
        bool resetTranslation = false;
        perform([&](RhythmDisplayModel& m) {
            resetTranslation = m.panChanged(pan.translationInView().x(), ended);
        });
        // When the model reports that it used the translation, the translation is zeroed, so the
        // next callback carries only new movement.
        if (resetTranslation) pan.setTranslation(QPointF(0, 0));
    });
    pan_->addToView(this);

    longPress_ = new LongPressGestureRecognizer([this](GestureRecognizer& g) {
        if (g.state() == GestureRecognizer::State::Began) longPressedAt(g.locationInView());
    });
    longPress_->addToView(this);

    // The main display zooms by pinch, and the editor takes taps instead.
    if (model_.viewIsOnlyDisplay()) {
        pinch_ = new PinchGestureRecognizer([this](GestureRecognizer& g) {
            auto& pinch = static_cast<PinchGestureRecognizer&>(g);
            const bool ended = g.state() == GestureRecognizer::State::Ended;
            if (g.state() != GestureRecognizer::State::Changed && !ended) return;
            const double scale = pinch.scale();
            perform([scale, ended](RhythmDisplayModel& m) { m.pinchChanged(scale, ended); });
            // Resetting the scale makes each callback give the factor since the previous one: for
            // example 1.1 and then 1.05, not a running 1.155.
            pinch.setScale(1);
        });
        pinch_->addToView(this);
    } else {
        tap_ = new TapGestureRecognizer([this](GestureRecognizer& g) {
            // Only a completed tap reaches the model.
            if (g.state() != GestureRecognizer::State::Ended) return;
            const QPointF at = g.locationInView();
            perform([at](RhythmDisplayModel& m) { m.displayTapped(at.x(), at.y()); });
        });
        tap_->addToView(this);
    }
}

void RhythmDisplayView::scheduleCursorBlink() {
    // Runs on the main queue's timer until the view is gone.
    std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().asyncAfter(kCursorBlinkSeconds, [this, alive] {
        if (!alive.lock()) return;
        // The step cycles 0, 1, 2, 3 and then wraps to 0, so a full pulse takes four ticks, or two
        // seconds.
        bandPulseStep_ = (bandPulseStep_ + 1) % static_cast<int>(std::size(kBandOpacities));
        perform([](RhythmDisplayModel& m) { m.flashCursor(); });
        // The band is repainted without the content offset, here and in paintEvent, so its
        // rectangle is already in widget coordinates.
        if (auto band = model_.bandRect()) update(toQt(*band).toAlignedRect());
        scheduleCursorBlink();
    });
}

double RhythmDisplayView::contentLeft() const {
    // The left edge of the content in the widget. toWidget shifts rectangles only horizontally by
    // this amount.
    return RhythmDisplayModel::kContentInset + model_.scrollOffset();
}

QRectF RhythmDisplayView::toWidget(const DisplayRect& content) const {
    return toQt(content).translated(contentLeft(), 0);
}

QColor RhythmDisplayView::colorFor(DisplayColor color) const {
    const bool dark = Color::appearance() == Color::Appearance::Dark;
    switch (color) {
        case DisplayColor::notation:
        case DisplayColor::main:
            return themed("notationColor", Color::label());
        case DisplayColor::notationHighlight:
            return themed("notationHighlightColor", Color::systemOrange());
        case DisplayColor::notationAutoLooped:
            return themed("notationAutoLoopedColor", Color::systemGray());
        case DisplayColor::notationSticking:
            return themed("notationStickingColor", Color::systemBlue());
        case DisplayColor::notationStickingMuted:
            return themed("notationStickingMutedColor", Color::named("systemGray2"));
        case DisplayColor::notationStickingUnselected:
            return themed("notationStickingUnselectedColor", Color::systemGray());
        case DisplayColor::buttonPrimary:
            return themed("buttonPrimaryColor", Color::systemBlue());
        case DisplayColor::labelSecondary:
            return themed("labelSecondaryColor", Color::secondaryLabel());
        // The play position uses white on a dark appearance and the highlight colour on a light
        // one.
        case DisplayColor::white:
            // White marks the play position on a dark display; on a light one
            // it would vanish, so the position takes the highlight colour.
            return dark ? QColor(Qt::white) : colorFor(DisplayColor::notationHighlight);
        case DisplayColor::cycleMarker:
            return QColor(Qt::red);
    }
    // This line runs only for a value outside the listed cases.
    return Color::label();
}

void RhythmDisplayView::applyChanges() {
    const RhythmDisplayModel::Changes changes = model_.takeChanges();
    // A change to everything can move the rows, so the overlays are placed again before the whole
    // widget repaints.
    if (changes.everything) {
        placeVolumeIndicators();
        update();
        return;
    }
    for (std::int64_t position : changes.positions) {
        // Each changed column is widened by 2 pixels on each side. Example: a column at content x
        // 100, 20 wide, with contentLeft 30 repaints widget x 128 to 152.
        update(toWidget(model_.columnRect(position)).toAlignedRect().adjusted(-2, 0, 2, 0));
    }
    if (changes.cursor) {
        const DisplayRect cursor = model_.cursorRect();
        // The cursor's glyph reaches past its rectangle, so its height is added at left and right
        // and 2 pixels above and below.
        update(toWidget(cursor).toAlignedRect().adjusted(-cursor.height, -2, cursor.height, 2));
    }
    if (changes.band) update();
}

void RhythmDisplayView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Clipping to the event's region keeps a partial update from touching pixels outside it.
    painter.setClipRegion(event->region());
    const auto& m = model_;
    const auto& f = m.fonts();
    const double left = contentLeft();

    // The layers go bottom to top: band, empty-state text, note glyphs and rows, bar lines,
    // brackets, cycle markers, help texts and the cursor.
    if (auto band = m.bandRect()) {
        QColor color = colorFor(DisplayColor::buttonPrimary);
        color.setAlphaF(kBandOpacities[bandPulseStep_]);
        painter.fillRect(toQt(*band), color);
    }

    if (m.emptyStateText()) {
        painter.setFont(metrics_.font(kEmptyStateFont, 12));
        painter.setPen(colorFor(DisplayColor::buttonPrimary));
        const DisplayRect row = f.noteRow;
        painter.drawText(QRectF(0, row.centerY() - 30, width(), 60), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(*m.emptyStateText()));
    }

    const double w = m.widthForEachNote();
    const auto positions = static_cast<std::int64_t>(m.noteCells().size());
    if (w > 0 && positions > 0) {
        const QRect area = event->rect();
        const double rowLeft = left + m.rhythmDisplayOffset();
        // The range of positions comes from the repaint area. With rowLeft 40, w 20 and an area
        // from x 100 to 199: first = floor(60/20) - 1 = 2 and last = ceil(159/20) + 1 = 9, clamped
        // to 0 and positions - 1. The extra cell on each side covers glyphs drawn past their cell.
        const auto first =
            std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor((area.left() - rowLeft) / w)) - 1);
        const auto last = std::min<std::int64_t>(
            positions - 1, static_cast<std::int64_t>(std::ceil((area.right() - rowLeft) / w)) + 1);
        painter.setFont(metrics_.font(kNotesFont, f.noteFontSize()));
        for (std::int64_t p = first; p <= last; ++p) {
            painter.setPen(colorFor(m.colorOfPosition(p)));
            painter.drawText(toWidget(m.noteCellRect(p)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                             QString::fromStdString(m.noteCells()[static_cast<std::size_t>(p)]));
        }
        // The mark rows use the same range of positions as the note glyphs.
        paintRows(painter, first, last);
    }

    // A long line has a bar line, bracket and marker every few cells: only those
    // near the repainted area are drawn, so a moving highlight costs the same
    // on a line of 16 positions as on one of thousands.
    const QRectF near = QRectF(event->rect()).adjusted(-kMarkMargin, 0, kMarkMargin, 0);
    // This is an interval overlap test against the repaint area widened by kMarkMargin.
    const auto isNear = [&](double from, double to) { return to >= near.left() && from <= near.right(); };
    const QFont numberFont = BarlineView::barNumberFont(static_cast<double>(f.fontSize));
    for (const auto& bar : m.barlines()) {
        // Bar x values are relative to the note row's x.
        const double x = left + f.noteRow.x + bar.x;
        if (!isNear(x, x)) continue;
        BarlineView::paintBarline(painter, x, f.noteRow.y, f.noteRow.bottom(), numberFont, bar.barNumber,
                                  bar.numberShown);
    }
    const QFont& smaller = metrics_.font(kStickingFont, f.smallerFontSize());
    for (const auto* list : {&m.brackets(), &m.nestedBrackets()}) {
        for (const auto& bracket : *list) {
            const QRectF r = toWidget(m.bracketRect(bracket));
            if (!isNear(r.left(), r.right())) continue;
            TupletView::paintBracket(painter, r, bracket.label, bracket.showLine, smaller,
                                     colorFor(m.colorOfBracket(bracket)));
        }
    }
    painter.setFont(metrics_.font(kCursorFont, 12));
    painter.setPen(colorFor(DisplayColor::cycleMarker));
    for (const auto& marker : m.cycleMarkers()) {
        const double x = left + f.noteRow.x + marker.x;
        // A marker's text reaches right from its x, so it is tested over the margin that follows
        // it.
        if (!isNear(x, x + kMarkMargin)) continue;
        painter.drawText(QRectF(x, f.noteRow.y, 50, f.lineViewHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QString::fromStdString(marker.text));
    }

    painter.setFont(metrics_.font(kHelpFont, f.helpFontSize()));
    painter.setPen(colorFor(DisplayColor::labelSecondary));
    // Help texts use toQt, not toWidget, so they stay put when the line scrolls.
    for (const auto& help : m.helpTexts()) {
        painter.drawText(toQt(help.rect), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(help.text));
    }
    if (m.cursorVisible()) {
        painter.setFont(metrics_.font(kCursorFont, static_cast<double>(f.fontSize)));
        painter.setPen(colorFor(DisplayColor::notationHighlight));
        painter.drawText(toWidget(m.cursorRect()), Qt::AlignCenter | Qt::TextDontClip, "|");
    }
}

// Draws the mark and sticking rows for positions first to last. Each row has its own rectangle and
// font, and the cells are laid at the note width.
void RhythmDisplayView::paintRows(QPainter& painter, std::int64_t first, std::int64_t last) const {
    const auto& m = model_;
    const auto& f = m.fonts();
    const auto& rows = m.rows();
    const double w = m.widthForEachNote();
    // -1 matches no position, so the editor never marks a play position.
    const std::int64_t lit = m.viewIsOnlyDisplay() ? m.rowHighlightPosition() : -1;
    struct Drawn {
        const CalculatedRows::Row* row;
        DisplayRect rect;
        const char* font;
        double size;
    };
    // In the play-position highlight's order: sticking 1 and 2, accent, tie, diddle, flam/drag.
    const Drawn drawn[] = {
        {&rows.sticking1, f.sticking1Row, kStickingFont, f.stickingFontSize()},
        {&rows.sticking2, f.sticking2Row, kStickingFont, f.stickingFontSize()},
        {&rows.accent, f.accentRow, kNotesFont, f.noteFontSize()},
        {&rows.tie, f.noteRow, kNotesFont, f.noteFontSize()},
        {&rows.diddle, f.noteRow, kNotesFont, f.noteFontSize()},
        {&rows.flamDrag, f.noteRow, kNotesFont, f.noteFontSize()},
    };
    for (int r = 0; r < static_cast<int>(std::size(drawn)); ++r) {
        const Drawn& d = drawn[r];
        painter.setFont(metrics_.font(d.font, d.size));
        const auto cell = [&](std::int64_t p) {
            // Position p starts p * w from the row's x. Example: w 20 puts position 3 at 60.
            return toWidget({d.rect.x + static_cast<double>(p) * w, d.rect.y, w, d.rect.height});
        };
        const auto draw = [&](const std::vector<std::string>& entries, const QColor& color,
                              bool markPlayPosition) {
            const auto count = static_cast<std::int64_t>(entries.size());
            // A row may hold fewer entries than there are note cells, so drawing also stops at its
            // own length.
            for (std::int64_t p = first; p <= last && p < count; ++p) {
                // Only the lit position, only on the entries pass, and only rows at an index below
                // rowsTakingHighlight take the play colour. A value of 2, for example, marks the
                // two sticking rows alone.
                const bool white = markPlayPosition && p == lit && r < m.rowsTakingHighlight();
                painter.setPen(white ? colorFor(DisplayColor::white) : color);
                painter.drawText(cell(p), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                                 QString::fromStdString(entries[static_cast<std::size_t>(p)]));
            }
        };
        draw(d.row->entries, colorFor(m.rowColor(*d.row)), true);
        // The overlay is drawn over the entries in its own colour and never takes the play colour.
        if (!d.row->overlay.empty()) draw(d.row->overlay, colorFor(d.row->overlayColor), false);
    }
}

}  // namespace tickora
