/*
 * Connects a sound set to the slot table and turns it into rows, cells, taps and drops. attach
 * must run before the table asks for cells, because it registers the cell factory whose identifier
 * cellForRowAtIndexPath dequeues. Every table callback reads the current set_, so a set swapped in
 * by setSoundSet shows on the next reload. Drops arrive from the catalogue list as sound-type drag
 * items: droppedItems converts them, and the set decides whether to accept them, what proposal to
 * give and what the drop assigns.
 */
#include "sounds/views/SoundSetTableSource.h"

#include "sounds/views/SoundCells.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora::sounds {

void SoundSetTableSource::attach(TableView& table) {
    // Registers the factory under the same identifier that cellForRowAtIndexPath dequeues with, so
    // the static_cast there always receives a SoundButtonTableViewCell.
    table.registerCell(SoundButtonTableViewCell::kReuseIdentifier,
                       [] { return new SoundButtonTableViewCell(); });
    table.setDataSource(this);
    table.setDelegate(this);
    table.setDropDelegate(this);
}

std::vector<DroppedSoundItem> SoundSetTableSource::droppedItems(const DropSession& session) {
    // Keeps one entry per session item, in order, so the set can judge the drop item by item.
    std::vector<DroppedSoundItem> items;
    for (const DragItem& item : session.items()) {
        DroppedSoundItem dropped;
        auto data = item.dataForTypeIdentifier(kSoundTypeIdentifier);
        // An item that lacks the sound type, or that is larger than kMaximumDroppedSoundBytes,
        // still gets an entry, but its soundData stays empty.
        if (data && static_cast<std::size_t>(data->size()) <= kMaximumDroppedSoundBytes)
            dropped.soundData = data->toStdString();
        items.push_back(std::move(dropped));
    }
    return items;
}

int SoundSetTableSource::numberOfRowsInSection(TableView&, int) {
    // With no set attached, the table shows no rows.
    return set_ ? set_->numberOfRows() : 0;
}

TableViewCell* SoundSetTableSource::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto* cell = static_cast<SoundButtonTableViewCell*>(
        table.dequeueReusableCellWithIdentifier(SoundButtonTableViewCell::kReuseIdentifier, indexPath));
    const SoundButtonRow row = set_->rowAt(indexPath.row);
    cell->buttonLabel()->setText(QString::fromStdString(row.label));
    // Only the colour name "main" gets the main colour; any other name, including an empty one,
    // falls back to the secondary label colour.
    const QColor labelColor = row.labelColorName == "main" ? ColorResource::main().color()
                                                           : ColorResource::labelSecondary().color();
    cell->buttonLabel()->setStyleSheet(QString("color: %1;").arg(labelColor.name(QColor::HexArgb)));
    cell->assignedSoundLabel()->setText(QString::fromStdString(row.soundName));
    cell->assignedSoundLabel()->setStyleSheet(
        QString("color: %1;").arg(ColorResource::labelSecondary().color().name(QColor::HexArgb)));
    cell->showButton()->setVisible(!row.showButtonHidden);
    // The button closure holds only a weak reference, so a reused cell never keeps a replaced set
    // alive; once the set is gone, a tap does nothing.
    std::weak_ptr<SoundSet> weakSet = set_;
    const int rowIndex = indexPath.row;
    cell->showButtonActionBlock = [weakSet, rowIndex] {
        if (auto set = weakSet.lock()) set->showButtonTouched(rowIndex);
    };
    return cell;
}

void SoundSetTableSource::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (set_) set_->selectWithRow(indexPath.row, true);
}

bool SoundSetTableSource::canHandleDropSession(TableView&, const DropSession& session) {
    return SoundSet::canHandleDropSession(droppedItems(session));
}

DropProposal SoundSetTableSource::dropSessionDidUpdate(TableView& table, const DropSession& session,
                                                       std::optional<IndexPath> destination) {
    if (!set_) return {};
    // A missing destination is passed to the set as no row, so the set sees what the drag carries
    // even between rows.
    const auto proposal = set_->dropSessionDidUpdate(
        droppedItems(session), destination ? std::optional(destination->row) : std::nullopt);
    if (proposal == SoundDropProposal::cancel)
        return {DropProposal::Operation::Cancel, DropProposal::Intent::Unspecified};
    // Selecting the destination row keeps the highlight on the slot that would receive the sound
    // while the drag moves.
    table.selectRowAtIndexPath(*destination, true);
    return {DropProposal::Operation::Copy, DropProposal::Intent::InsertIntoDestinationIndexPath};
}

void SoundSetTableSource::performDropWithCoordinator(TableView& table, const DropCoordinator& coordinator) {
    const auto destination = coordinator.destinationIndexPath();
    // A drop needs both a set and a destination row; without either, nothing is selected or
    // assigned.
    if (!set_ || !destination) return;
    table.selectRowAtIndexPath(*destination, true);
    set_->performDrop(droppedItems(coordinator.session()), destination->row);
}

}  // namespace tickora::sounds
