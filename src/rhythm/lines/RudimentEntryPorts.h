// What the rhythm line editor's model (RudimentEntryModel) talks to: the
// display it edits through, the widget that shows its controls, the opener
// that takes the finished line, and the services of the rest of the program
// (sounds, help pages, the loaded preset's settings). Every view message has an
// empty default, so a test or a smaller host fills only what it watches, and
// panels that come later (keyboard, konnakol, sticking tools) add their
// messages here without touching the editor's callers.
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
    virtual void setTitle(const std::string&) {}
    virtual void presentAlert(const EntryAlert&) {}
    // The rhythm line's status ("%.02f bar%s\n%ldx16th left") and the time-signature title.
    virtual void setBarPercentageText(const std::string&) {}
    virtual void setTimeSigTitle(const std::string&) {}
    virtual void setReplaceModeActive(bool) {}
    virtual void setDelButtonTitle(const std::string&) {}
    virtual void setBackSpaceEnabled(bool) {}
    virtual void setBackSpaceTitle(const std::string&) {}
    virtual void setPaletteSelections(const PaletteSelections&) {}
    virtual void setAccentsDetached(bool) {}
    // The armed accent lights the sound buttons (never the rest button) and the accent button.
    virtual void setAccentArmed(bool) {}
    virtual void flashSoundButton(std::int64_t) {}
    // Shows the controls and the input panel of a line type (0 accents, 1 rhythm, 2 and 3 sounds).
    virtual void showControlsForLine(int, const std::string& /*titleLabel*/) {}
    virtual void setResetButtonTitles(const std::string& /*stickings*/, const std::string& /*accents*/) {}
    virtual void presentRestEditor(const RhythmRestEditInputs&) {}
    // Closes the rest editor without animation; `then` runs once it is gone.
    virtual void dismissRestEditor(std::function<void()> then) {
        if (then) then();
    }
    virtual void presentTimeSignaturePicker(std::int64_t /*top*/, std::int64_t /*bottom*/) {}
    virtual void presentResetTypePicker(const ResetTypeRequest&) {}
    // The two note-group sources on the rhythm line, side by side or one at a
    // time; the width is that of the area that holds them both.
    virtual double rhythmPanelsWidth() const { return 0; }
    virtual void setSavedRhythmsHidden(bool) {}
    virtual void setRhythmPaletteHidden(bool) {}
    virtual void setRevealSavedRhythmsButtonHidden(bool) {}
    virtual void setSavedRhythmsCloseButtonHidden(bool) {}
    // The pop-tip bubble, pointing at a named control ("rate4": the palette's
    // quarter-note button); seconds above 0 close it by themselves.
    virtual void showToolTip(const std::string& /*text*/, const std::string& /*anchor*/, double /*seconds*/) {
    }
    virtual void dismissToolTip() {}
    // "DETACHED" or "attached", for the developer's eye.
    virtual void setAccentModeDebugText(const std::string&) {}
    // Keys the editor hands to its panels: a note length, dot or digit to the
    // rhythm palette; a saved-rhythm number to the saved rhythms; a flash of the
    // accent palette's accent, tie, flam/drag or diddle button.
    virtual void sendKeyToRhythmPalette(const std::string&) {}
    virtual void sendDigitToSavedRhythms(std::int64_t) {}
    enum class PaletteButton { accent, tie, flamDrag, diddle };
    virtual void flashAccentPaletteButton(PaletteButton) {}
    // The rhythm palette follows the line's bar.
    virtual void setPaletteTimeSignature(std::int64_t /*top*/, std::int64_t /*bottom*/) {}

    // Input modes: the panel over the sound buttons (0 none, 1 keyboard, 2 konnakol,
    // 3 counting), the input-mode buttons' title, and mode 5's hiding of the whole input.
    virtual void showInputPanel(std::int64_t /*mode*/) {}
    virtual void setInputButtonTitle(const std::string&) {}
    virtual void setSoundInputHidden(bool) {}
    virtual void setSoundsEllipsisHidden(bool) {}
    virtual void setKonnakolSelectorsHidden(bool) {}
    virtual void setKonnakolSelectorsEnabled(bool) {}
    virtual void setKonnakolSelectorSegment(std::int64_t) {}
    // The sound buttons re-laid out for four or eight, and their names refreshed.
    virtual void relayoutSoundButtons() {}
    virtual void updateSoundNames() {}
    // The sound pickers, pushed on the editor's stack.
    virtual void pushSoundAssignment(std::int64_t /*calledByType*/, std::int64_t /*stickingNumber*/) {}
    virtual void pushSingleSoundPicker(std::int64_t /*stickingNumber*/) {}
    virtual void popPicker() {}
    // Playback of panel values while auditioning.
    virtual void flashKeyboardButton(std::int64_t /*soundNum*/, bool /*play*/, bool /*scroll*/) {}
    virtual void flashKonnakolButton(std::int64_t /*soundNum*/, bool /*play*/) {}
    virtual void flashCountingButton(std::int64_t /*soundNum*/, bool /*play*/) {}
    // The konnakol panel's selector moved (0 syllables, 1 chains).
    virtual void konnakolSelectorChanged(std::int64_t) {}
    // The cursor after a line menu put the editor on another line (tappedOnLine).
    virtual void tappedOnLine(int /*lineType*/, std::int64_t /*noteNumber*/) {}
};

// The clipboard and sticking tools of the line menus. They are built by the
// editor's clipboard part; until then every entry does nothing.
class RudimentEntryLineTools {
  public:
    virtual ~RudimentEntryLineTools() = default;
    virtual void copyHighlightedRhythm() {}
    virtual void copyTo() {}
    virtual void pasteRhythm() {}
    virtual void duplicateRhythm() {}
    virtual bool hasChosenStartCopyIndex() const { return false; }
    virtual std::int64_t startIndexForCopying() const { return 0; }
    virtual bool rhythmClipboardHasContents() const { return false; }
    virtual void stickingCopyFromLine(int /*lineType*/) {}
    virtual void showPullStickingsViewControllerWithInitiatingLine(int /*lineType*/) {}
    virtual void showSwapStickingsViewControllerWithInitiatingLine(int /*lineType*/) {}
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
