// What the rhythm line editor's model (RudimentEntryModel) talks to: the
// display it edits through, the widget that shows its controls, the opener
// that takes the finished line, and the services of the rest of the program
// (sounds, help pages, the loaded preset's settings). The editor's widget
// answers every view message; tests use the shared recording fake.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/state/MenuDescription.h"
#include "platform/Value.h"
#include "rhythm/lines/RhythmDisplayModel.h"
#include "rhythm/lines/RhythmRestEditModel.h"

namespace tickora {

class RudimentEntryModel;

// The rhythm display the editor draws its line on. Operations go through
// perform() so that the widget repaints what they changed.
class RudimentEntryDisplay {
  public:
    virtual ~RudimentEntryDisplay() = default;
    virtual const RhythmDisplayModel& displayModel() const = 0;
    virtual void perform(const std::function<void(RhythmDisplayModel&)>& operation) = 0;
};

// A display model of its own, for hosts without a widget (tests, benchmarks).
class StandaloneEntryDisplay final : public RudimentEntryDisplay {
  public:
    StandaloneEntryDisplay(const RhythmDisplayMetrics& metrics, double width, double height)
        : model_(metrics) {
        model_.updateWidthToFitFrame(width, height);
    }
    const RhythmDisplayModel& displayModel() const override { return model_; }
    void perform(const std::function<void(RhythmDisplayModel&)>& operation) override {
        operation(model_);
        model_.takeChanges();
    }
    RhythmDisplayModel& model() { return model_; }

  private:
    RhythmDisplayModel model_;
};

struct EntryAlertAction {
    enum class Style { Default, Cancel, Destructive };
    std::string title;
    Style style = Style::Default;
    std::function<void()> handler;
};

struct EntryAlert {
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::vector<EntryAlertAction> actions;
    bool actionSheet = false;
};

// The articulation palette's four selections: the element index, -1 for none.
struct PaletteSelections {
    int accent = -1;
    int tie = -1;
    int diddle = -1;
    int flamDrag = -1;
    friend bool operator==(const PaletteSelections&, const PaletteSelections&) = default;
};

// A reset-type choice the editor asks for; `chosen` runs on every change.
struct ResetTypeRequest {
    std::string title;       // "Sticking Reset" or "Accent Reset"
    std::string headerText;  // the explanation above the choices
    std::string helpPageKey;
    std::int64_t initialType = 0;
    bool forAccents = false;
    std::function<void(std::int64_t)> chosen;
};

// The editor's widget.
class RudimentEntryView {
  public:
    virtual ~RudimentEntryView() = default;
    virtual void setTitle(const std::string&) = 0;
    virtual void presentAlert(const EntryAlert&) = 0;
    // The rhythm line's status ("%.02f bar%s\n%ldx16th left") and the time-signature title.
    virtual void setBarPercentageText(const std::string&) = 0;
    virtual void setTimeSigTitle(const std::string&) = 0;
    virtual void setReplaceModeActive(bool) = 0;
    virtual void setDelButtonTitle(const std::string&) = 0;
    virtual void setBackSpaceEnabled(bool) = 0;
    virtual void setBackSpaceTitle(const std::string&) = 0;
    virtual void setPaletteSelections(const PaletteSelections&) = 0;
    virtual void setAccentsDetached(bool) = 0;
    // The armed accent lights the sound buttons (never the rest button) and the accent button.
    virtual void setAccentArmed(bool) = 0;
    virtual void flashSoundButton(std::int64_t) = 0;
    // Shows the controls and the input panel of a line type (0 accents, 1 rhythm, 2 and 3 sounds).
    virtual void showControlsForLine(int, const std::string& /*titleLabel*/) = 0;
    virtual void setResetButtonTitles(const std::string& /*stickings*/, const std::string& /*accents*/) = 0;
    virtual void presentRestEditor(const RhythmRestEditInputs&) = 0;
    // Closes the rest editor without animation; `then` runs once it is gone.
    virtual void dismissRestEditor(std::function<void()> then) = 0;
    virtual void presentTimeSignaturePicker(std::int64_t /*top*/, std::int64_t /*bottom*/) = 0;
    virtual void presentResetTypePicker(const ResetTypeRequest&) = 0;
    // The two note-group sources on the rhythm line, side by side or one at a
    // time; the width is that of the area that holds them both.
    virtual double rhythmPanelsWidth() const = 0;
    virtual void setSavedRhythmsHidden(bool) = 0;
    virtual void setRhythmPaletteHidden(bool) = 0;
    virtual void setRevealSavedRhythmsButtonHidden(bool) = 0;
    virtual void setSavedRhythmsCloseButtonHidden(bool) = 0;
    // The pop-tip bubble, pointing at a named control ("rate4": the palette's
    // quarter-note button); seconds above 0 close it by themselves.
    virtual void showToolTip(const std::string& /*text*/, const std::string& /*anchor*/,
                             double /*seconds*/) = 0;
    virtual void dismissToolTip() = 0;
    // "DETACHED" or "attached", for the developer's eye.
    virtual void setAccentModeDebugText(const std::string&) = 0;
    // Keys the editor hands to its panels: a note length, dot or digit to the
    // rhythm palette; a saved-rhythm number to the saved rhythms; a flash of the
    // accent palette's accent, tie, flam/drag or diddle button.
    virtual void sendKeyToRhythmPalette(const std::string&) = 0;
    virtual void sendDigitToSavedRhythms(std::int64_t) = 0;
    enum class PaletteButton { accent, tie, flamDrag, diddle };
    virtual void flashAccentPaletteButton(PaletteButton) = 0;
    // The rhythm palette follows the line's bar.
    virtual void setPaletteTimeSignature(std::int64_t /*top*/, std::int64_t /*bottom*/) = 0;

    // Input modes: the panel over the sound buttons (0 none, 1 keyboard, 2 konnakol,
    // 3 counting), the input-mode buttons' title, and mode 5's hiding of the whole input.
    virtual void showInputPanel(std::int64_t /*mode*/) = 0;
    virtual void setInputButtonTitle(const std::string&) = 0;
    virtual void setSoundInputHidden(bool) = 0;
    virtual void setSoundsEllipsisHidden(bool) = 0;
    virtual void setKonnakolSelectorsHidden(bool) = 0;
    virtual void setKonnakolSelectorsEnabled(bool) = 0;
    virtual void setKonnakolSelectorSegment(std::int64_t) = 0;
    // The sound buttons re-laid out for four or eight, and their names refreshed.
    virtual void relayoutSoundButtons() = 0;
    virtual void updateSoundNames() = 0;
    // The sound pickers, pushed on the editor's stack.
    virtual void pushSoundAssignment(std::int64_t /*calledByType*/, std::int64_t /*stickingNumber*/) = 0;
    virtual void pushSingleSoundPicker(std::int64_t /*stickingNumber*/) = 0;
    virtual void popPicker() = 0;
    // Playback of panel values while auditioning.
    virtual void flashKeyboardButton(std::int64_t /*soundNum*/, bool /*play*/, bool /*scroll*/) = 0;
    virtual void flashKonnakolButton(std::int64_t /*soundNum*/, bool /*play*/) = 0;
    virtual void flashCountingButton(std::int64_t /*soundNum*/, bool /*play*/) = 0;
    // The konnakol panel's selector moved (0 syllables, 1 chains).
    virtual void konnakolSelectorChanged(std::int64_t) = 0;
    // The cursor after a line menu put the editor on another line (tappedOnLine).
    virtual void tappedOnLine(int /*lineType*/, std::int64_t /*noteNumber*/) = 0;
};

// Before the editor page attaches: nothing is drawn (every control counts as there, rhythm 2 as empty).
class DetachedRudimentEntryView final : public RudimentEntryView {
  public:
    void setTitle(const std::string&) override {}
    void presentAlert(const EntryAlert&) override {}
    void setBarPercentageText(const std::string&) override {}
    void setTimeSigTitle(const std::string&) override {}
    void setReplaceModeActive(bool) override {}
    void setDelButtonTitle(const std::string&) override {}
    void setBackSpaceEnabled(bool) override {}
    void setBackSpaceTitle(const std::string&) override {}
    void setPaletteSelections(const PaletteSelections&) override {}
    void setAccentsDetached(bool) override {}
    void setAccentArmed(bool) override {}
    void flashSoundButton(std::int64_t) override {}
    void showControlsForLine(int, const std::string&) override {}
    void setResetButtonTitles(const std::string&, const std::string&) override {}
    void presentRestEditor(const RhythmRestEditInputs&) override {}
    void dismissRestEditor(std::function<void()> /*then*/) override {}
    void presentTimeSignaturePicker(std::int64_t, std::int64_t) override {}
    void presentResetTypePicker(const ResetTypeRequest&) override {}
    double rhythmPanelsWidth() const override { return {}; }
    void setSavedRhythmsHidden(bool) override {}
    void setRhythmPaletteHidden(bool) override {}
    void setRevealSavedRhythmsButtonHidden(bool) override {}
    void setSavedRhythmsCloseButtonHidden(bool) override {}
    void showToolTip(const std::string&, const std::string&, double) override {}
    void dismissToolTip() override {}
    void setAccentModeDebugText(const std::string&) override {}
    void sendKeyToRhythmPalette(const std::string&) override {}
    void sendDigitToSavedRhythms(std::int64_t) override {}
    void flashAccentPaletteButton(PaletteButton) override {}
    void setPaletteTimeSignature(std::int64_t, std::int64_t) override {}
    void showInputPanel(std::int64_t) override {}
    void setInputButtonTitle(const std::string&) override {}
    void setSoundInputHidden(bool) override {}
    void setSoundsEllipsisHidden(bool) override {}
    void setKonnakolSelectorsHidden(bool) override {}
    void setKonnakolSelectorsEnabled(bool) override {}
    void setKonnakolSelectorSegment(std::int64_t) override {}
    void relayoutSoundButtons() override {}
    void updateSoundNames() override {}
    void pushSoundAssignment(std::int64_t, std::int64_t) override {}
    void pushSingleSoundPicker(std::int64_t) override {}
    void popPicker() override {}
    void flashKeyboardButton(std::int64_t, bool, bool) override {}
    void flashKonnakolButton(std::int64_t, bool) override {}
    void flashCountingButton(std::int64_t, bool) override {}
    void konnakolSelectorChanged(std::int64_t) override {}
    void tappedOnLine(int, std::int64_t) override {}
};

// The clipboard and sticking tools of the line menus. They are built by the
// editor's clipboard part; until then every entry does nothing.
class RudimentEntryLineTools {
  public:
    virtual ~RudimentEntryLineTools() = default;
    virtual void copyHighlightedRhythm() = 0;
    virtual void copyTo() = 0;
    virtual void pasteRhythm() = 0;
    virtual void duplicateRhythm() = 0;
    virtual bool hasChosenStartCopyIndex() const = 0;
    virtual std::int64_t startIndexForCopying() const = 0;
    virtual bool rhythmClipboardHasContents() const = 0;
    virtual void stickingCopyFromLine(int /*lineType*/) = 0;
    virtual void showPullStickingsViewControllerWithInitiatingLine(int /*lineType*/) = 0;
    virtual void showSwapStickingsViewControllerWithInitiatingLine(int /*lineType*/) = 0;
};

// Before the editor attaches its tools: nothing is copied or opened, and the clipboard is empty.
class DetachedRudimentEntryLineTools final : public RudimentEntryLineTools {
  public:
    void copyHighlightedRhythm() override {}
    void copyTo() override {}
    void pasteRhythm() override {}
    void duplicateRhythm() override {}
    bool hasChosenStartCopyIndex() const override { return {}; }
    std::int64_t startIndexForCopying() const override { return {}; }
    bool rhythmClipboardHasContents() const override { return {}; }
    void stickingCopyFromLine(int) override {}
    void showPullStickingsViewControllerWithInitiatingLine(int) override {}
    void showSwapStickingsViewControllerWithInitiatingLine(int) override {}
};

// The main screen, which opened the editor.
class RudimentEntryViewControllerDelegate {
  public:
    virtual ~RudimentEntryViewControllerDelegate() = default;
    virtual void rudimentEntryViewControllerDidFinish(const RudimentEntryModel& editor, bool removeView) = 0;
    virtual void rudimentEntryViewControllerDidCancel() = 0;
    // A sound slot was given another sound.
    virtual void updateCountSoundsForMetronome(std::int64_t met, bool intoBackup, const Value& sounds) = 0;
};

// The rest of the program, as the editor calls it. Empty members do nothing.
struct RudimentEntryServices {
    // Plays a catalogue sound (system index) at a volume of 0 to 100.
    std::function<void(std::int64_t systemIndex, double volume)> playSound;
    std::function<void(const std::string& key)> openHelpPage;
    // Keeps the konnakol chains built in the editor (Done and Cancel both).
    std::function<void()> saveKonnakolChains;
    // Whether the loaded preset is a nested tuplet, and switching that off.
    std::function<bool()> isNestedTuplet;
    std::function<void()> disableNestedTuplet;
    // A setting of the user defaults.
    std::function<bool(const std::string& key)> boolSetting;
    std::function<void(const std::string& key, bool value)> setBoolSetting;
    // Saves a note group to the saved rhythms.
    std::function<void(const Value& input, std::int64_t overNum16ths)> saveRhythm;
    // Runs `task` on the main queue after `seconds`.
    std::function<void(double seconds, std::function<void()> task)> after;
    // Integer settings of the user defaults (the last input mode).
    std::function<std::int64_t(const std::string& key)> integerSetting;
    std::function<void(const std::string& key, std::int64_t value)> setIntegerSetting;
    // The four/eight sound-button setting.
    std::function<bool()> isShowing4SoundButtons;
    std::function<void(bool)> setIsShowing4SoundButtons;
    // Plays a catalogue sound by sample name at a volume of 0 to 100.
    std::function<void(const std::string& name, double volume)> playSoundNamed;
    // The spoken-count sample for a symbol the display draws ("voice_10" for the
    // drawn 10); empty when the symbol is no spoken count.
    std::function<std::string(const std::string& symbol)> voiceSampleForSymbol;
    // Analytics events ("F_Konnakol").
    std::function<void(const std::string& name)> logEvent;
    std::function<void(const std::string& key)> markThatUserHasCompletedActionForKey;
    // The loaded preset's key and scale of a rhythm line: [key, scale].
    std::function<void(std::int64_t met, std::int64_t key, std::int64_t scale)> storeScale;
};

}  // namespace tickora
