/*
 * Implements the page widget. Command messages and MusicXML documents change its state: the
 * document, the display settings, dark mode, the cursor and the highlight flags. Every change that
 * can move elements goes through relayout(), which rebuilds layout_ with NotationPageLayout::make
 * and resizes the widget. paintEvent draws only from layout_, through paintItems, and skips
 * systems and elements outside the dirty rectangle. A cursor move invalidates only the old and new
 * elements' dirty areas, and outgoing messages go through the handler set by
 * setScriptMessageHandler.
 */
#include "notation/views/NotationPage.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>
#include <variant>

#include "notation/views/MusicXMLPageReader.h"
#include "notation/views/NotationImages.h"
#include "notation/views/NotationPainter.h"
#include "notation/views/StaffParts.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace tickora::notation {

NotationPage::NotationPage(QWidget* parent) : QWidget(parent) {
    // The shared image set loads on first use, so the first page built triggers the font load; the
    // result is read once here.
    loaded_ = NotationImages::shared().isLoaded();
    if (!loaded_) DevLog::write("❌ The notation page has no font; it stays empty");
    // paintEvent fills the whole dirty rectangle with the background itself, so Qt need not erase
    // it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    relayout();
}

void NotationPage::setScriptMessageHandler(ScriptMessageHandler handler) {
    handler_ = std::move(handler);
    if (!loaded_ || !handler_) return;
    // The ready message waits for the next turn of the main queue. If the page is deleted before
    // then, the QPointer is null and nothing runs; the handler is also checked again, since it may
    // have been cleared in between.
    QPointer<NotationPage> self(this);
    DispatchQueue::main().async([self] {
        if (self && self->handler_) self->handler_(WebViewCoordinator::kReadyMessage);
    });
}

void NotationPage::postMessage(const std::string& json) {
    // Parsing without exceptions turns malformed JSON into a discarded value, which is not an
    // object, so the message is logged and ignored instead of throwing.
    const nlohmann::json message = nlohmann::json::parse(json, nullptr, false);
    if (!message.is_object() || !message.contains("command") || !message["command"].is_string()) {
        DevLog::write("NotationPage: ignored a message that is not a command");
        return;
    }
    const std::string command = message["command"].get<std::string>();
    // Uses the key's value only when it is present and a JSON boolean; otherwise it returns
    // `fallback`, so displaySettings keeps current values for keys it leaves out.
    auto boolean = [&](const char* key, bool fallback) {
        const auto it = message.find(key);
        return it != message.end() && it->is_boolean() ? it->get<bool>() : fallback;
    };
    if (command == "displaySettings") {
        display_.isStaffLineVisible = boolean("isStaffLineVisible", display_.isStaffLineVisible);
        display_.shouldAlignTopOfBeams = boolean("shouldAlignTopOfBeams", display_.shouldAlignTopOfBeams);
        darkMode_ = boolean("darkMode", darkMode_);
        relayout();
    } else if (command == "resetAndShowCursors") {
        // Unlike displaySettings, a missing flag here turns that highlight off.
        highlightNotes_ = boolean("highlightPlayingNotes", false);
        highlightBars_ = boolean("highlightPlayingBar", false);
        cursor_ = 0;
        update();
    } else if (command == "moveCursor") {
        const auto it = message.find("amount");
        // Non-integer amounts are ignored; moveCursorBy clamps the rest.
        if (it != message.end() && it->is_number_integer()) moveCursorBy(it->get<int>());
    } else if (command == "zoom") {
        const auto it = message.find("level");
        // Any finite positive level is stored as given; make() clamps it to 0.25–4 when laying
        // out.
        if (it != message.end() && it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0) {
            display_.zoom = it->get<double>();
            relayout();
        }
    }
}

void NotationPage::postMusicXML(const std::string& xml, Completion completion) {
    auto result = MusicXMLPageReader::read(xml);
    // A refused document leaves the document, cursor and layout untouched; only the completion
    // hears why.
    if (auto* error = std::get_if<std::string>(&result)) {
        if (completion) completion(*error);
        return;
    }
    document_ = std::move(std::get<PageDocument>(result));
    cursor_ = 0;
    relayout();
    if (completion) completion(std::nullopt);
}

QRectF NotationPage::elementRect(int index) const {
    if (index < 0 || index >= static_cast<int>(layout_.places.size())) return {};
    return toQRectF(layout_.places[static_cast<std::size_t>(index)].box);
}

QColor NotationPage::elementColor(int index) const {
    return highlightNotes_ && index == cursor_ ? QColor(Qt::red) : foreground();
}

QColor NotationPage::foreground() const {
    return darkMode_ ? QColor(Qt::white) : QColor(Qt::black);
}

QColor NotationPage::background() const {
    return darkMode_ ? QColor(28, 28, 30) : QColor(Qt::white);
}

QSize NotationPage::sizeHint() const {
    // The width hint is fixed; the height follows the layout and is never below 200.
    return QSize(600, std::max(200, int(std::ceil(layout_.height))));
}

void NotationPage::relayout() {
    // The layout is never narrower than 200, even while the widget is narrower, as it can be
    // before it is shown.
    layout_ = NotationPageLayout::make(document_, display_, std::max(200, width()));
    // The minimum height tracks the layout, so an enclosing scroll area can reach every system.
    setMinimumHeight(int(std::ceil(layout_.height)));
    update();
}

void NotationPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a width change of more than half a pixel re-flows the systems; height changes alone do
    // not.
    if (std::abs(layout_.width - width()) > 0.5) relayout();
}

void NotationPage::moveCursorBy(int amount) {
    const int count = document_.noteCount();
    if (count == 0) return;
    const int previous = cursor_;
    // The sum is taken in long long so that an amount such as INT_MAX cannot overflow before
    // clamping to [0, count − 1]. For example, cursor 3 with amount −10 gives 0.
    cursor_ = static_cast<int>(std::clamp<long long>(static_cast<long long>(cursor_) + amount, 0, count - 1));
    if (previous == cursor_) return;
    updateCursorArea(previous);
    updateCursorArea(cursor_);
}

void NotationPage::updateCursorArea(int index) {
    if (index < 0 || index >= static_cast<int>(layout_.places.size())) return;
    // With bar highlighting, the tinted measure must be repainted too, for the measure it leaves
    // as well as the one it enters.
    if (highlightBars_) update(toQRectF(layout_.places[static_cast<std::size_t>(index)].measure).toAlignedRect());
    update(toQRectF(layout_.dirtyRect(index)).toAlignedRect());
}

void NotationPage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && handler_) handler_(WebViewCoordinator::kTapMessage);
    QWidget::mousePressEvent(event);
}

void NotationPage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, background());
    if (!loaded_) return;
    const QColor fg = foreground();
    const NotationColors plain{fg, fg};
    const double F = layout_.fontSize;
    // The staff is four steps of 0.252 × F tall, for example 40.32 at F = 40. Lines are never
    // thinner than one pixel.
    const double staffHeight = 4 * 0.252 * F;
    const double lineThickness = std::max(1.0, 0.012 * F);

    // The check keeps an empty document (no places) from indexing; the tint reaches one step above
    // and below the measure's frame.
    if (highlightBars_ && cursor_ < static_cast<int>(layout_.places.size())) {
        const RectF m = layout_.places[static_cast<std::size_t>(cursor_)].measure;
        painter.fillRect(QRectF(m.x, m.y - 0.252 * F, m.width, m.height + 0.504 * F), QColor(255, 0, 0, 40));
    }
    int elementIndex = 0;
    for (const auto& system : layout_.systems) {
        // Each system's band runs from ten steps above its top line to five below its bottom line;
        // a system outside the dirty rectangle is not drawn.
        const QRectF band(0, system.staffTop - 10 * 0.252 * F, width(), staffHeight + 15 * 0.252 * F);
        if (!band.intersects(dirty)) {
            // A skipped system still advances elementIndex by its element count, so later indices
            // match layout_.places and elementColor finds the cursor.
            for (const auto& m : system.measures) {
                for (const auto& g : m.groups) elementIndex += static_cast<int>(g.layout.boxes.size());
            }
            continue;
        }
        if (display_.isStaffLineVisible) {
            StaffView staff{5, F, lineThickness};
            paintItems(painter, staff.items(system.right - system.left), plain, {system.left, system.staffTop});
        }
        // Every system opens with a single bar line at its left edge.
        paintItems(painter, BarLineView{BarLineType::single(), std::nullopt, staffHeight}.items(), plain,
                   {system.left, system.staffTop});
        for (const auto& m : system.measures) {
            if (m.startRepeat) {
                paintItems(painter, BarLineView{BarLineType::startRepeat(), std::nullopt, staffHeight}.items(), plain,
                           {m.frame.x, system.staffTop});
            }
            for (const auto& g : m.groups) {
                for (const auto& box : g.layout.boxes) {
                    const QPointF origin(g.origin.x + box.frame.x, g.origin.y);
                    const RectF area = layout_.dirtyRect(elementIndex);
                    // An element is drawn only when its dirty area meets the rectangle, the same
                    // area updateCursorArea invalidates, so a cursor repaint redraws both affected
                    // elements in full.
                    if (toQRectF(area).intersects(dirty)) {
                        paintItems(painter, box.view.items(), {elementColor(elementIndex), fg}, origin);
                    }
                    ++elementIndex;
                }
                // The bracket is drawn whenever its system is painted, even if none of its
                // elements were.
                if (g.layout.tupletVisible) {
                    TupletView bracket{g.tuplet, F};
                    paintItems(painter, bracket.items(g.layout.tupletFrame.width), plain,
                               {g.origin.x + g.layout.tupletFrame.x, g.origin.y + g.layout.tupletFrame.y});
                }
            }
            BarLineView bar{m.barLine, std::nullopt, staffHeight};
            // The bar line's right edge sits countRoom short of the measure's right end, leaving
            // that room for the repeat count.
            paintItems(painter, bar.items(), plain, {m.frame.right() - m.countRoom - bar.width(), system.staffTop});
        }
    }
}

}  // namespace tickora::notation
