// Cross-fades and slides laid over a view while its content changes, as the
// navigation coordinator asks for them. Call before the change: the current look
// is captured and animated away over the new content. Tests turn animations off,
// which makes every transition instant.
#pragma once

#include <QWidget>

namespace tickora {

enum class Transition { None, Fade, PushFromRight, PushFromLeft };

class Animations {
  public:
    static bool enabled();
    static void setEnabled(bool enabled);
};

void addTransition(QWidget* view, Transition transition, double seconds = 0.4);

}  // namespace tickora
