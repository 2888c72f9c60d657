// The Qt application of the benchmarks that lay out and paint widgets: made
// once, on the offscreen platform, with animations off so that every change
// lands at once and only its own work is measured.
#pragma once

#include <QApplication>

#include <cstdlib>

#include "platform/ui/Transition.h"

namespace tickora::bench {

inline QApplication& application() {
    // Kept to the very end: destroyed among the other statics at exit, it
    // would unregister application fonts after Qt's thread storage is gone.
    static QApplication* app = [] {
        // Benchmarks run without a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "tickora-bench";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        Animations::setEnabled(false);
        return made;
    }();
    return *app;
}

}  // namespace tickora::bench
