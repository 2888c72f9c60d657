/*
 * Builds the library's page switch inside a container with margins and finds it again by object
 * name, so callers keep only the container.
 */
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"

#include <QVBoxLayout>

namespace tickora {

QWidget* SegmentedControlFactory::createLibrarySegmentedControl(
    int embeddedOnPage, std::function<void(SegmentedControl&)> action) {
    auto* control = new LibrarySegmentedControl({"Presets", "Playlists", "Goals"});
    control->setObjectName("librarySegmentedControl");
    // Only 1 and 2 map to themselves; 0, negatives and larger numbers select Presets.
    control->setSelectedSegmentIndex(embeddedOnPage == 1 ? 1 : embeddedOnPage == 2 ? 2 : 0);
    QFont normal = control->font();
    normal.setPointSizeF(16);
    normal.setWeight(QFont::Normal);
    QFont selected = normal;
    selected.setWeight(QFont::Bold);
    control->setTitleFont(normal, false);
    // The selected title keeps the same 16-point size in bold, so switching changes only the
    // weight.
    control->setTitleFont(selected, true);
    if (action) control->addAction(std::move(action));

    auto* container = new QWidget();
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(8, 8, 8, 8);
    control->setFixedHeight(34);
    layout->addWidget(control);
    return container;
}

LibrarySegmentedControl* SegmentedControlFactory::controlIn(QWidget* container) {
    // Null for a null container, or when no descendant carries that object name.
    return container ? container->findChild<LibrarySegmentedControl*>("librarySegmentedControl") : nullptr;
}

}  // namespace tickora
