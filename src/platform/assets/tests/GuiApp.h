// One QGuiApplication for the whole test binary (fonts and pixmaps need it).
#pragma once

#include <QGuiApplication>

namespace tickora::assets::testing {

inline void ensureGuiApp() {
    if (QGuiApplication::instance()) return;
    // Runs without a display when started by hand, as under CTest.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TICKORA_RESOURCES")) {
        qputenv("TICKORA_RESOURCES", TICKORA_TEST_DATA_DIR "/../../../resources");
    }
    static int argc = 1;
    static char name[] = "tickora_platform_assets_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing the application down among other statics at exit crashes.
    new QGuiApplication(argc, argv);
}

}  // namespace tickora::assets::testing
