/*
 * Keeps the installed LibraryFindingViews in the service registry and builds the filter bar. An
 * installed maker is used first; otherwise a plain button is built whose text lists the filter
 * items and whose click runs the filter handler.
 */
#include "library/screen/views/LibraryFindingViews.h"

#include <QPushButton>

#include "platform/ServiceCensus.h"
#include "store/InstalledServices.h"

namespace tickora {

void LibraryFindingViews::install(LibraryFindingViews views) {
    InstalledServices<LibraryFindingViews>::install(std::move(views));
}

std::shared_ptr<const LibraryFindingViews> LibraryFindingViews::current() {
    return InstalledServices<LibraryFindingViews>::current();
}

LibraryFilterBar LibraryFindingViews::filterBar(QWidget* parent, std::function<void()> filterTapped,
                                                std::function<void()> closeTapped) {
    // The installed maker receives both handlers.
    if (auto views = current(); views->makeFilterBar)
        return views->makeFilterBar(parent, std::move(filterTapped), std::move(closeTapped));
    auto* button = new QPushButton(parent);
    QObject::connect(button, &QPushButton::clicked, button, [filterTapped] {
        if (filterTapped) filterTapped();
    });
    LibraryFilterBar bar;
    bar.widget = button;
    bar.configure = [button](const std::vector<std::string>& items) {
        std::string text = "Filtered by:";
        // For example, items {"A", "B"} give "Filtered by: A, B"; an empty list leaves just
        // "Filtered by:".
        for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : " ") + items[i];
        button->setText(QString::fromStdString(text));
    };
    (void)closeTapped;
    return bar;
}

TICKORA_SERVICE_SLOTS(LibraryFindingViews, LibraryFindingViews::current());

}  // namespace tickora
