// One row of the loaded playlist on the library screen: the number and name,
// the tempo, repeats or timer, signature and bars, song length, the PDF and
// notes marks, the auto-advance and cue marks, the gear and more-info buttons,
// and the link rows' buttons. What shows is `PlaylistItemCellModel`'s; this
// widget only draws its look and hands taps to the library screen. Labels are
// set only when their text changes, so a reconfigured row repaints what moved.
#pragma once

#include <QLabel>
#include <QPointer>

#include "library/screen/views/PlaylistItemCellPort.h"
#include "platform/ui/Button.h"
#include "playlists/PlaylistItemCellModel.h"

namespace tickora {

class PlaylistItemNameView;

class MyPlaylistTableViewCell : public PlaylistItemCell {
    Q_OBJECT
  public:
    static constexpr const char* kReuseIdentifier = "MyPlaylistTableCell";
    static constexpr double kFlashDuration = 1.2;
    static constexpr double kNoteRateFontSize = 10;

    MyPlaylistTableViewCell();

    PlaylistItemCellModel& model() { return model_; }

    // ------------------------------------------------------------ the table's calls
    void setIsImportSetlist(bool on) override { model_.isImportSetlist = on; }
    void setPlaylistHasNotes(bool on) override { model_.playlistHasNotes = on; }
    void setIsTempoLockOn(bool on) override { model_.isTempoLockOn = on; }
    void setPlaylistItemFontSize(double size) override;
    void showBlankState() override;
    void showEmptyPlaylistState() override;
    void setPresetName(const std::string& name) override;
    void showErrorState() override;
    void setPlaylistItemNumber(const std::string& number) override;
    void configureBasicsWithSetlistSong(const SetlistSong::Ptr& item) override;
    void displayButtonsOnlyWithSetlistSong(const SetlistSong::Ptr& item) override;
    void displayLinkToOtherSetlistWithSetlistSong(const SetlistSong::Ptr& item) override;
    void configureForRegularItemWithSetlistSong(const SetlistSong::Ptr& item, bool itemIsSoloed, bool isAutoAdvanceOn,
                                                bool isVoiceCueOn) override;
    void setItemIsLoaded(bool loaded) override;

    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void setEditing(bool editing, bool showsSelectionMark, bool showsReorderControl) override;

    // The link button of a website or video row; refused while the library selects.
    void loadLinkButtonTouched();
    void flashCell() { flashCellWithDuration(kFlashDuration); }
    void flashCellWithDuration(double seconds);

    // The number and the name, drawn in one pass.
    QWidget* itemName() const;
    QLabel* tempo() const { return tempo_; }
    QLabel* repeats() const { return repeats_; }
    QLabel* lengthInfo() const { return lengthInfo_; }
    QLabel* songLength() const { return songLength_; }
    QLabel* tempoNoteRate() const { return tempoNoteRate_; }
    QLabel* showButtonsOnlyLabel() const { return showButtonsOnlyLabel_; }
    QWidget* rightControlButtonsStackView() const { return rightButtons_; }
    QWidget* soloFadeView() const { return soloFadeView_; }
    Button* gearButton() const { return gearButton_; }
    Button* moreInfoButton() const { return moreInfoButton_; }
    Button* cueSoundLabel() const { return cueSoundLabel_; }
    Button* autoAdvanceLabel() const { return autoAdvanceLabel_; }
    Button* loadPlaylistButton() const { return loadPlaylistButton_; }
    Button* loadLinkButton() const { return loadLinkButton_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The layout pass, then the look onto the widgets.
    void render();

    PlaylistItemCellModel model_;
    QWidget* body_;
    QWidget* nameStack_;
    QWidget* detailsRow_;
    PlaylistItemNameView* itemName_;
    QLabel* tempoNoteRate_;
    QLabel* tempo_;
    QLabel* tapSymbol_;
    QLabel* tempoKey_;
    QLabel* repeats_;
    QLabel* lengthInfo_;
    QLabel* songLength_;
    QLabel* pdfLabel_;
    QLabel* eyeLabel_;
    QWidget* rightButtons_;
    QWidget* autoAdvanceGroup_;
    Button* autoAdvanceLabel_;
    Button* cueSoundLabel_;
    Button* moreInfoButton_;
    Button* gearButton_;
    QWidget* showButtonsOnlyView_;
    QLabel* showButtonsOnlyLabel_;
    Button* loadPlaylistButton_;
    QWidget* singleLinkButtonParentView_;
    Button* loadLinkButton_;
    QWidget* flashView_;
    QWidget* soloFadeView_;
    std::string renderedAutoAdvanceImage_;
    std::string renderedFontFace_;
    double renderedFontSize_ = -1;
    QFont nameFont_;
    std::string renderedLinkSymbol_;
};

}  // namespace tickora
