/*
 * Turns the sound catalogue into a sectioned table whose cells, taps, menus, swipes and drags all
 * call back into the shared TKSounds. Section and row counts come from the catalogue's
 * filteredTableArray, so they change whenever the catalogue refilters. Each cell gets closures
 * that ask the catalogue to preview or assign its row when tapped. A context menu or swipe appears
 * only when the catalogue offers an action for that row. A drag carries the catalogue's data under
 * kSoundTypeIdentifier, which is the type SoundSetTableSource accepts on drop.
 */
#include "sounds/views/TKSoundsTableSource.h"

#include <QPointer>

#include "platform/ui/Menu.h"
#include "sounds/views/SoundCells.h"

namespace tickora::sounds {

void TKSoundsTableSource::attach(TableView& table) {
    table.registerCell(TKSoundTableViewCell::kReuseIdentifier, [] { return new TKSoundTableViewCell(); });
    table.setDataSource(this);
    table.setDelegate(this);
    table.setDragDelegate(this);
    // Registering as drag delegate alone starts no drags; the table must also have drag
    // interaction switched on.
    table.setDragInteractionEnabled(true);
}

int TKSoundsTableSource::numberOfSections(TableView&) {
    return static_cast<int>(catalogue_.filteredTableArray.size());
}

int TKSoundsTableSource::numberOfRowsInSection(TableView&, int section) {
    // at() throws for a section index outside filteredTableArray; a section with no sound list
    // shows zero rows.
    const auto& sounds = catalogue_.filteredTableArray.at(static_cast<std::size_t>(section)).sectionSounds;
    return sounds ? static_cast<int>(sounds->size()) : 0;
}

std::string TKSoundsTableSource::titleForHeaderInSection(TableView&, int section) {
    // A section without a name gets an empty header title.
    return catalogue_.filteredTableArray.at(static_cast<std::size_t>(section)).sectionName.value_or("");
}

TableViewCell* TKSoundsTableSource::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto* cell = static_cast<TKSoundTableViewCell*>(
        table.dequeueReusableCellWithIdentifier(TKSoundTableViewCell::kReuseIdentifier, indexPath));
    // While the catalogue is assigning a single sound, the arrow is hidden, so the only way to
    // assign is by tapping the row.
    cell->arrowButton()->setVisible(!catalogue_.assigningSingleSound);
    if (TKSoundPtr sound = catalogue_.soundAtIndexPath(indexPath.section, indexPath.row))
        cell->soundNameLabel()->setText(QString::fromStdString(catalogue_.listTextForSound(*sound)));
    // The closures find their sound again when they run: the row may show another by then.
    TKSounds* catalogue = &catalogue_;
    // QPointer clears itself if the table is destroyed, so a late arrow tap still assigns the
    // sound but skips selecting the row.
    QPointer<TableView> weakTable = &table;
    cell->buttonActionBlock = [catalogue, indexPath] {
        catalogue->auditionSoundFromIndexPath(indexPath.section, indexPath.row);
    };
    cell->arrowButtonActionBlock = [catalogue, indexPath, weakTable] {
        if (catalogue->assignSoundFromIndexPath(indexPath.section, indexPath.row) && weakTable)
            weakTable->selectRowAtIndexPath(indexPath, false);
    };
    return cell;
}

void TKSoundsTableSource::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    // The row is selected only when the catalogue reports that the tap should select it.
    if (catalogue_.didSelectRowAtIndexPath(indexPath.section, indexPath.row))
        table.selectRowAtIndexPath(indexPath, false);
}

ContextMenuConfigurationPtr TKSoundsTableSource::contextMenuConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath, QPoint) {
    auto action = catalogue_.favouriteMenuActionForRow(indexPath.section, indexPath.row);
    if (!action) return nullptr;
    // The action is copied into the provider, so the menu is built when the provider runs and does
    // not depend on this call's locals.
    return ContextMenuConfiguration::configurationWithActionProvider([action = *action] {
        auto item = MenuAction::actionWithTitle(action.title, action.image,
                                                [perform = action.perform](MenuAction&) { perform(); });
        return Menu::menuWithTitle(kSoundListMenuTitle, {item});
    });
}

SwipeActionsConfigurationPtr TKSoundsTableSource::swipe(const IndexPath& indexPath, SwipeSide side) {
    auto action = catalogue_.swipeActionForRow(indexPath.section, indexPath.row, side);
    if (!action) return nullptr;
    auto contextual = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Normal, action->title,
        [perform = action->perform](ContextualAction&, QWidget*, std::function<void(bool)> completion) {
            perform();
            // Reports success whenever the table supplied a completion; the action's own result is
            // never checked.
            if (completion) completion(true);
        });
    return SwipeActionsConfiguration::configurationWithActions({contextual});
}

SwipeActionsConfigurationPtr TKSoundsTableSource::leadingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    return swipe(indexPath, SwipeSide::leading);
}

SwipeActionsConfigurationPtr TKSoundsTableSource::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    return swipe(indexPath, SwipeSide::trailing);
}

std::vector<DragItem> TKSoundsTableSource::itemsForBeginningDragSession(TableView& table,
                                                                        const IndexPath& indexPath) {
    auto data = catalogue_.dragDataForRow(indexPath.section, indexPath.row);
    // Rows for which the catalogue gives no drag data start no drag.
    if (!data) return {};
    // Selecting the dragged row lets the list show which sound is being carried.
    table.selectRowAtIndexPath(indexPath, true);
    return {DragItem::withData(kSoundTypeIdentifier, QByteArray::fromStdString(*data))};
}

}  // namespace tickora::sounds
