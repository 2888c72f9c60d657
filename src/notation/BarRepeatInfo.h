// What the notation views need to draw bar lines and repeat signs: the kind of
// each bar line, and a bar listed with its place in a repeat.
#pragma once

#include "notation/Bar.h"
#include "notation/UUID.h"

namespace tickora::notation {

// `reps` is only meaningful for endRepeat (the count shown at the sign); the
// factories leave it 0 otherwise so that equality compares kind and payload.
struct BarLineType {
    enum class Kind { hidden, single, double_, endBar, startRepeat, endRepeat };

    Kind kind = Kind::single;
    int reps = 0;

    static BarLineType hidden() { return {Kind::hidden, 0}; }
    static BarLineType single() { return {Kind::single, 0}; }
    static BarLineType double_() { return {Kind::double_, 0}; }
    static BarLineType endBar() { return {Kind::endBar, 0}; }
    static BarLineType startRepeat() { return {Kind::startRepeat, 0}; }
    static BarLineType endRepeat(int reps) { return {Kind::endRepeat, reps}; }

    friend bool operator==(const BarLineType&, const BarLineType&) = default;
};

// An item of a list of bars with repeat information; identified by `id`.
class BarRepeatInfo {
  public:
    BarRepeatInfo(Bar bar, bool isFirstBarOfRepeat, bool isLastBarOfRepeat, int repeats)
        : bar_(std::move(bar)), isFirst_(isFirstBarOfRepeat), isLast_(isLastBarOfRepeat), repeats_(repeats) {}

    const UUID& id() const { return id_; }
    const Bar& bar() const { return bar_; }
    bool isFirstBarOfRepeat() const { return isFirst_; }
    bool isLastBarOfRepeat() const { return isLast_; }
    int repeats() const { return repeats_; }

  private:
    UUID id_;
    Bar bar_;
    bool isFirst_;
    bool isLast_;
    int repeats_;
};

}  // namespace tickora::notation
