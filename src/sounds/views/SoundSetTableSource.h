// A sound set on the slot table: one row per sound button, a tap selects the
// slot, and a sound dragged from the catalogue list onto a row is given to that
// slot. Drops are outside input: only items of our sound type and of at most
// kMaximumDroppedSoundBytes count, and the set resolves them through the catalogue.
#pragma once

#include "platform/ui/TableView.h"
#include "sounds/SoundSet.h"

namespace tickora::sounds {

class SoundSetTableSource : public TableViewDataSource,
                            public TableViewDelegate,
                            public TableViewDropDelegate {
  public:
    void attach(TableView& table);
    // The set the table shows now; none shows nothing.
    void setSoundSet(std::shared_ptr<SoundSet> set) { set_ = std::move(set); }
    const std::shared_ptr<SoundSet>& soundSet() const { return set_; }

    // What a drop session carries, item by item, as the set reads it.
    static std::vector<DroppedSoundItem> droppedItems(const DropSession& session);

    int numberOfRowsInSection(TableView&, int) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(TableView&, const IndexPath&) override { return false; }
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;

    bool canHandleDropSession(TableView&, const DropSession& session) override;
    DropProposal dropSessionDidUpdate(TableView& table, const DropSession& session,
                                      std::optional<IndexPath> destination) override;
    void performDropWithCoordinator(TableView& table, const DropCoordinator& coordinator) override;

  private:
    std::shared_ptr<SoundSet> set_;
};

}  // namespace tickora::sounds
