// The shared recording fakes of the rhythm line editor's ports.
// Each call is recorded by name (RecordedPortCalls); queries answer as a freshly
// made screen would not be asked to: empty, zero or false. A test fake derives
// from the recording fake of its port and overrides only what it looks at.
#pragma once

#include "main/state/tests/RecordedPortCalls.h"
#include "rhythm/lines/KeyboardModel.h"
#include "rhythm/lines/KonnakolModel.h"
#include "rhythm/lines/RhythmRestEditModel.h"
#include "rhythm/lines/RudimentEntryPorts.h"
#include "rhythm/lines/RudimentEntryTools.h"

namespace tickora {

// Fake of KeyboardPort in which each override logs only its method name; key indices, sample
// names, marks and titles are dropped, so a test built on this class alone can check which calls
// came and in what order, but never with what values.
class RecordingKeyboardPort : public KeyboardPort, public RecordedPortCalls {
  public:
    void flashKey(std::int64_t) override { recordPortCall("flashKey"); }
    void playSampleNamed(const std::string&, double) override { recordPortCall("playSampleNamed"); }
    void applyMarks(const std::vector<KeyMark>&) override { recordPortCall("applyMarks"); }
    void setAuditionTitle(const std::string&) override { recordPortCall("setAuditionTitle"); }
    void setAddButtonVisible(bool) override { recordPortCall("setAddButtonVisible"); }
    // The acknowledged callback is neither stored nor run, so code that waits for the hint to be
    // acknowledged does not proceed past it while this override is in place.
    void showAuditionHint(const std::string&, const std::string&,
                          std::function<void()> /*acknowledged*/) override {
        recordPortCall("showAuditionHint");
    }
    // Logs from a const method, so recordPortCall has to be callable on a const object; the answer
    // 0.0 means a model reading the scroll position always sees the content at its start.
    double contentOffset() const override {
        recordPortCall("contentOffset");
        return {};
    }
    // Returns 0.0, so whatever the keyboard model derives from the view's width is worked out for
    // a view of zero width.
    double visibleWidth() const override {
        recordPortCall("visibleWidth");
        return {};
    }
    // The target offset is not kept, and contentOffset still answers 0.0 afterwards, so no later
    // query can see the effect of a scroll.
    void scrollTo(double) override { recordPortCall("scrollTo"); }
    void setScalePickerOpen(bool) override { recordPortCall("setScalePickerOpen"); }
};

// Fake of KonnakolPort, made only of commands: nothing here returns a value the model could act
// on, and each override logs its name and discards its arguments.
class RecordingKonnakolPort : public KonnakolPort, public RecordedPortCalls {
  public:
    void flashButtonWithTag(std::int64_t) override { recordPortCall("flashButtonWithTag"); }
    void playSampleNamed(const std::string&, double) override { recordPortCall("playSampleNamed"); }
    void setUndoEnabled(bool) override { recordPortCall("setUndoEnabled"); }
    void setSpacingTitle(const std::string&) override { recordPortCall("setSpacingTitle"); }
    void setAccentFirstTitle(const std::string&) override { recordPortCall("setAccentFirstTitle"); }
    void setChainLabel(const std::string&) override { recordPortCall("setChainLabel"); }
    void showEditMode(bool) override { recordPortCall("showEditMode"); }
    void showButtons(bool) override { recordPortCall("showButtons"); }
    void reloadTable() override { recordPortCall("reloadTable"); }
    // Both indices are dropped, so selectRow and deselectRow entries in the record say that a
    // row's selection changed but not which row.
    void selectRow(std::size_t, std::size_t) override { recordPortCall("selectRow"); }
    void deselectRow(std::size_t, std::size_t) override { recordPortCall("deselectRow"); }
    void setButtonsLit(bool) override { recordPortCall("setButtonsLit"); }
};

// Fake of the rest editor's delegate: each notification is logged under the delegate method's full
// name, so expected call names in a test match the method names one for one.
class RecordingRhythmRestEditViewControllerDelegate : public RhythmRestEditViewControllerDelegate,
                                                      public RecordedPortCalls {
  public:
    // All four arguments are discarded; only the fact that a change was reported reaches the
    // record.
    void rhythmRestEditViewControllerDidChangeNoteRestInfo(const Value& /*noteRestInfo*/,
                                                           std::int64_t /*rateIndex*/,
                                                           std::int64_t /*overNum16ths*/,
                                                           const IntList& /*accents*/) override {
        recordPortCall("rhythmRestEditViewControllerDidChangeNoteRestInfo");
    }
    void rhythmRestEditViewControllerDidFinish() override {
        recordPortCall("rhythmRestEditViewControllerDidFinish");
    }
    void rhythmRestEditViewControllerCalledPrevItem() override {
        recordPortCall("rhythmRestEditViewControllerCalledPrevItem");
    }
    void rhythmRestEditViewControllerCalledNextItem() override {
        recordPortCall("rhythmRestEditViewControllerCalledNextItem");
    }
    void rhythmRestEditViewControllerTappedSave() override {
        recordPortCall("rhythmRestEditViewControllerTappedSave");
    }
    void rhythmRestEditViewControllerDidDisappear() override {
        recordPortCall("rhythmRestEditViewControllerDidDisappear");
    }
    // The accent list and rate index are dropped, as is the flag passed to detachAccentSetTo
    // below.
    void rhythmRestEditViewControllerDidChangeAccentsTo(const IntList& /*accents*/,
                                                        std::int64_t /*rateIndex*/) override {
        recordPortCall("rhythmRestEditViewControllerDidChangeAccentsTo");
    }
    void detachAccentSetTo(bool /*detached*/) override { recordPortCall("detachAccentSetTo"); }
};

// Fake of the rudiment entry screen, the widest port here: titles, visibility flags, flashes,
// pickers and presented editors all reduce to a name in the record, and no panel is ever actually
// shown or hidden.
class RecordingRudimentEntryView : public RudimentEntryView, public RecordedPortCalls {
  public:
    void setTitle(const std::string&) override { recordPortCall("setTitle"); }
    void presentAlert(const EntryAlert&) override { recordPortCall("presentAlert"); }
    void setBarPercentageText(const std::string&) override { recordPortCall("setBarPercentageText"); }
    void setTimeSigTitle(const std::string&) override { recordPortCall("setTimeSigTitle"); }
    void setReplaceModeActive(bool) override { recordPortCall("setReplaceModeActive"); }
    void setDelButtonTitle(const std::string&) override { recordPortCall("setDelButtonTitle"); }
    void setBackSpaceEnabled(bool) override { recordPortCall("setBackSpaceEnabled"); }
    void setBackSpaceTitle(const std::string&) override { recordPortCall("setBackSpaceTitle"); }
    void setPaletteSelections(const PaletteSelections&) override { recordPortCall("setPaletteSelections"); }
    void setAccentsDetached(bool) override { recordPortCall("setAccentsDetached"); }
    void setAccentArmed(bool) override { recordPortCall("setAccentArmed"); }
    void flashSoundButton(std::int64_t) override { recordPortCall("flashSoundButton"); }
    void showControlsForLine(int, const std::string&) override { recordPortCall("showControlsForLine"); }
    void setResetButtonTitles(const std::string&, const std::string&) override {
        recordPortCall("setResetButtonTitles");
    }
    // Nothing is presented, so a presentRestEditor and a later dismissRestEditor are tied together
    // only by their order in the record.
    void presentRestEditor(const RhythmRestEditInputs&) override { recordPortCall("presentRestEditor"); }
    // The editor is gone at once, as a dismissal without animation.
    void dismissRestEditor(std::function<void()> then) override {
        // Logged before the continuation runs, so the record lists dismissRestEditor ahead of any
        // port call that the continuation makes.
        recordPortCall("dismissRestEditor");
        // Runs the continuation synchronously, before dismissRestEditor returns; the guard skips
        // an empty std::function, which would throw std::bad_function_call if called.
        if (then) then();
    }
    void presentTimeSignaturePicker(std::int64_t, std::int64_t) override {
        recordPortCall("presentTimeSignaturePicker");
    }
    void presentResetTypePicker(const ResetTypeRequest&) override {
        recordPortCall("presentResetTypePicker");
    }
    // Returns 0.0, so any layout the entry screen bases on the rhythm panels' width is computed
    // for zero width.
    double rhythmPanelsWidth() const override {
        recordPortCall("rhythmPanelsWidth");
        return {};
    }
    void setSavedRhythmsHidden(bool) override { recordPortCall("setSavedRhythmsHidden"); }
    void setRhythmPaletteHidden(bool) override { recordPortCall("setRhythmPaletteHidden"); }
    void setRevealSavedRhythmsButtonHidden(bool) override {
        recordPortCall("setRevealSavedRhythmsButtonHidden");
    }
    void setSavedRhythmsCloseButtonHidden(bool) override {
        recordPortCall("setSavedRhythmsCloseButtonHidden");
    }
    // Text, title and the double argument are all dropped; because the fake keeps no tip state,
    // dismissToolTip below is logged the same way whether or not a tip was shown.
    void showToolTip(const std::string&, const std::string&, double) override {
        recordPortCall("showToolTip");
    }
    void dismissToolTip() override { recordPortCall("dismissToolTip"); }
    void setAccentModeDebugText(const std::string&) override { recordPortCall("setAccentModeDebugText"); }
    void sendKeyToRhythmPalette(const std::string&) override { recordPortCall("sendKeyToRhythmPalette"); }
    void sendDigitToSavedRhythms(std::int64_t) override { recordPortCall("sendDigitToSavedRhythms"); }
    void flashAccentPaletteButton(PaletteButton) override { recordPortCall("flashAccentPaletteButton"); }
    void setPaletteTimeSignature(std::int64_t, std::int64_t) override {
        recordPortCall("setPaletteTimeSignature");
    }
    void showInputPanel(std::int64_t) override { recordPortCall("showInputPanel"); }
    void setInputButtonTitle(const std::string&) override { recordPortCall("setInputButtonTitle"); }
    void setSoundInputHidden(bool) override { recordPortCall("setSoundInputHidden"); }
    void setSoundsEllipsisHidden(bool) override { recordPortCall("setSoundsEllipsisHidden"); }
    void setKonnakolSelectorsHidden(bool) override { recordPortCall("setKonnakolSelectorsHidden"); }
    void setKonnakolSelectorsEnabled(bool) override { recordPortCall("setKonnakolSelectorsEnabled"); }
    void setKonnakolSelectorSegment(std::int64_t) override { recordPortCall("setKonnakolSelectorSegment"); }
    void relayoutSoundButtons() override { recordPortCall("relayoutSoundButtons"); }
    void updateSoundNames() override { recordPortCall("updateSoundNames"); }
    // Both indices are dropped; popPicker below likewise logs without checking that a picker was
    // pushed first.
    void pushSoundAssignment(std::int64_t, std::int64_t) override { recordPortCall("pushSoundAssignment"); }
    void pushSingleSoundPicker(std::int64_t) override { recordPortCall("pushSingleSoundPicker"); }
    void popPicker() override { recordPortCall("popPicker"); }
    void flashKeyboardButton(std::int64_t, bool, bool) override { recordPortCall("flashKeyboardButton"); }
    void flashKonnakolButton(std::int64_t, bool) override { recordPortCall("flashKonnakolButton"); }
    void flashCountingButton(std::int64_t, bool) override { recordPortCall("flashCountingButton"); }
    void konnakolSelectorChanged(std::int64_t) override { recordPortCall("konnakolSelectorChanged"); }
    // Line and position are dropped, so the record shows that a tap reached the view but not where
    // it landed.
    void tappedOnLine(int, std::int64_t) override { recordPortCall("tappedOnLine"); }
};

// Fake of the tool screens that take a delegate: the delegate reference is neither stored nor
// called, so a swap-stickings or pull-letters flow never reports back through this fake.
class RecordingRudimentEntryToolScreens : public RudimentEntryToolScreens, public RecordedPortCalls {
  public:
    void pushSwapStickings(const SwapStickingsInputs&, SwapStickingsTableViewControllerDelegate&) override {
        recordPortCall("pushSwapStickings");
    }
    // Logs without checking that a matching push came first; dismissPullStickingLetters below
    // behaves the same way for presents.
    void popSwapStickings() override { recordPortCall("popSwapStickings"); }
    void presentPullStickingLetters(const PullStickingLettersInputs&,
                                    PullStickingLettersViewControllerDelegate&) override {
        recordPortCall("presentPullStickingLetters");
    }
    void dismissPullStickingLetters() override { recordPortCall("dismissPullStickingLetters"); }
};

}  // namespace tickora
