// Draws one note group natively: its elements in a row of note boxes with
// stems, beams and articulations, and the tuplet bracket over them. One element
// can be drawn in red while highlighting is on.
//
// The widget leaves room above the staff for the beams and the bracket; the
// staff box starts at staffTop(). Moving the highlight repaints the two boxes
// concerned, nothing else.
#pragma once

#include <QWidget>

#include "notation/NoteGroup.h"
#include "notation/views/NoteView.h"

namespace tickora::notation {

class DisplayNoteGroupView : public QWidget {
  public:
    DisplayNoteGroupView(int highlightedIndex, NoteGroup noteGroup, double fontSize, bool highlightEnabled,
                         QWidget* parent = nullptr);

    int highlightedIndex() const { return highlightedIndex_; }
    void setHighlightedIndex(int index);
    const NoteGroup& noteGroup() const { return noteGroup_; }
    void setNoteGroup(NoteGroup group);
    double fontSize() const { return fontSize_; }
    void setFontSize(double fontSize);
    bool highlightEnabled() const { return highlightEnabled_; }
    void setHighlightEnabled(bool enabled);

    const DisplayNoteGroupLayout& layout() const { return layout_; }
    double staffTop() const;
    // A box in widget coordinates.
    QRectF boxRect(int elementIndexInRhythmPattern) const;
    QColor noteColorOf(int elementIndexInRhythmPattern) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuild();
    QRect repaintRectOf(int elementIndexInRhythmPattern) const;

    int highlightedIndex_;
    NoteGroup noteGroup_;
    double fontSize_;
    bool highlightEnabled_;
    DisplayNoteGroupLayout layout_;
};

}  // namespace tickora::notation
