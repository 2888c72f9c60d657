// The rhythm line editor's rules without its widgets. It edits one rhythm line
// (`Metronome`) of the loaded preset on four lines: the accent line, the rhythm
// line of note groups and the two sticking lines.
//
// The editor works on the stored line live: each change goes into working
// arrays and at once into the entity, so the display always draws the stored
// line. Opening takes copies that Cancel writes back; Done hands the line to the
// opener (the main screen), which reloads it into the engine.
//
// Where each concern lives:
//   RudimentEntryModel.cpp            opening, entering sounds, cursor, rest-editor
//                                     hand-off, Done and Cancel, line selection
//   RudimentEntryArticulations.cpp    accent line: toggles, length, palette state,
//                                     reset types
//   RudimentEntryClearing.cpp         backspace, delete and the clearing menus
//   RudimentEntrySoundInput.cpp       input modes, sound pickers, auditioning, the
//                                     keyboard and konnakol hand-offs
//   RudimentEntryLineMenus.cpp        the long-press menus of the display's lines
//   RudimentEntryRateList.cpp         note groups: insert/replace, accents kept
//                                     aligned, status labels, time signature,
//                                     automatic counting
//   RudimentEntryTipsAndPanels.cpp    the long-press tip and the side-by-side
//                                     rhythm palette and saved rhythms
//   RudimentEntryTools (own class)    the rhythm clipboard and the whole-line
//                                     sticking tools of the line menus
//   RudimentEntryKeyCommands (own)    the hardware-keyboard table
//
// Stored lists come from library files and other machines, so they are read
// defensively: an entry that is not a whole number reads as 0, and an accent
// keeps only the articulation bits the editor knows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServiceCensus.h"
#include "platform/Value.h"
#include "rhythm/lines/AccentEditPalette.h"
#include "rhythm/lines/KeyboardModel.h"
#include "rhythm/lines/KonnakolModel.h"
#include "rhythm/lines/RhythmDisplayTypes.h"
#include "rhythm/lines/RhythmRestEditModel.h"
#include "rhythm/lines/RudimentEntryPorts.h"
#include "rhythm/lines/SavedRhythmsModel.h"
#include "rhythm/tools/CountingPanelModel.h"
#include "rhythm/tools/RhythmPaletteModel.h"
#include "ui/helpers/AlertTexts.h"

namespace tickora {

class Metronome;

using EntryList = std::vector<std::int64_t>;

// What the opener sets before the editor loads.
struct RudimentEntryInputs {
    std::int64_t initiatingMetronome = 0;  // 0 rhythm 1, 1 rhythm 2
    std::string presetName;
    std::shared_ptr<Metronome> currentMetronome;
    std::int64_t lineTypeToHighlight = 1;  // 0 accents, 1 rhythm, 2 sounds
};

// Line types, as the editor and the display number them.
enum RudimentLineType : int { kAccentLine = 0, kRhythmLine = 1, kStickingLine1 = 2, kStickingLine2 = 3 };

class RudimentEntryModel : public RhythmDisplayViewDelegate,
                           public RhythmRestEditViewControllerDelegate,
                           public RhythmPaletteViewControllerDelegate,
                           public SavedRhythmsViewControllerDelegate,
                           public AccentEditViewControllerDelegate,
                           public CountingViewControllerDelegate,
                           public KeyboardViewControllerDelegate,
                           public KonnakolViewControllerDelegate {
  public:
    static constexpr std::int64_t kNumberOfSoundButtons = 9;
    static constexpr std::int64_t kSoundButtonTagBase = 19000;
    static constexpr std::size_t kTitleNameGraphemes = 10;
    static constexpr std::int64_t kLongPatternNotes = 128;
    static constexpr double kRestEditorReopenDelay = 0.1;
    static constexpr double kRestEditorWidth = 300;
    static constexpr double kRestEditorHeight = 140;
    static constexpr double kTimeSigPopoverWidth = 140;
    static constexpr double kTimeSigPopoverHeight = 120;
    static constexpr double kResetPickerSize = 300;

    // Texts.
    static constexpr const char* kSwipeAuditionKey = "kMetronmeTouched_SwipeSoundAudition";
    static constexpr const char* kEditPatternHelpKey = "URL_HelpEditPattern";
    static constexpr const char* kResetOptionsHelpKey = "URL_HelpResetOptions";
    static constexpr const char* kLongPatternsHelpKey = "URL_HelpPlaylistForLongPatterns";
    static constexpr const char* kFillSpaceMessage = "How do you want to fill the space?";
    static constexpr const char* kFillWithRests = "Fill With Rests";
    static constexpr const char* kRepeatSticking = "Repeat Existing Sticking";
    static constexpr const char* kInvertSticking = "Invert Existing Sticking";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kOK = "OK";
    static constexpr const char* kGotIt = kAlertGotIt;
    static constexpr const char* kNothingToEditTitle = "Nothing to edit";
    static constexpr const char* kNothingToEditMessage =
        "Enter a note group from the options below, then press edit.";
    static constexpr const char* kWhoopsTitle = "Whoops!";
    static constexpr const char* kWhoopsMessage = "You can only edit note groups, not rests.";
    static constexpr const char* kRhythm1 = "Rhythm 1";
    static constexpr const char* kRhythm2 = "Rhythm 2";

    RudimentEntryModel(RudimentEntryInputs inputs, RudimentEntryDisplay& display);
    ~RudimentEntryModel() override;
    RudimentEntryModel(const RudimentEntryModel&) = delete;
    RudimentEntryModel& operator=(const RudimentEntryModel&) = delete;

    void setView(RudimentEntryView* view) { view_ = view ? view : &noView_; }                  // not owned
    void setDelegate(RudimentEntryViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    void setServices(RudimentEntryServices services) { services_ = std::move(services); }

    // ------------------------------------------------------------ opening
    void viewDidLoad();
    // "Rhythm 1", or on a tablet "<preset name>: Rhythm 1" with the name cut after ten characters.
    static std::string titleFor(const std::string& presetName, std::int64_t initiatingMetronome, bool tablet);
    std::string title() const;

    // ------------------------------------------------------------ entering sounds
    void soundButtonClickedWithButtonNum(std::int64_t value, bool withAccent);
    void addButtonNum(std::int64_t value, bool withAccent, int line, std::int64_t noteIndex,
                      bool fillSpaceWithRepeatOfExistingSticking, bool shouldInvertSticking);
    // Entries of the keyboard, konnakol and counting panels; -1 enters a rest.
    void keyboardButtonClickedForSoundNum(std::int64_t soundNum, bool shouldAdd,
                                          std::int64_t accent) override;
    void updateMetronome();
    void updateRhythmView();
    void playSoundAtIndex(std::int64_t index, int stickingLine, bool audition);

    // ------------------------------------------------------------ input modes and sound pickers
    static constexpr const char* kLastInputModeKey = "changeSoundsLastInputMode";
    static constexpr const char* kVisitedChangeSoundsKey = "kDefault_visitedChangeSoundsPage";
    static constexpr const char* kKonnakolEvent = "F_Konnakol";
    static constexpr const char* kSameVoiceWarningTitle = "Warning";
    static constexpr const char* kSameVoiceWarningMessage =
        "Using the same voice sound on both lines will yield unpredictable results";
    static constexpr const char* kMigrateTitle = "Migrate Melodies";
    static constexpr const char* kMigrateMessage =
        "This preset uses sound buttons for keyboard and bass notes. Would you like to use the keyboard for "
        "these "
        "instead?";
    static constexpr std::int64_t kHiddenInputMode = 5;
    MenuDescription soundButtonMenu();
    void showInputMode(std::int64_t mode);
    std::int64_t lastInputMode() const { return lastInputMode_; }
    void updateLabels();
    MenuDescription soundButtonEllipsisMenu();
    void moreSoundsButtonToggled();
    void migrateMelodies();
    MenuDescription menuForSoundButton(std::int64_t index);
    void showSoundPickerForStickingNumber(std::int64_t n);
    void callSoundPicker() { showSoundPickerForStickingNumber(3); }
    void showSingleSoundPickerForStickingNumber(std::int64_t n);
    void singleSoundPickerChoseSound(std::int64_t n, std::int64_t systemIndex);
    void soundAssignmentViewControllerDidFinish();
    bool isCurrentlySelectedLine(int stickingLine) const;
    void checkForDuplicationOfVoiceSoundWithNum(std::int64_t value);
    void playSoundNum(std::int64_t slot);
    // KeyboardViewControllerDelegate / KonnakolViewControllerDelegate.
    void scaleChangedToKeyIndex(std::int64_t key, std::int64_t scale) override;
    void changeEditChangeModeTo(bool editing) override;
    void konnakolSoundsOrChainsSelectorChanged(std::int64_t segment);
    bool auditionSoundsWhenSwiping() const { return mAuditionSoundsWhenSwiping_; }
    // Kept in the user defaults, so the next editor swipes the same way.
    void toggleAudition() {
        mAuditionSoundsWhenSwiping_ = !mAuditionSoundsWhenSwiping_;
        if (services_.setBoolSetting)
            services_.setBoolSetting(kSwipeAuditionKey, mAuditionSoundsWhenSwiping_);
    }

    // ------------------------------------------------------------ line menus
    void setLineTools(RudimentEntryLineTools* tools) {
        lineTools_ = tools ? tools : &noLineTools_;
    }  // not owned
    MenuDescription sequencerMenu();
    MenuDescription longPressRhythmMenu();
    MenuDescription longPressSoundMenu(int lineType);
    MenuDescription longPressAccentMenu();
    void duplicateStickingForLine(int lineType, bool shouldInvert);
    void updateUIAfterSoundLineAction();

    // ------------------------------------------------------------ cursor and lines
    void makeSureCursorIsWithinBounds();
    void moveToEndOfLine();
    void moveToStartOfLine();
    void moveToEndOfLineIfChangingLines();
    void editingLine(int lineType);
    void moveCursorByAmount(std::int64_t amount) override;
    void moveRateHighlightByAmount(std::int64_t amount);
    void selectNextLineWithDirectionUp(bool up);
    bool isEnteringSticking() const {
        return mCurrentLine_ == kStickingLine1 || mCurrentLine_ == kStickingLine2;
    }
    static int lineNumberFromMCurrentLineType(int lineType) { return lineType == kStickingLine2 ? 1 : 0; }
    // Keeps the cursor in sight after a key moved it.
    void centerNotationBecauseOfKeyboard();

    // ------------------------------------------------------------ articulations
    void toggleAccentAtIndex(std::int64_t index, bool includeAlternativeTypes);
    void toggleFlamDragAtIndex(std::int64_t index);
    void toggleDiddleAtIndex(std::int64_t index);
    void toggleTieAtIndex(std::int64_t index);
    void toggleStatusAtIndex(std::int64_t index, const std::vector<std::int64_t>& statuses);
    void toggleStateAtIndex(std::int64_t index, const std::function<void(std::int64_t&)>& change);
    bool ensureHolderExistsAtIndex(std::int64_t index);
    bool insertAccentAtNoteIndex(std::int64_t index, std::int64_t state);
    void updateAccentAtNoteIndex(std::int64_t index, std::int64_t value);
    void refreshAccents();
    void repeatArticulationToNoteIndex(std::int64_t count);
    void editorAccentButtonTouched();
    void toggleAccentStateOn(bool on);
    void updateAccentButtonState();
    void rudimentResetButtonTouched();
    void accentResetButtonTouched() override;
    void redrawAccentLine();
    void updateAccentDetachmentToDetached(bool detached);
    // Shows a detachment state without touching the accent line (on opening).
    void applyAccentDetachment(bool detached);
    PaletteSelections paletteSelections() const { return paletteSelections_; }

    // AccentEditViewControllerDelegate: the palette's toggles at the highlighted note.
    void accentButtonTouched() override;
    void tieButtonTouched() override;
    void diddleButtonTouched() override;
    void flamDragButtonTouched() override;
    void accentButtonClickedWithAccent(std::int64_t mask) override;
    void detachAccentSetTo(bool detached) override;

    // ------------------------------------------------------------ clearing
    void backSpace() override;
    void deleteRhythmHit();
    void del();
    void clearRhythm();
    void clearAllRhythm();
    void checkRhythmExists();
    void clearAllWithPrompt();
    void clearAll();
    void showAccentClearingMenu();
    void longPressClearAll();

    // ------------------------------------------------------------ note groups
    void addListEntry(const Value& entry, std::int64_t overNum16ths, bool shouldEdit) override;
    void addListEntryAtIndex(const Value& entry, std::int64_t rate, std::int64_t index, bool shouldEdit);
    void addRhythmWithBaseIn16ths(std::int64_t length, const Value& value, std::int64_t index, bool replace);
    void padWithRestsToRateIndex(std::int64_t index);
    void deleteNoteGroupAtIndex(std::int64_t index);
    void insertAccents(const EntryList& accents, std::int64_t rateIndex);
    void removeAccentsForRateIndex(std::int64_t rateIndex);
    void replaceAccentsForNoteGroupAtRateIndex(std::int64_t rateIndex,
                                               const std::optional<EntryList>& accents);
    bool checkIfAccentsMatchNumberOfNotes() const;
    void updateRhythm();
    void toggleReplaceMode() { updateEntryModeToReplace(!mReplaceMode_); }
    void updateEntryModeToReplace(bool replace);
    void timeSigButtonTouched();
    void timeSigChangedToTop(std::int64_t top, std::int64_t bottom);
    void applyAutoCounting() override;
    void updateAutoCounting();
    void applyAutoCountingToLine(std::int64_t line);
    void promptToDisableAutoCountingIfEnabled();
    // "%.02f bar%s\n%ldx16th left"
    static std::string barPercentageText(double bars, std::int64_t sixteenthsPerBar,
                                         std::int64_t sixteenthsInPattern);

    // ------------------------------------------------------------ note-group editor hand-off
    void editNoteGroupTouched();
    EntryList accentsForNoteGroupAtRateIndex(std::int64_t rateIndex) const;
    void rhythmRestEditViewControllerDidChangeNoteRestInfo(const Value& noteRestInfo, std::int64_t rateIndex,
                                                           std::int64_t overNum16ths,
                                                           const IntList& accents) override;
    void rhythmRestEditViewControllerDidChangeAccentsTo(const IntList& accents,
                                                        std::int64_t rateIndex) override;
    void rhythmRestEditViewControllerDidFinish() override;
    void rhythmRestEditViewControllerDidDisappear() override {}
    void rhythmRestEditViewControllerCalledNextItem() override {
        changeRhythmRestEditorWithIndexAdjustment(1);
    }
    void rhythmRestEditViewControllerCalledPrevItem() override {
        changeRhythmRestEditorWithIndexAdjustment(-1);
    }
    void rhythmRestEditViewControllerTappedSave() override { saveHighlightedToSavedRhythms(); }
    void changeRhythmRestEditorWithIndexAdjustment(std::int64_t adjustment);
    void saveHighlightedToSavedRhythms();
    bool restEditorOpen() const { return restEditorOpen_; }

    // ------------------------------------------------------------ tips and the rhythm panels
    static constexpr const char* kLongPressTipText = "Long press a button to edit the notes in it.";
    static constexpr const char* kLongPressTipKey = "kDefault_tipAboutLongPressToEdit";
    static constexpr const char* kLongPressTipAnchor = "rate4";
    static constexpr double kLongPressTipSeconds = 20;
    static constexpr std::int64_t kLongPressTipMaximum = 5;
    static constexpr double kSideBySidePanelsMinimumWidth = 600;
    static constexpr double kPanelDecisionDelay = 0.1;
    void showTipAboutLongPressToEdit();
    void showToolTipWithText(const std::string& text, const std::string& anchor, double dismissAfter,
                             const std::string& key, std::int64_t maxTimesToShow, bool forceOverride);
    void showToolTipWithText(const std::string& text, const std::string& anchor, double dismissAfter);
    void dismissToolTip();
    // The bubble's delegate: the user closed it.
    void popTipViewWasDismissedByUser() { tooltipShowing_ = false; }
    bool isToolTipShowing() const { return tooltipShowing_; }
    void decideWhetherToShowSavedPanel();
    bool roomForSideBySideRhythmPanels() const;
    void showSavedRhythms() override;
    void hideSavedRhythms();
    void showRhythmPalette();
    void hideRhythmPalette();
    void savedRhythmTouchedClose() override { hideSavedRhythms(); }

    // ------------------------------------------------------------ for the whole-line tools
    // Both working sticking lines (and the sound slots) read again from the stored line.
    void reloadStickingLinesFromMetronome();
    void setStickingLine(int lineType, EntryList entries) { stickingArrayFor(lineType) = std::move(entries); }
    void markChanged() { changesMade_ = true; }
    void presentAlert(EntryAlert a) { alert(std::move(a)); }
    void updateSoundNames() { view_->updateSoundNames(); }
    RudimentEntryView& view() const { return *view_; }
    const RhythmDisplayModel& displayModel() const { return d(); }
    void performOnDisplay(const std::function<void(RhythmDisplayModel&)>& operation) { display(operation); }
    const RudimentEntryServices& services() const { return services_; }
    // Alert handlers hold the editor weakly: they do nothing once it is gone.
    std::function<void()> guarded(std::function<void()> action);

    // ------------------------------------------------------------ Done and Cancel
    void done();
    void cancel();
    // False once the edited line's preset was deleted while the editor was open.
    bool lineIsStillStored() const;
    void soundNumberChangedToSystemIndex(std::int64_t slot, std::int64_t systemIndex);

    // ------------------------------------------------------------ display delegate
    void highlightedNoteChangedToIndex(std::int64_t index) override;
    void movedCursorToEndOfPattern() override { updateAccentButtonState(); }
    void accentLineTouched() override { selectLine(kAccentLine); }
    void line1Touched() override { selectLine(kStickingLine1); }
    void line2Touched() override { selectLine(kStickingLine2); }
    void rhythmDisplayTouched() override { selectLine(kRhythmLine); }
    // On the edit page a long press opens the display's own line menu (the view
    // shows it), and the edit page keeps no zoom: these come only from the main
    // screen's panels.
    void lineAccentLongPress() override {}
    void longPressRhythm() override {}
    void line1LongPress() override {}
    void line2LongPress() override {}
    void zoomValueChangedTo(double) override {}

    // ------------------------------------------------------------ state
    const RudimentEntryInputs& inputs() const { return inputs_; }
    Metronome& metronome() const { return *inputs_.currentMetronome; }
    int currentLine() const { return mCurrentLine_; }
    bool changesMade() const { return changesMade_; }
    bool line2WasEmptyNowHasContent() const { return line2WasEmptyNowHasContent_; }
    bool accentArmed() const { return mAccentNextSoundEntered_; }
    bool replaceMode() const { return mReplaceMode_; }
    bool shouldAskAboutInsertingAtStart() const { return mShouldAskAboutInsertingAtStart_; }
    bool showedWarningAboutLongPatterns() const { return mShowedWarningAboutLongPatterns_; }
    bool accentsDetached() const;
    const EntryList& customAccents() const { return customAccents_; }
    const EntryList& customRudimentsA() const { return customRudimentsA_; }
    const EntryList& customRudimentsB() const { return customRudimentsB_; }
    const Array& localCountList() const { return localCountList_; }
    const EntryList& localNoteRates() const { return localNoteRates_; }
    const Array& localSounds() const { return localSounds_; }
    std::string delButtonTitle() const { return delButtonTitle_; }
    bool backSpaceEnabled() const { return backSpaceEnabled_; }

    // Stored lists read defensively.
    static EntryList integersFrom(const Value& list);
    static EntryList accentsFrom(const Value& list);

  private:
    const RhythmDisplayModel& d() const { return display_.displayModel(); }
    void display(const std::function<void(RhythmDisplayModel&)>& operation) { display_.perform(operation); }
    void selectLine(int lineType);
    // A palette toggle at the highlighted note, written back and redrawn.
    void toggleAtHighlightedNote(const std::function<void(std::int64_t)>& toggle);
    EntryList& relevantArrayFor(int lineType);
    const EntryList* storedListFor(int lineType) const;
    EntryList& stickingArrayFor(int lineType) {
        return lineType == kStickingLine2 ? customRudimentsB_ : customRudimentsA_;
    }
    std::int64_t numberOfNotes() const;
    std::int64_t notesInGroup(std::int64_t rateIndex) const;
    std::int64_t startNoteOfGroup(std::int64_t rateIndex) const;
    bool accentsAttached() const { return !accentsDetached(); }
    void alert(EntryAlert alert) { view_->presentAlert(alert); }
    void displayAlert(const std::string& title, const std::string& message);
    void removeEntryFromCurrentLine(std::int64_t index);
    void setStateForSound();
    std::int64_t displayNoteCapacity() const;
    std::function<void(std::int64_t)> guardedChoice(std::function<void(std::int64_t)> action);

    RudimentEntryInputs inputs_;
    RudimentEntryDisplay& display_;
    DetachedRudimentEntryView noView_;
    RudimentEntryView* view_ = &noView_;
    RudimentEntryViewControllerDelegate* delegate_ = nullptr;
    RudimentEntryServices services_;
    // Watched from the constructor, in its own file: an initialiser here made
    // every unit that includes this header read the struct's slots again.
    ServiceCensus::Watch census_;
    DetachedRudimentEntryLineTools noLineTools_;
    RudimentEntryLineTools* lineTools_ = &noLineTools_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    EntryList customAccents_;
    EntryList customRudimentsA_;
    EntryList customRudimentsB_;
    Array localCountList_;
    EntryList localNoteRates_;
    Array localSounds_;

    Value customAccentsUNDO_;
    Value customRudimentsA_UNDO_;
    Value customRudimentsB_UNDO_;
    Value localSoundsUNDO_;
    Value localCountListUNDO_;
    Value localNoteRatesUNDO_;
    std::int64_t resetTypeUNDO_ = 0;
    std::int64_t accentResetTypeUNDO_ = 0;
    bool rudimentsBWasEmpty_ = true;

    int mCurrentLine_ = kStickingLine1;
    int mPreviousSelectedLine_ = kStickingLine1;
    bool mAccentNextSoundEntered_ = false;
    bool mAuditionSoundsWhenSwiping_ = false;
    bool mReplaceMode_ = false;
    bool mShouldAskAboutInsertingAtStart_ = false;
    bool mShowedWarningAboutLongPatterns_ = false;
    bool changesMade_ = false;
    bool line2WasEmptyNowHasContent_ = false;
    bool restEditorOpen_ = false;
    bool tooltipShowing_ = false;
    std::int64_t lastInputMode_ = 0;

    PaletteSelections paletteSelections_;
    std::string delButtonTitle_ = "CLEAR";
    bool backSpaceEnabled_ = false;
};

}  // namespace tickora
