// What one row of the loaded playlist shows, without widgets: the row's kind
// (item, section header, repeat marker, alternate ending, duration row, link to
// a playlist, website or video link, the empty, error and blank states), the
// texts of its labels, which marks and buttons show, and how its name is laid
// out. The cell widget (`MyPlaylistTableViewCell`) calls the operations in the
// order the playlist table configures a row and draws `look()`; cells are
// reused, so every configuration starts from `showBlankState`. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

inline constexpr const char* kNotSet = "NOT SET";
inline constexpr const char* kTapHereToLoadIntroPlaylist = "TAP HERE TO LOAD INTRO PLAYLIST";
inline constexpr const char* kEmptyTapForHelp = "EMPTY (tap for help)";
inline constexpr const char* kErrorLoadIntroPlaylist = "Error: Please tap here to load Intro Playlist";
inline constexpr const char* kErrorNoMetronome = "error - no metronome";
inline constexpr const char* kEmptyPresetBars = "(empty preset)";
inline constexpr const char* kEndlessBars = "(\u221E bars)";
inline constexpr const char* kTempoLocked = "   -";
inline constexpr const char* kDurationPrefix = "Time: ";
inline constexpr const char* kVisitWebsite = "Visit Website";
inline constexpr const char* kPlayVideo = "Play Video";
inline constexpr const char* kEditWebsite = "Edit Website";
inline constexpr const char* kEditVideo = "Edit Video";

class PlaylistItemCellModel {
  public:
    // How the name stack sits: beside the buttons (ending before them when any
    // show) or across the whole cell.
    enum class NameLayout { leftOrRight, rightWhenNoButtons, fullWidth };
    enum class NameAlignment { left, right, center };

    // Everything the widget draws.
    struct Look {
        // The name label: the gray number part and the white name part.
        std::string numberText;
        std::string nameText;
        std::string fontFace = "HelveticaNeue-Light";
        double fontSize = 20;
        NameLayout nameLayout = NameLayout::leftOrRight;
        NameAlignment nameAlignment = NameAlignment::left;
        bool itemNameHidden = false;

        std::string tempoNoteRate;
        // The tempo: plain text in the primary colour, or a number of taps with
        // the tap symbol after it in the secondary colour, then the key part.
        std::string tempoText;
        bool tempoShowsTaps = false;
        std::string tempoTaps;
        std::string tempoKeyPart;
        std::string repeatsText;
        std::string lengthInfoText;
        std::string songLengthText;
        // Hidden for header rows.
        bool detailsHidden = false;
        bool tempoNoteRateHidden = false;

        bool pdfLabelHidden = true;
        bool eyeLabelHidden = true;
        std::string autoAdvanceImage = "questionmark";
        bool autoAdvanceIsStop = false;
        bool autoAdvanceGroupHidden = false;
        double cueSoundAlpha = 0;
        bool cueSoundHidden = false;
        bool gearButtonHidden = true;
        bool moreInfoButtonHidden = true;
        double soloFadeAlpha = 0;

        // The link-to-playlist row.
        bool showButtonsOnlyViewHidden = true;
        std::string showButtonsOnlyLabelText;
        bool loadPlaylistButtonHidden = true;
        bool playVideoButtonHidden = true;
        bool visitWebsiteButtonHidden = true;
        bool viewNotesButtonHidden = true;
        std::string visitWebsiteTitle = kVisitWebsite;
        std::string playVideoTitle = kPlayVideo;
        // The website or video row: one button.
        bool singleLinkButtonParentViewHidden = true;
        std::string loadLinkTitle;
        std::string loadLinkSymbol;
        bool loadLinkTakesTouches = true;
    };

    // ------------------------------------------------------------ properties
    int rowNumber = 0;
    bool isImportSetlist = false;
    bool isTempoLockOn = false;
    bool playlistHasNotes = false;
    bool isTranscribePreset = false;
    bool isSectionHeader = false;
    bool isRepeatEndMarker = false;
    bool isVozorEdozav = false;
    bool isRepeatStartMarker = false;
    bool isAlternateEnding = false;
    bool isDurationCalculation = false;
    bool itemIsSoloed = false;
    bool itemHasMoreInfo = false;
    bool cueSoundEnabled = false;
    bool autoAdvanceGroupShouldShow = false;
    double playlistItemFontSize = 20.0;
    bool emptyPlaylist = false;

    const Look& look() const { return look_; }
    const std::string& presetName() const { return presetName_; }
    const std::string& playlistItemNumber() const { return playlistItemNumber_; }
    bool itemIsLoaded() const { return itemIsLoaded_; }
    bool isHeader() const { return isHeader_; }

    // Setting the name or the number rebuilds the name text; setting whether
    // the item is loaded applies the name's font; setting the header flag
    // re-lays the row.
    void setPresetName(const std::string& name);
    void setPlaylistItemNumber(const std::string& number);
    void setItemIsLoaded(bool loaded);
    void setIsHeader(bool header);
    void setItemHasMoreInfo(bool hasMoreInfo);

    // ------------------------------------------------------------ configuration
    void configureBasicsWithSetlistSong(const SetlistSong::Ptr& item);
    void configureForRegularItemWithSetlistSong(const SetlistSong::Ptr& item, bool itemIsSoloed, bool isAutoAdvanceOn,
                                                bool isVoiceCueOn);
    void displayLinkToOtherSetlistWithSetlistSong(const SetlistSong::Ptr& item, bool editingOrSelecting);
    void displayButtonsOnlyWithSetlistSong(const SetlistSong::Ptr& item, bool librarySelectMode);
    void showBlankState();
    void showEmptyPlaylistState();
    void showErrorState();

    void configureIconsWithPreset(const Preset& preset, const SetlistSong& item);
    void configureHeaderWithSetlistSong(const SetlistSong& item, bool itemIsSoloed);
    void configureRegularItemsWithPreset(const Preset& preset, const SetlistSong& item, bool itemIsSoloed,
                                         bool isAutoAdvanceOn, bool isVoiceCueOn);
    void configureTempoWithPreset(const Preset& preset, const SetlistSong& item);
    void configureLengthWithPreset(const Preset& preset);
    // Whether a timer shows instead of repeats.
    bool configureRepsTimerWithPreset(const Preset& preset, const SetlistSong& item);
    void configureBarAndTimeSigDisplayWithPreset(const Preset& preset, const SetlistSong& item, bool usingTimeForReps);
    void configureAutoAdvanceLabelWithPreset(const Preset& preset, bool isAutoAdvanceOn, bool isVoiceCueOn);
    void configureRepeatsText(const std::string& text);
    // The button texts while the table edits.
    void updateVideoWebsiteButtonText(bool tableEditing);

    bool shouldHideGearButton() const;
    static bool shouldUnderline() { return false; }
    static std::string formatReps(std::int64_t reps);
    // "1:30".
    static std::string formatTimer(std::int64_t seconds);

    // The layout pass: the marks that depend on the table's editing. Rows not
    // soloed fade only while some items of the playlist are soloed.
    void layoutSubviews(bool tableEditing, bool soloing = true);

    void alignLeft();
    void alignRight();
    void alignRightWhenNoButtons();
    void alignCenter();
    void fullWidth();

  private:
    void rebuildName();
    void applyFont();

    Look look_;
    std::string presetName_ = kNotSet;
    std::string playlistItemNumber_;
    bool itemIsLoaded_ = false;
    bool isHeader_ = false;
};

}  // namespace tickora
