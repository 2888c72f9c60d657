// What the library importer asks of the layers above it and of subsystems that
// come later: the progress display and the summary alert (the Qt layer installs
// them over the global heads-up display and the alert presenter), opening a
// library page, loading a playlist, recording that the demo library is in, and
// the practice-log archiver's repair of duplicate archive presets.
//
// Every member may be empty: an empty one is skipped, which is what tests and a
// launch without a window rely on. All of them are called on the main queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/shell/TickoraPage.h"
#include "platform/Date.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

class ManagedObjectContext;

struct ImportAlertButton {
    std::string title;
    std::function<void()> action;  // empty for a button that only closes
};

struct ImportAlert {
    std::string title;
    std::string message;
    std::vector<ImportAlertButton> buttons;  // in the order shown
};

struct ImportServices {
    // The progress display: shown with a title the first time, then updated.
    std::function<void(const std::string& title, float fraction)> showProgress;
    std::function<void(const std::string& text, float fraction)> updateProgress;
    std::function<void()> dismissProgress;
    std::function<void(const ImportAlert& alert)> showAlert;
    // A library page filtered by the user label with that name.
    std::function<void(TickoraPage page, const std::string& tagName)> openPageWithTag;
    std::function<void(Date dateCreated)> loadPresetWithCreatedDate;
    std::function<void(Date dateCreated)> loadPlaylistWithCreatedDate;
    // The import queue's record that the newest demo library is installed.
    std::function<void()> markThatLatestDemoWasImported;
    // The practice-log archiver: archive presets besides the system one, and the
    // folding of one of them into the system one, answering its report text.
    std::function<std::vector<ObjectID>(ManagedObjectContext& viewContext)> nonSystemArchivePresets;
    std::function<std::string(ManagedObjectContext& viewContext, const ObjectID& preset)>
        mergeWithSystemArchivePreset;
    // Appends to the diagnostics log file.
    std::function<void(const std::string& text)> writeToLogFile;

    // Main queue only, like every call above: replaces what was installed (the
    // launch, or a test's fakes).
    static void install(ImportServices services);
    static const ImportServices& current();
};

}  // namespace tickora
