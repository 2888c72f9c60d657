// Which of its two forms a marker view shows: the full one in the grouped bar
// list, the short one in the summary list. Each list owns one object and hands
// it to every row it builds; rows watch displayMode and lay themselves out again
// when it changes.
#pragma once

#include "platform/Observable.h"

namespace tickora {

enum class DisplayMode { detailed, summary };

class DisplaySettings : public ObservableObject {
  public:
    explicit DisplaySettings(DisplayMode mode) : displayMode(this, mode) {}

    Published<DisplayMode> displayMode;

    bool isSummary() const { return displayMode.get() == DisplayMode::summary; }
};

}  // namespace tickora
