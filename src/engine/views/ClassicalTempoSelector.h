// The classical tempo strip of the tempo keypad: one tempo word at a time (Largo,
// Andante, Allegro …) across the whole strip. A swipe, or a turn of the mouse
// wheel, moves one word; the word that comes to rest sets its tempo. A tap asks
// for the full list of words. The decisions are the model's; this widget draws
// the words at the scroll offset and turns gestures into the model's calls.
#pragma once

#include <QWidget>

#include "engine/views/ClassicalTempoSelectorModel.h"
#include "platform/ui/Animator.h"

namespace tickora {
class PanGestureRecognizer;
}

namespace tickora::engine {

class ClassicalTempoSelector : public QWidget, public ClassicalTempoStrip {
    Q_OBJECT
    Q_PROPERTY(double contentOffset READ contentOffset WRITE setContentOffset)

  public:
    // A drag of this share of the strip, or a flick this fast, moves to the next word.
    static constexpr double kPageThreshold = 0.25;
    static constexpr double kFlickSpeed = 300.0;  // pixels per second
    static constexpr double kSettleSeconds = 0.2;
    // Room kept free at each end for the chevrons.
    static constexpr int kChevronRoom = 18;

    explicit ClassicalTempoSelector(QWidget* parent = nullptr);

    ClassicalTempoSelectorModel& model() { return model_; }
    void setDelegate(ClassicalTempoSelectorDelegate* delegate) { model_.setDelegate(delegate); }
    const std::vector<std::string>& items() const { return model_.items(); }
    void didSetTempo(int tempo) { model_.didSetTempo(tempo); }
    void tempoLabelChosenWithIndex(int index) { model_.tempoLabelChosenWithIndex(index); }
    void refreshView() { model_.refreshView(); }

    void scrollToItem(int index) override;
    void reloadData() override { update(); }

    double contentOffset() const { return offset_; }
    void setContentOffset(double offset);
    // The word under the strip's middle.
    int currentIndex() const;
    // The words' font: half the strip's height (12 to 22 pixels), smaller where the
    // longest word would not fit between the chevrons.
    QFont wordFont() const { return wordFont_; }

    QSize sizeHint() const override { return {260, 44}; }
    QSize minimumSizeHint() const override { return {160, 32}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void panned(PanGestureRecognizer& pan);
    // Glides to word `index`; coming to rest tells the model.
    void settleOn(int index);
    int clampedIndex(int index) const;
    void fitWordFont();

    ClassicalTempoSelectorModel model_;
    double offset_ = 0.0;
    double panStartOffset_ = 0.0;
    int panStartIndex_ = 0;
    Animation settling_;
    QFont wordFont_;
};

}  // namespace tickora::engine
