// What the library's playlist table asks of an item row's cell: the playlists
// subsystem draws every kind of item (headers, markers, tempo, bars, repeats,
// the loaded mark, links and website rows) and installs its cell's maker in
// `LibraryCellServices` at start-up; until it does, `PlainPlaylistItemCell`
// shows the number and the name with the row's buttons. The table configures
// a cell in a fixed order of calls and hears its buttons through the delegate.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "store/SetlistSong.h"

namespace tickora {

class PlaylistItemCell;

// The item cell's buttons, answered by the library screen.
class MyPlaylistTableViewCellDelegate {
  public:
    virtual ~MyPlaylistTableViewCellDelegate() = default;
    virtual void setlistLinkButtonTouched(PlaylistItemCell& cell) = 0;
    virtual void setlistWebsiteButtonTouchedWithCell(PlaylistItemCell& cell) = 0;
    virtual void setlistItemMoreInfoButtonTouched(PlaylistItemCell& cell) = 0;
    virtual void setlistItemGearButtonTouched(PlaylistItemCell& cell) = 0;
    virtual void accessoryButtonTapped(PlaylistItemCell& cell) = 0;
    virtual void myPlaylistTableViewSelectedWithRowIndex(int row) = 0;
};

class PlaylistItemCell : public TableViewCell {
  public:
    using TableViewCell::TableViewCell;

    void setDelegate(MyPlaylistTableViewCellDelegate* delegate) { delegate_ = delegate; }
    MyPlaylistTableViewCellDelegate* delegate() const { return delegate_; }
    int rowNumber() const { return rowNumber_; }
    void setRowNumber(int row) { rowNumber_ = row; }

    // The row's settings, given before its content.
    virtual void setIsImportSetlist(bool on) = 0;
    virtual void setPlaylistHasNotes(bool on) = 0;
    virtual void setIsTempoLockOn(bool on) = 0;
    virtual void setPlaylistItemFontSize(double size) = 0;
    virtual void showBlankState() = 0;
    // The content, by the row's kind.
    virtual void showEmptyPlaylistState() = 0;
    virtual void setPresetName(const std::string& name) = 0;
    virtual void showErrorState() = 0;
    virtual void setPlaylistItemNumber(const std::string& number) = 0;
    virtual void configureBasicsWithSetlistSong(const SetlistSong::Ptr& item) = 0;
    virtual void displayButtonsOnlyWithSetlistSong(const SetlistSong::Ptr& item) = 0;
    virtual void displayLinkToOtherSetlistWithSetlistSong(const SetlistSong::Ptr& item) = 0;
    virtual void configureForRegularItemWithSetlistSong(const SetlistSong::Ptr& item, bool itemIsSoloed,
                                                        bool isAutoAdvanceOn, bool isVoiceCueOn) = 0;
    virtual void setItemIsLoaded(bool loaded) = 0;

  private:
    MyPlaylistTableViewCellDelegate* delegate_ = nullptr;
    int rowNumber_ = 0;
};

class QuickAccessModel;
class TableView;

// The quick-access row's cell, whoever draws it: the library reads its cards
// again or centres one through it.
class QuickAccessStripCell : public TableViewCell {
  public:
    using TableViewCell::TableViewCell;
    virtual void reloadStrip() = 0;
    virtual void scrollStripToCard(std::int64_t card) = 0;
};

struct LibraryCellServices {
    // A new item cell with the reuse identifier "MyPlaylistTableCell".
    // Fallback: `PlainPlaylistItemCell`.
    std::function<PlaylistItemCell*()> makePlaylistItemCell;
    // The quick-access row's cell for the table, showing the model's cards.
    // Fallback: `QuickAccessStripView` in a plain cell.
    std::function<QuickAccessStripCell*(TableView& table, const IndexPath& indexPath, QuickAccessModel& model)>
        makeQuickAccessCell;

    static void install(LibraryCellServices services);
    static std::shared_ptr<const LibraryCellServices> current();
    static PlaylistItemCell* makeCell();
};

}  // namespace tickora
