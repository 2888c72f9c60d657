// The note-group rest editor's rules without its widgets. It reshapes one note
// group of a line: which subdivisions sound, which are held and which are
// written rests, and a few whole-group transformations. It owns no rhythm
// arithmetic (the NoteGroupWrapper does that) and no line: after loading, after
// every change and on cancel it reports the group, re-encoded, to its delegate
// (the line editor), which writes it into the line at once. Cancel reports the
// untouched copy taken at load, so the line gets back what it had.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "rhythm/tools/NoteGroupWrapper.h"

namespace tickora {

class RhythmRestEditViewControllerDelegate {
  public:
    virtual ~RhythmRestEditViewControllerDelegate() = default;
    virtual void rhythmRestEditViewControllerDidChangeNoteRestInfo(const Value& noteRestInfo,
                                                                   std::int64_t rateIndex,
                                                                   std::int64_t overNum16ths,
                                                                   const IntList& accents) = 0;
    virtual void rhythmRestEditViewControllerDidFinish() = 0;
    virtual void rhythmRestEditViewControllerCalledPrevItem() = 0;
    virtual void rhythmRestEditViewControllerCalledNextItem() = 0;
    virtual void rhythmRestEditViewControllerTappedSave() = 0;
    virtual void rhythmRestEditViewControllerDidDisappear() = 0;
    // Declared for the line editor's other panels; this editor never sends them.
    virtual void rhythmRestEditViewControllerDidChangeAccentsTo(const IntList& accents,
                                                                std::int64_t rateIndex) = 0;
    virtual void detachAccentSetTo(bool detached) = 0;
};

// What the opener sets before the editor loads.
struct RhythmRestEditInputs {
    Value noteRestInfo;
    std::int64_t noteRateType = 0;  // the group's length in sixteenths
    std::int64_t rateIndexOfGroupBeingEdited = 0;
    IntList accentsForGroup;
    bool accentsAreDetached = false;
    bool showPrevButton = false;
    bool showNextButton = false;
};

// One entry of the options menu; `action` is empty for a submenu.
struct RestEditMenuEntry {
    std::string title;
    bool checked = false;
    std::function<void()> action;
    std::vector<RestEditMenuEntry> children;
};

struct RestEditKeyCommand {
    std::string input;
    std::uint32_t modifiers = 0;  // KeyModifier flags
    std::string title;
    bool wantsPriorityOverSystemBehavior = false;
};

class RhythmRestEditView {
  public:
    virtual ~RhythmRestEditView() = default;
    // The subdivision buttons are built again from the model.
    virtual void rebuildButtonRow() = 0;
    virtual void setPrevNextEnabled(bool prev, bool next) = 0;
};

class RhythmRestEditModel {
  public:
    static constexpr const char* kStoryboardIdentifier = "RhythmRestEditViewController";
    static constexpr int kOptionsMenuType = 20;
    static constexpr double kPopoverWidth = 300;
    static constexpr double kPopoverHeight = 140;
    static constexpr double kButtonPointSize = 30;
    static constexpr double kButtonHeight = 50;
    static constexpr double kIndexLabelHeight = 15;
    static constexpr double kColumnWidth = 42.8;
    static constexpr double kHeldAlpha = 0.5;
    static constexpr const char* kOptionsTitle = "Options";
    static constexpr const char* kEscapeInput = "UIKeyInputEscape";
    static constexpr const char* kReturnInput = "\r";

    explicit RhythmRestEditModel(RhythmRestEditInputs inputs);

    void setView(RhythmRestEditView* view) { view_ = view; }                                     // not owned
    void setDelegate(RhythmRestEditViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned

    // Builds the group and its untouched copy, then reports the group once.
    void viewDidLoad();
    void viewWillAppear();
    void viewDidDisappear();

    const RhythmRestEditInputs& inputs() const { return inputs_; }
    const NoteGroupWrapper& noteGroup() const { return *noteGroup_; }
    std::size_t numberOfSubdivisions() const;
    // Per subdivision: its title and alpha (held steps are dimmed).
    std::string titleForSubdivision(std::size_t index) const;
    double alphaForSubdivision(std::size_t index) const;
    static std::string indexLabelForSubdivision(std::size_t index) { return std::to_string(index + 1); }
    // The left inset that centres the row in a parent of that width; none when it does not fit.
    std::optional<double> leftContentInsetForWidth(double parentWidth) const;

    void noteButtonTouched(int tag) { toggleStateOfNoteAtIndex(tag); }
    void toggleStateOfNoteAtIndex(int index);
    void toggleAllowRests();
    void splitNotes();
    void invertRhythm();
    void displaceLeft() { displaceByAmount(-1); }
    void displaceRight() { displaceByAmount(1); }
    void displaceByAmount(int amount);
    void doubleTime();
    void halfTime();
    void swagToQuints();
    void swagToSeptuplets();
    void saveOptionTapped();
    void prevButtonTouched();
    void nextButtonTouched();
    void done();
    void cancel();
    void disableKeyCommands() { keyCommandsDisabled_ = true; }
    bool keyCommandsDisabled() const { return keyCommandsDisabled_; }
    bool prevEnabled() const { return prevEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }

    // The options menu as it stands now, rebuilt each time it opens.
    std::vector<RestEditMenuEntry> optionsMenu();
    // None once disabled; `shortcutsEnabled` is the keyboard-shortcuts setting.
    std::vector<RestEditKeyCommand> keyCommands(bool shortcutsEnabled) const;
    // Runs the command for this key; false when no command has it.
    bool performKeyCommand(const std::string& input, std::uint32_t modifiers);

  private:
    void changed();
    void report(const NoteGroupWrapper& group);

    RhythmRestEditInputs inputs_;
    RhythmRestEditView* view_ = nullptr;
    RhythmRestEditViewControllerDelegate* delegate_ = nullptr;
    std::unique_ptr<NoteGroupWrapper> noteGroup_;
    std::unique_ptr<NoteGroupWrapper> undoNoteGroup_;
    bool keyCommandsDisabled_ = false;
    bool prevEnabled_ = false;
    bool nextEnabled_ = false;
};

}  // namespace tickora
