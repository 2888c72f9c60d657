/*
 * Holds the rest editor's rules, apart from its widgets. The constructor and viewDidLoad each
 * build two NoteGroupWrappers from the inputs: the working group and an untouched copy that cancel
 * reports back. Every edit changes the working group and then goes through changed(), which has
 * the view rebuild its button row and then reports the group to the delegate. Prev, next, done and
 * cancel switch key commands off, and prev and next also disable their own buttons until
 * viewWillAppear enables them again. The options menu and the key-command list are built anew on
 * each request, and their actions capture this.
 */
#include "rhythm/lines/RhythmRestEditModel.h"

#include "main/state/KeyCommands.h"
#include "platform/DevLog.h"

namespace tickora {

namespace {

// When accents are detached the group is built with no accents at all (std::nullopt), not with an
// empty list.
std::unique_ptr<NoteGroupWrapper> makeGroup(const RhythmRestEditInputs& in) {
    std::optional<IntList> accents;
    if (!in.accentsAreDetached) accents = in.accentsForGroup;
    return std::make_unique<NoteGroupWrapper>(in.noteRestInfo, in.noteRateType, accents);
}

}  // namespace

// Both groups are built from inputs_ after it has been moved in. This works because inputs_ is
// declared before noteGroup_ and undoNoteGroup_.
RhythmRestEditModel::RhythmRestEditModel(RhythmRestEditInputs inputs)
    : inputs_(std::move(inputs)), noteGroup_(makeGroup(inputs_)), undoNoteGroup_(makeGroup(inputs_)) {}

// Both groups are rebuilt, which drops any edits, and then reported once, so the delegate's line
// matches the inputs.
void RhythmRestEditModel::viewDidLoad() {
    noteGroup_ = makeGroup(inputs_);
    undoNoteGroup_ = makeGroup(inputs_);
    changed();
}

// The enabled states come from the inputs each time the view appears, which turns back on a button
// that an earlier tap disabled.
void RhythmRestEditModel::viewWillAppear() {
    prevEnabled_ = inputs_.showPrevButton;
    nextEnabled_ = inputs_.showNextButton;
    if (view_) view_->setPrevNextEnabled(prevEnabled_, nextEnabled_);
}

void RhythmRestEditModel::viewDidDisappear() {
    if (delegate_) delegate_->rhythmRestEditViewControllerDidDisappear();
}

std::size_t RhythmRestEditModel::numberOfSubdivisions() const {
    return noteGroup_->rawArray().size();
}

// A raw value of 1 or more is a note and 0 is a consolidated (held) rest. Anything below 0 is a
// single rest. An index past the end gives an empty title.
std::string RhythmRestEditModel::titleForSubdivision(std::size_t index) const {
    const auto raw = noteGroup_->rawArray();
    if (index >= raw.size()) return {};
    if (raw[index] >= 1) return noteGroup_->singleNoteLabel();
    if (raw[index] == 0) return noteGroup_->consolidatedRestLabel();
    return noteGroup_->singleRestLabel();
}

// Only held (zero) entries are dimmed. Any index past the end gets full alpha.
double RhythmRestEditModel::alphaForSubdivision(std::size_t index) const {
    const auto raw = noteGroup_->rawArray();
    return index < raw.size() && raw[index] == 0 ? kHeldAlpha : 1.0;
}

// Four columns take 171.2 points, so a 300-point parent leaves 128.8, and the inset is a quarter
// of that: 32.2. A row that fills or overflows the parent gets no inset.
std::optional<double> RhythmRestEditModel::leftContentInsetForWidth(double parentWidth) const {
    const double spare = parentWidth - kColumnWidth * double(numberOfSubdivisions());
    if (spare <= 0) return std::nullopt;
    return spare / 4;
}

// The view is rebuilt first, then the delegate gets the group.
void RhythmRestEditModel::changed() {
    if (view_) view_->rebuildButtonRow();
    report(*noteGroup_);
}

// The rate index comes from the inputs; the encoded info, the length in sixteenths and the accents
// come from the given group. Without a delegate nothing is sent.
void RhythmRestEditModel::report(const NoteGroupWrapper& group) {
    if (!delegate_) return;
    delegate_->rhythmRestEditViewControllerDidChangeNoteRestInfo(
        group.noteRestInfo(), inputs_.rateIndexOfGroupBeingEdited, group.overNum16ths(), group.accents());
}

// Digit keys 1 to 9 map to indices 0 to 8, which can lie past a shorter group, so such indices are
// logged and ignored.
void RhythmRestEditModel::toggleStateOfNoteAtIndex(int index) {
    if (index < 0 || std::size_t(index) >= numberOfSubdivisions()) {
        DevLog::write("ERROR: Out of bounds index");
        return;
    }
    noteGroup_->toggleSubdivisionAt(index);
    changed();
}

void RhythmRestEditModel::toggleAllowRests() {
    const bool allow = !noteGroup_->allowRests();
    noteGroup_->setallowRests(allow);
    // Switching rests on changes nothing that shows.
    if (!allow) changed();
}

void RhythmRestEditModel::splitNotes() {
    noteGroup_->splitNotes();
    changed();
}

void RhythmRestEditModel::invertRhythm() {
    noteGroup_->invertNotes();
    changed();
}

// The menu's Displace ← and Displace → entries pass -1 and +1 here.
void RhythmRestEditModel::displaceByAmount(int amount) {
    noteGroup_->displace(amount);
    changed();
}

void RhythmRestEditModel::doubleTime() {
    noteGroup_->doubleTime();
    changed();
}

void RhythmRestEditModel::halfTime() {
    noteGroup_->halfTime();
    changed();
}

void RhythmRestEditModel::swagToQuints() {
    noteGroup_->interpretAsQuintuplets();
    changed();
}

void RhythmRestEditModel::swagToSeptuplets() {
    noteGroup_->interpretAsSeptuplets();
    changed();
}

// Only the delegate is told; the group was already reported when it last changed.
void RhythmRestEditModel::saveOptionTapped() {
    if (delegate_) delegate_->rhythmRestEditViewControllerTappedSave();
}

// The button stays disabled until viewWillAppear enables it again. Key commands are also switched
// off before the delegate moves to the previous item.
void RhythmRestEditModel::prevButtonTouched() {
    if (!prevEnabled_) return;
    // Disabled at once, so a second tap cannot step twice.
    prevEnabled_ = false;
    if (view_) view_->setPrevNextEnabled(prevEnabled_, nextEnabled_);
    disableKeyCommands();
    if (delegate_) delegate_->rhythmRestEditViewControllerCalledPrevItem();
}

// The next button follows the same steps as the previous button.
void RhythmRestEditModel::nextButtonTouched() {
    if (!nextEnabled_) return;
    nextEnabled_ = false;
    if (view_) view_->setPrevNextEnabled(prevEnabled_, nextEnabled_);
    disableKeyCommands();
    if (delegate_) delegate_->rhythmRestEditViewControllerCalledNextItem();
}

// Nothing is reported here, because every edit was already reported as it happened.
void RhythmRestEditModel::done() {
    disableKeyCommands();
    if (delegate_) delegate_->rhythmRestEditViewControllerDidFinish();
}

// Reporting the untouched copy before finishing gives the delegate back the group it had at load.
void RhythmRestEditModel::cancel() {
    disableKeyCommands();
    report(*undoNoteGroup_);
    if (delegate_) delegate_->rhythmRestEditViewControllerDidFinish();
}

// Optional entries appear only when the group supports them. The "Allow Rests" check mark shows
// the group's current state. Transform and Interpret have no action and exist only to hold their
// children.
std::vector<RestEditMenuEntry> RhythmRestEditModel::optionsMenu() {
    const NoteGroupWrapper& group = *noteGroup_;
    std::vector<RestEditMenuEntry> menu;
    menu.push_back({"Allow Rests", group.allowRests(), [this] { toggleAllowRests(); }, {}});
    if (group.canSplitNotes()) menu.push_back({"Split Notes", false, [this] { splitNotes(); }, {}});

    RestEditMenuEntry transform{"Transform", false, {}, {}};
    transform.children.push_back({"Invert Rhythm", false, [this] { invertRhythm(); }, {}});
    if (group.isDisplaceable()) {
        transform.children.push_back({"Displace ←", false, [this] { displaceLeft(); }, {}});
        transform.children.push_back({"Displace →", false, [this] { displaceRight(); }, {}});
    }
    if (group.canDoubleTime())
        transform.children.push_back({"Double Time", false, [this] { doubleTime(); }, {}});
    transform.children.push_back({"Half Time", false, [this] { halfTime(); }, {}});
    if (group.canSwag()) {
        RestEditMenuEntry interpret{"Interpret", false, {}, {}};
        interpret.children.push_back({"Interpret as Quintuplets", false, [this] { swagToQuints(); }, {}});
        interpret.children.push_back({"Interpret as Septuplets", false, [this] { swagToSeptuplets(); }, {}});
        transform.children.push_back(std::move(interpret));
    }
    menu.push_back(std::move(transform));
    menu.push_back({"Save Rhythm", false, [this] { saveOptionTapped(); }, {}});
    menu.push_back({"Undo & Close", false, [this] { cancel(); }, {}});
    return menu;
}

// The list is empty once key commands are disabled or the shortcuts setting is off. The digit
// titles use the same 1-based numbers as the index labels.
std::vector<RestEditKeyCommand> RhythmRestEditModel::keyCommands(bool shortcutsEnabled) const {
    std::vector<RestEditKeyCommand> commands;
    if (keyCommandsDisabled_ || !shortcutsEnabled) return commands;
    for (char digit = '1'; digit <= '9'; ++digit) {
        const std::string key(1, digit);
        commands.push_back({key, kKeyModifierNone, "Toggle note " + key, false});
    }
    commands.push_back({kEscapeInput, kKeyModifierNone, "Cancel", false});
    commands.push_back({kReturnInput, kKeyModifierNone, "Done", false});
    commands.push_back({"e", kKeyModifierCommand, "Done", false});
    commands.push_back({"s", kKeyModifierCommand, "Save Rhythm", false});
    commands.push_back({"i", kKeyModifierCommand, "Invert Rhythm", false});
    commands.push_back({"s", kKeyModifierNone, "Split Notes", false});
    commands.push_back({kKeyInputLeftArrow, kKeyModifierNone, "Move Left", true});
    commands.push_back({kKeyInputRightArrow, kKeyModifierNone, "Move Right", true});
    return commands;
}

// Digit '1' becomes index 0. A plain "s" splits notes, while Command-s saves. The arrow keys go
// through the prev and next guards, so a disabled button ignores them. Any other modifier
// combination returns false.
bool RhythmRestEditModel::performKeyCommand(const std::string& input, std::uint32_t modifiers) {
    if (keyCommandsDisabled_) return false;
    if (modifiers == kKeyModifierNone) {
        if (input.size() == 1 && input[0] >= '1' && input[0] <= '9') {
            toggleStateOfNoteAtIndex(input[0] - '1');
        } else if (input == kEscapeInput) {
            cancel();
        } else if (input == kReturnInput) {
            done();
        } else if (input == "s") {
            splitNotes();
        } else if (input == kKeyInputLeftArrow) {
            prevButtonTouched();
        } else if (input == kKeyInputRightArrow) {
            nextButtonTouched();
        } else {
            return false;
        }
        return true;
    }
    if (modifiers == kKeyModifierCommand) {
        if (input == "e") {
            done();
        } else if (input == "s") {
            saveOptionTapped();
        } else if (input == "i") {
            invertRhythm();
        } else {
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace tickora
