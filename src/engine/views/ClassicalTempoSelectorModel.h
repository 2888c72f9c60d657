// What the classical tempo strip knows and decides, without Qt: the 19 tempo
// words in order, which word a tempo shows, which tempo a word sets, and what the
// end of a swipe or a tap means. The strip's widget implements the small port
// below and stays a drawing of the model.
#pragma once

#include <string>
#include <vector>

#include "platform/DispatchTimer.h"

namespace tickora::engine {

class ClassicalTempoSelectorDelegate {
  public:
    virtual ~ClassicalTempoSelectorDelegate() = default;
    virtual void classicalTempoLabelsSetTempoTo(int tempo) = 0;
    virtual void showTempoWordsPopUp() = 0;
};

// What the model asks of the strip it drives.
class ClassicalTempoStrip {
  public:
    virtual ~ClassicalTempoStrip() = default;
    // Brings word `index` to the middle of the strip, without animation.
    virtual void scrollToItem(int index) = 0;
    virtual void reloadData() = 0;
};

inline constexpr double kClassicalTempoScrollDelay = 0.01;
inline constexpr const char* kCouldNotGetIndexOfCurrentItem = "could not get index of current item...";

class ClassicalTempoSelectorModel {
  public:
    explicit ClassicalTempoSelectorModel(ClassicalTempoStrip* strip = nullptr);
    ~ClassicalTempoSelectorModel() { alive_.cancel(); }
    ClassicalTempoSelectorModel(const ClassicalTempoSelectorModel&) = delete;
    ClassicalTempoSelectorModel& operator=(const ClassicalTempoSelectorModel&) = delete;

    void setStrip(ClassicalTempoStrip* strip) { strip_ = strip; }
    // Not owned: the keypad that owns the strip.
    void setDelegate(ClassicalTempoSelectorDelegate* delegate) { delegate_ = delegate; }
    ClassicalTempoSelectorDelegate* delegate() const { return delegate_; }

    // The words as shown: "Larghissimo" … "Andante moderato" … "Prestissimo".
    const std::vector<std::string>& items() const { return items_; }
    int numberOfItems() const { return static_cast<int>(items_.size()); }
    // The word a tempo shows; Moderato for a tempo outside every range.
    static int indexForTempo(int tempo);

    // Moves the strip to the tempo's word a hundredth of a second later, on the main queue.
    void didSetTempo(int tempo);
    // Sets the tempo of word `index`; any other index does nothing.
    void tempoLabelChosenWithIndex(int index);
    // A swipe came to rest: the word under the strip's middle sets the tempo.
    void scrollViewDidEndDecelerating(double contentOffsetX, double stripWidth);
    // A tap on the strip asks for the list of words.
    void didSelectItem();
    void refreshView();

  private:
    ClassicalTempoStrip* strip_ = nullptr;
    ClassicalTempoSelectorDelegate* delegate_ = nullptr;
    std::vector<std::string> items_;
    CancelToken alive_;
};

}  // namespace tickora::engine
