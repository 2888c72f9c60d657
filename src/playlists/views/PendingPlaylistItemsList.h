// The pending list at the foot of the item adder in multiple entry: one row per
// waiting entry (`EnteredItemRow`), deleted or reordered in its editing
// presentation, and, while any entry waits, "Add All To Playlist" with the
// edit button at the trailing edge. Edits go to the adder's model, which the
// list shows again after each change.
#pragma once

#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "playlists/PlaylistItemAdderViewModel.h"

namespace tickora {

// One pending entry: a centred text, or a name at the leading edge and its
// details at the trailing edge.
class EnteredItemRow : public QWidget {
    Q_OBJECT
  public:
    explicit EnteredItemRow(const PlaylistItemAdderState::EnteredItem& item, QWidget* parent = nullptr);
    const PlaylistItemAdderState::EnteredItem& item() const { return item_; }

  private:
    PlaylistItemAdderState::EnteredItem item_;
};

class PendingPlaylistItemsList : public QWidget {
  public:
    static constexpr int kMinimumListHeight = 50;
    static constexpr const char* kAddAll = "Add All To Playlist";

    PendingPlaylistItemsList(std::shared_ptr<PlaylistItemAdderViewModel> vm, QWidget* parent = nullptr);

    // Rows again from the model's entries.
    void reload();
    bool isEditing() const { return editing_; }
    void setEditing(bool editing);
    // The platform list's deletion and move, by positions.
    void deleteRows(const std::vector<std::size_t>& offsets);
    void moveRows(const std::vector<std::size_t>& offsets, std::size_t destination);

    QListWidget* list() const { return list_; }
    QPushButton* addAllButton() const { return addAll_; }
    QPushButton* editButton() const { return edit_; }
    QWidget* buttonRow() const { return buttons_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::shared_ptr<PlaylistItemAdderViewModel> vm_;
    QListWidget* list_;
    QWidget* buttons_;
    QPushButton* addAll_;
    QPushButton* edit_;
    bool editing_ = false;
    bool reloading_ = false;
};

}  // namespace tickora
