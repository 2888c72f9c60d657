// A button that shows one note group in music notation: the group's glyphs in
// the "Rhythms" font, with its tuplet bracket above them when it is a tuplet.
// The rhythm palette and the saved-rhythms panel build their group buttons
// from it; in their edit modes it shows a delete cross or an order badge.
//
// The owner sets the group (a rate-list entry) and its length, then calls
// redraw; a length below one sixteenth leaves the button as it was.
#pragma once

#include <QFont>
#include <QLabel>
#include <QPointer>

#include <cstdint>
#include <memory>

#include "notation/TupletUI.h"
#include "platform/Value.h"
#include "ui/controls/PushButton.h"

namespace tickora {

class RhythmPaletteButton : public PushButton {
  public:
    static constexpr double kTitlePointSize = 20;
    static constexpr double kTupletPointSize = 14;
    // The title's content insets: top, left, bottom, right.
    static constexpr int kInsetTop = 7, kInsetLeft = 10, kInsetBottom = -7, kInsetRight = 10;
    static constexpr const char* kTupletFontName = "Roruzaze-Rave";

    explicit RhythmPaletteButton(int tag, QWidget* parent = nullptr);
    explicit RhythmPaletteButton(QWidget* parent = nullptr) : RhythmPaletteButton(0, parent) {}

    const Value& noteRestInfo() const { return noteRestInfo_; }
    void setNoteRestInfo(Value info) { noteRestInfo_ = std::move(info); }
    std::int64_t num16thsInBar() const { return num16thsInBar_; }
    void setNum16thsInBar(std::int64_t n) { num16thsInBar_ = n; }
    std::int64_t timeSigTop() const { return timeSigTop_; }
    void setTimeSigTop(std::int64_t top) { timeSigTop_ = top; }
    std::int64_t timeSigBottom() const { return timeSigBottom_; }
    void setTimeSigBottom(std::int64_t bottom) { timeSigBottom_ = bottom; }
    std::int64_t durationAsNumberOf16ths() const { return durationAsNumberOf16ths_; }
    void setDurationAsNumberOf16ths(std::int64_t n) { durationAsNumberOf16ths_ = n; }

    void redraw();
    // The glyph font of the title. Kept by the button itself: a style sheet on a
    // screen that presents the button re-polishes it and would reset its font.
    void setGlyphFont(const QFont& font);
    const QFont& glyphFont() const { return glyphFont_; }
    // Shows the bracket over the title (none clears it).
    void addTuplet(const std::shared_ptr<notation::TupletUI>& tuplet);
    void clearTuplet();
    // The view holding the bracket, pinned over the title; null without a tuplet.
    QWidget* tupletView() const { return tupletView_; }

    void showDeleteCross();
    void hideDeleteCross();
    QLabel* deleteX() const { return deleteX_; }
    // 0 hides the badge; a negative number shows "?".
    void showOrderNumber(std::int64_t n);
    QLabel* orderNumber() const { return orderNumber_; }

    // Where the title's glyphs are drawn.
    QRectF titleRect() const;

  protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeDecorations();

    QFont glyphFont_;
    Value noteRestInfo_{0};
    std::int64_t num16thsInBar_ = 0;
    std::int64_t timeSigTop_ = 0;
    std::int64_t timeSigBottom_ = 0;
    std::int64_t durationAsNumberOf16ths_ = 0;
    std::shared_ptr<notation::TupletUI> tuplet_;
    QPointer<QWidget> tupletView_;
    QPointer<QLabel> deleteX_;
    QLabel* orderNumber_ = nullptr;
};

}  // namespace tickora
