// The item row until the playlists subsystem installs its own cell: the
// item's number and name with its tempo below, the loaded item's mark, and the
// buttons a row needs (load a linked playlist, open a website or video, the
// gear). Main thread.
#pragma once

#include <QPointer>

#include "library/screen/views/PlaylistItemCellPort.h"
#include "platform/ui/Button.h"

namespace tickora {

class PlainPlaylistItemCell : public PlaylistItemCell {
    Q_OBJECT
  public:
    static constexpr const char* kReuseIdentifier = "MyPlaylistTableCell";
    static constexpr const char* kEmptyPlaylistText = "This Playlist is empty";

    PlainPlaylistItemCell();

    // The plain cell draws neither the import mark, the notes mark nor the
    // lock mark; only the text size changes how it looks.
    void setIsImportSetlist(bool /*on*/) override {}
    void setPlaylistHasNotes(bool /*on*/) override {}
    void setIsTempoLockOn(bool /*on*/) override {}
    void setPlaylistItemFontSize(double size) override;
    void showBlankState() override;
    void showEmptyPlaylistState() override;
    void setPresetName(const std::string& name) override;
    void showErrorState() override;
    void setPlaylistItemNumber(const std::string& number) override;
    void configureBasicsWithSetlistSong(const SetlistSong::Ptr& item) override;
    void displayButtonsOnlyWithSetlistSong(const SetlistSong::Ptr& item) override;
    void displayLinkToOtherSetlistWithSetlistSong(const SetlistSong::Ptr& item) override;
    void configureForRegularItemWithSetlistSong(const SetlistSong::Ptr& item, bool itemIsSoloed,
                                                bool isAutoAdvanceOn, bool isVoiceCueOn) override;
    void setItemIsLoaded(bool loaded) override;

    Button* rowButton() const { return rowButton_; }
    Button* gearButton() const { return gearButton_; }

  private:
    void refreshTitle();

    std::string number_;
    std::string name_;
    // What the row's own button does: nothing, load the linked playlist, open the website.
    enum class RowButton { none, link, website } rowButtonKind_ = RowButton::none;
    QPointer<Button> rowButton_;
    QPointer<Button> gearButton_;
};

}  // namespace tickora
