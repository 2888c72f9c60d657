/*
 * Turns a playlist item and its preset into the texts, flags and name layout of one table row, all
 * gathered in look_ for the widget to draw. A row is built in order: showBlankState, then
 * configureBasicsWithSetlistSong, which sets the kind flags and isHeader_, then
 * configureForRegularItemWithSetlistSong or one of the link displays, and last layoutSubviews.
 * layoutSubviews turns the kind flags and the table's editing and soloing into the visibility of
 * the gear, info, cue and auto-advance marks. The name, number, loaded and header setters keep the
 * name text and font in step.
 */
#include "playlists/PlaylistItemCellModel.h"

#include <cmath>
#include <cstdio>

#include "store/Metronome.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {
// Points added to playlistItemFontSize. With the default 20, a header is drawn at 24, a loaded
// item at 22, and a loaded header at 26.
constexpr double kHeaderFontIncrease = 4;
constexpr double kLoadedFontIncrease = 2;
// Alpha of the fade laid over a row that is not soloed while other rows are.
constexpr double kNotSoloedFade = 0.7;
// The item's notes kind: none and the "no kind" value show no eye.
constexpr std::int64_t kNoNotes = 0;
constexpr std::int64_t kUnknownNotes = 1000;
}  // namespace

// ---------------------------------------------------------------- properties

void PlaylistItemCellModel::setPresetName(const std::string& name) {
    presetName_ = name;
    rebuildName();
}

void PlaylistItemCellModel::setPlaylistItemNumber(const std::string& number) {
    playlistItemNumber_ = number;
    rebuildName();
}

// Called by every name, number and header change. An empty playlist shows no number, so
// showEmptyPlaylistState sets emptyPlaylist before it sets the name.
void PlaylistItemCellModel::rebuildName() {
    look_.numberText = emptyPlaylist ? std::string() : playlistItemNumber_;
    look_.nameText = presetName_;
    applyFont();
}

void PlaylistItemCellModel::setItemIsLoaded(bool loaded) {
    itemIsLoaded_ = loaded;
    applyFont();
}

// Recomputed from the current header and loaded flags, so the order of setIsHeader and
// setItemIsLoaded does not matter.
void PlaylistItemCellModel::applyFont() {
    look_.fontFace = isHeader_ ? "HelveticaNeue-Bold" : "HelveticaNeue-Light";
    look_.fontSize = playlistItemFontSize + (isHeader_ ? kHeaderFontIncrease : 0) +
                     (itemIsLoaded_ ? kLoadedFontIncrease : 0);
}

// A header hides its details, cue sound and auto-advance group. It is left-aligned and bold, which
// undoes a right or centre alignment set earlier.
void PlaylistItemCellModel::setIsHeader(bool header) {
    isHeader_ = header;
    look_.detailsHidden = header;
    look_.cueSoundHidden = header;
    autoAdvanceGroupShouldShow = !header;
    alignLeft();
    applyFont();
}

// The info button stays hidden here; layoutSubviews shows it from itemHasMoreInfo.
void PlaylistItemCellModel::setItemHasMoreInfo(bool hasMoreInfo) {
    itemHasMoreInfo = hasMoreInfo;
    look_.moreInfoButtonHidden = true;
}

// ---------------------------------------------------------------- states

void PlaylistItemCellModel::showBlankState() {
    // A reused cell keeps nothing of its last row.
    const double fontSize = playlistItemFontSize;
    // Every kind flag is cleared. isImportSetlist, isTempoLockOn, rowNumber and playlistHasNotes
    // are not reset, so they carry over between reused rows.
    isTranscribePreset = isSectionHeader = isRepeatEndMarker = isVozorEdozav = false;
    isRepeatStartMarker = isAlternateEnding = isDurationCalculation = false;
    itemIsSoloed = itemHasMoreInfo = cueSoundEnabled = autoAdvanceGroupShouldShow = false;
    emptyPlaylist = false;
    isHeader_ = false;
    itemIsLoaded_ = false;
    look_ = Look{};
    // rebuildName below then writes "NOT SET", with no number, into look_.
    presetName_ = kNotSet;
    playlistItemNumber_.clear();
    playlistItemFontSize = fontSize;
    rebuildName();
}

// Drawn as a header, so details and marks are hidden and the text is bold and left-aligned.
void PlaylistItemCellModel::showEmptyPlaylistState() {
    emptyPlaylist = true;
    setIsHeader(true);
    setPresetName(isImportSetlist ? kTapHereToLoadIntroPlaylist : kEmptyTapForHelp);
}

void PlaylistItemCellModel::showErrorState() { setPresetName(kErrorLoadIntroPlaylist); }

// ---------------------------------------------------------------- configuration

void PlaylistItemCellModel::configureBasicsWithSetlistSong(const SetlistSong::Ptr& item) {
    // A null item or an item without a preset leaves the row as it was.
    const auto preset = item ? item->preset() : nullptr;
    if (!preset) return;
    // An alternate ending has nothing to play, so it is drawn as the headers are:
    // an item's details and action mark would have nothing to say for it.
    setIsHeader(item->isHeaderTypeForDisplay() || item->isAlternateEnding());
    // Both flags are read from the same preset call.
    isTranscribePreset = isVozorEdozav = preset->isTranscribePreset();
    isSectionHeader = item->isSectionHeader();
    isRepeatEndMarker = item->isRepeatEndMarker();
    isRepeatStartMarker = item->isRepeatStartMarker();
    isAlternateEnding = item->isAlternateEnding();
    isDurationCalculation = preset->isDurationCalculation();
    // A preset with an empty name shows "NOT SET".
    setPresetName(preset->name().empty() ? std::string(kNotSet) : preset->name());
    // Any one of the four extras is enough for the info button to show in layoutSubviews.
    setItemHasMoreInfo(preset->extraInfoYouTubeCode() || preset->extraInfoWebsiteURL() ||
                       !preset->linkedDoc().empty() || preset->extraInfoISRC());
}

// Reads isHeader_, so configureBasicsWithSetlistSong must run first for the same item.
void PlaylistItemCellModel::configureForRegularItemWithSetlistSong(const SetlistSong::Ptr& item, bool soloed,
                                                                   bool isAutoAdvanceOn, bool isVoiceCueOn) {
    const auto preset = item ? item->preset() : nullptr;
    if (!preset) return;
    configureIconsWithPreset(*preset, *item);
    if (isHeader_)
        configureHeaderWithSetlistSong(*item, soloed);
    else
        configureRegularItemsWithPreset(*preset, *item, soloed, isAutoAdvanceOn, isVoiceCueOn);
}

void PlaylistItemCellModel::configureIconsWithPreset(const Preset& preset, const SetlistSong& item) {
    // The PDF mark shows exactly when the preset's hideInPDF is true.
    look_.pdfLabelHidden = !preset.hideInPDF();
    const std::int64_t notes = item.appropriateNoteType();
    look_.eyeLabelHidden = notes == kNoNotes || notes == kUnknownNotes;
}

void PlaylistItemCellModel::configureHeaderWithSetlistSong(const SetlistSong& item, bool soloed) {
    itemIsSoloed = soloed;
    // Relies on the kind flags from configureBasicsWithSetlistSong. A section header matches no
    // branch and keeps its name.
    if (isDurationCalculation) {
        setPresetName(kDurationPrefix + timeHelperFunctions::timeFormatted(item.calculatedSectionLengthValue()));
    } else if (isRepeatStartMarker) {
        setPresetName("||:");
        alignLeft();
    } else if (isRepeatEndMarker) {
        // With an override of 3 the row reads ":|| x3", across the full width and right-aligned.
        setPresetName(":|| x" + std::to_string(item.overrideRepeatsValue()));
        fullWidth();
        look_.nameAlignment = NameAlignment::right;
    } else if (isAlternateEnding) {
        alignLeft();
    }
}

void PlaylistItemCellModel::configureRegularItemsWithPreset(const Preset& preset, const SetlistSong& item,
                                                            bool soloed, bool isAutoAdvanceOn, bool isVoiceCueOn) {
    const auto line = preset.longestMetronme();
    // With no longest line, or a pattern under one sixteenth, every label keeps its blank-state
    // text and itemIsSoloed is not written.
    if (!line || line->numberOf16thsInPatternValue() < 1) return;
    configureTempoWithPreset(preset, item);
    configureLengthWithPreset(preset);
    const bool usingTimer = configureRepsTimerWithPreset(preset, item);
    configureBarAndTimeSigDisplayWithPreset(preset, item, usingTimer);
    configureAutoAdvanceLabelWithPreset(preset, isAutoAdvanceOn, isVoiceCueOn);
    itemIsSoloed = soloed;
}

// Tempo text is built from taps, key and tempo. With 2 taps and key "C" it reads "2x, C". With no
// taps, no override and a preset tempo of 120 it reads "120bpm, C".
void PlaylistItemCellModel::configureTempoWithPreset(const Preset& preset, const SetlistSong& item) {
    look_.tempoNoteRate = preset.tempoMultiplierNoteLabel();
    const std::string key = preset.songKey();
    look_.tempoKeyPart = key.empty() ? std::string() : ", " + key;
    const std::int64_t taps = preset.tapsBeforePlaybackStartsValue();
    look_.tempoShowsTaps = taps >= 1;
    look_.tempoTaps = look_.tempoShowsTaps ? std::to_string(taps) + "x" : std::string();
    // An item not loaded yet has no tempo of its own written: it plays at its
    // preset's tempo (as loading it writes), and says so.
    const std::int64_t tempo =
        item.overrideTempoValue() != 0 ? std::int64_t(item.overrideTempoValue()) : std::int64_t(preset.tempoValue());
    // An override tempo of 0 counts as none.
    look_.tempoText = look_.tempoShowsTaps ? look_.tempoTaps + look_.tempoKeyPart
                                           : std::to_string(tempo) + "bpm" + look_.tempoKeyPart;
    // Tempo lock replaces the text whatever was built above, and turns off the taps styling.
    if (isTempoLockOn) {
        look_.tempoShowsTaps = false;
        look_.tempoText = kTempoLocked;
    }
}

void PlaylistItemCellModel::configureLengthWithPreset(const Preset& preset) {
    // Only song presets show a length; the rest get an empty string.
    look_.songLengthText = preset.isSongValue() ? timeHelperFunctions::timeFormatted(preset.songLengthValue()) : "";
}

bool PlaylistItemCellModel::configureRepsTimerWithPreset(const Preset& preset, const SetlistSong& item) {
    std::string text;
    bool timer = false;
    // The item's repeat override wins, then its timer override. Only then do the preset's own
    // values count: repeats while its timer start is under 1 second, its timer otherwise.
    if (item.overrideRepeatsEnabledValue()) {
        text = formatReps(item.overrideRepeatsValue());
    } else if (item.overrideTimerEnabledValue()) {
        text = formatTimer(item.overrideTimerValue());
        timer = true;
    } else if (preset.timerStartSecondsValue() < 1) {
        text = formatReps(preset.repeatsValue());
    } else {
        text = formatTimer(preset.timerStartSecondsValue());
        timer = true;
    }
    configureRepeatsText(text);
    return timer;
}

void PlaylistItemCellModel::configureRepeatsText(const std::string& text) {
    // Transcribe presets never show repeats or a timer.
    look_.repeatsText = isTranscribePreset ? std::string() : text;
}

void PlaylistItemCellModel::configureBarAndTimeSigDisplayWithPreset(const Preset& preset, const SetlistSong& item,
                                                                    bool usingTimeForReps) {
    const auto line = preset.longestMetronme();
    if (!line) {
        look_.lengthInfoText = kErrorNoMetronome;
        return;
    }
    // For example "4/4". The bars part is appended after a space, so a timer row reads "4/4 " with
    // the bars left out.
    const std::string sig =
        std::to_string(line->timeSignatureTopValue()) + "/" + std::to_string(line->timeSignatureBottomValue());
    // Only a repeat override changes the count. A timer override makes usingTimeForReps true, so
    // no bars are shown.
    const std::int64_t reps = item.overrideRepeatsEnabledValue() ? item.overrideRepeatsValue() : preset.repeatsValue();
    std::string bars;
    if (!usingTimeForReps) {
        const double lineBars = line->numberOfBarsValue();
        const double total = lineBars * double(reps);
        char text[64];
        // The checks run in order: no bars, then endless, then a fraction. A 2-bar line played 3
        // times gives "(6 bars)", and a 1.5-bar line played 3 times gives "(4.5 bars)".
        if (lineBars == 0) {
            bars = kEmptyPresetBars;
        } else if (reps == 0) {
            bars = isTranscribePreset ? "" : kEndlessBars;
        } else if (total != std::floor(total)) {
            std::snprintf(text, sizeof text, "(%.01f bars)", total);
            bars = text;
        } else {
            // A total of exactly 1 reads "(1 bar)".
            std::snprintf(text, sizeof text, "(%.0f bar%s)", total, total == 1 ? "" : "s");
            bars = text;
        }
    }
    look_.lengthInfoText = sig + " " + bars;
}

void PlaylistItemCellModel::configureAutoAdvanceLabelWithPreset(const Preset& preset, bool isAutoAdvanceOn,
                                                                bool isVoiceCueOn) {
    autoAdvanceGroupShouldShow = isAutoAdvanceOn;
    look_.autoAdvanceImage = "questionmark";
    look_.autoAdvanceIsStop = false;
    // Action 0 plays on, 1 stops, 2 moves down. Any other value keeps the question mark.
    switch (preset.autoAdvanceActionWhenReached()) {
        case 0: look_.autoAdvanceImage = "play.fill"; break;
        case 1:
            look_.autoAdvanceImage = "stop.fill";
            look_.autoAdvanceIsStop = true;
            break;
        case 2: look_.autoAdvanceImage = "arrow.down"; break;
        default: break;
    }
    if (!isAutoAdvanceOn) {
        cueSoundEnabled = false;
    } else if (isVoiceCueOn && preset.cueText().value_or("") != " ") {
        cueSoundEnabled = true;
    } else {
        cueSoundEnabled = preset.cueSoundIndex() > 0;
    }
}

void PlaylistItemCellModel::displayLinkToOtherSetlistWithSetlistSong(const SetlistSong::Ptr& item,
                                                                     bool editingOrSelecting) {
    const auto preset = item ? item->preset() : nullptr;
    if (!preset) return;
    // The name is cleared and the row counts as soloed, so it never fades. Only the load button
    // can show, and it is hidden while editing or selecting.
    setPresetName("");
    itemIsSoloed = true;
    look_.showButtonsOnlyLabelText = preset->displayTitleForLinkedPlaylist();
    look_.loadPlaylistButtonHidden = editingOrSelecting;
    look_.playVideoButtonHidden = look_.visitWebsiteButtonHidden = look_.viewNotesButtonHidden = true;
    look_.showButtonsOnlyViewHidden = false;
}

void PlaylistItemCellModel::displayButtonsOnlyWithSetlistSong(const SetlistSong::Ptr& item, bool librarySelectMode) {
    const auto preset = item ? item->preset() : nullptr;
    // A preset whose cleaned name is empty leaves the row unchanged.
    if (!preset || preset->cleanedName().empty()) return;
    setPresetName(preset->cleanedName());
    look_.loadLinkTitle = preset->cleanedName();
    look_.loadLinkSymbol = preset->isYouTubeVideo() ? "play.rectangle.fill" : "safari";
    look_.itemNameHidden = true;
    look_.singleLinkButtonParentViewHidden = false;
    // In library select mode the button takes no touches, so the tap reaches the row. The
    // single-button view is shown, which makes layoutSubviews hide every mark.
    look_.loadLinkTakesTouches = !librarySelectMode;
    look_.showButtonsOnlyViewHidden = true;
    look_.moreInfoButtonHidden = true;
    itemIsSoloed = true;
}

void PlaylistItemCellModel::updateVideoWebsiteButtonText(bool tableEditing) {
    // Button titles switch between the visit or play texts and the edit texts with the table's
    // editing mode.
    look_.visitWebsiteTitle = tableEditing ? kEditWebsite : kVisitWebsite;
    look_.playVideoTitle = tableEditing ? kEditVideo : kPlayVideo;
}

// ---------------------------------------------------------------- rules

bool PlaylistItemCellModel::shouldHideGearButton() const {
    // Marker, duration and alternate-ending rows never get a gear.
    if (isRepeatStartMarker || isRepeatEndMarker || isDurationCalculation || isAlternateEnding) return true;
    // While no single-link button shows, a non-transcribe row hides the gear only if it is a
    // section header. Every other case hides it.
    if (look_.singleLinkButtonParentViewHidden && !isTranscribePreset) return isSectionHeader;
    return true;
}

std::string PlaylistItemCellModel::formatReps(std::int64_t reps) {
    // 0 gives "Loop", 1 gives "1 Rep" and 3 gives "3 Reps".
    if (reps == 0) return "Loop";
    return std::to_string(reps) + " Rep" + (reps == 1 ? "" : "s");
}

std::string PlaylistItemCellModel::formatTimer(std::int64_t seconds) {
    char text[32];
    // Minutes are not capped and seconds are zero-padded, so 605 gives "10:05".
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void PlaylistItemCellModel::layoutSubviews(bool tableEditing, bool soloing) {
    Look& l = look_;
    // Marks show only on a filled playlist, outside both link views and while the table is not
    // editing. Each mark then also needs its own condition.
    const bool marksShown = !emptyPlaylist && l.showButtonsOnlyViewHidden && l.singleLinkButtonParentViewHidden &&
                            !tableEditing;
    l.gearButtonHidden = !marksShown || shouldHideGearButton();
    l.moreInfoButtonHidden = !marksShown || !itemHasMoreInfo;
    l.cueSoundAlpha = marksShown && cueSoundEnabled ? 1.0 : 0.0;
    l.autoAdvanceGroupHidden = !marksShown || !autoAdvanceGroupShouldShow;
    // An empty playlist keeps its fade as it was. While soloing, a row not soloed gets 0.7 and a
    // soloed one gets 0; with soloing false no row fades.
    if (!emptyPlaylist) l.soloFadeAlpha = itemIsSoloed || !soloing ? 0.0 : kNotSoloedFade;
    l.tempoNoteRateHidden = tableEditing || isHeader_;
}

// ---------------------------------------------------------------- name stack

void PlaylistItemCellModel::alignLeft() {
    look_.nameLayout = NameLayout::leftOrRight;
    look_.nameAlignment = NameAlignment::left;
}

void PlaylistItemCellModel::alignRight() {
    look_.nameLayout = NameLayout::leftOrRight;
    look_.nameAlignment = NameAlignment::right;
}

// The name ends before the buttons when any show, and runs to the edge otherwise.
void PlaylistItemCellModel::alignRightWhenNoButtons() {
    look_.nameLayout = NameLayout::rightWhenNoButtons;
    look_.nameAlignment = NameAlignment::right;
}

void PlaylistItemCellModel::alignCenter() {
    look_.nameLayout = NameLayout::fullWidth;
    look_.nameAlignment = NameAlignment::center;
}

// Only the layout changes; the alignment set before is kept.
void PlaylistItemCellModel::fullWidth() { look_.nameLayout = NameLayout::fullWidth; }

}  // namespace tickora
