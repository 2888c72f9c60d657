// The screens of other subsystems that the library's finding reaches, made by
// their owners at start-up: the filter bar of the library management (one bar
// for every filtered list) and its find-and-replace page. Until an owner
// installs its part, the fallback beside it answers. Main thread.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tickora {

class Preset;
class ViewController;

// A filter bar in a list's stack: its widget and how it shows the items.
struct LibraryFilterBar {
    QWidget* widget = nullptr;
    std::function<void(const std::vector<std::string>& items)> configure;
};

struct LibraryFindingViews {
    // A filter bar whose filter button and close button call the two handlers.
    // Fallback: a plain "Filtered by:" button that opens the filter.
    std::function<LibraryFilterBar(QWidget* parent, std::function<void()> filterTapped,
                                   std::function<void()> closeTapped)>
        makeFilterBar;
    // The find-and-replace page over the presets' names; `finished` runs after
    // Done or Cancel. Fallback: none opens.
    std::function<std::shared_ptr<ViewController>(const std::vector<std::shared_ptr<Preset>>& presets,
                                                  std::function<void()> finished)>
        makeFindReplace;

    static void install(LibraryFindingViews views);
    static std::shared_ptr<const LibraryFindingViews> current();
    static LibraryFilterBar filterBar(QWidget* parent, std::function<void()> filterTapped,
                                      std::function<void()> closeTapped);
};

}  // namespace tickora
