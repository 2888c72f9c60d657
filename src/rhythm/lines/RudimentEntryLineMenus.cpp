// The long-press menus of the editor's display lines: the rhythm line (copy,
// paste, duplicate, save, edit), a sticking line (duplicate, invert, copy or
// move from the other line, switch, swap, automatic counting, swipe sound) and
// the accent line (detach, re-attach, repeat). Menus are built each time they
// open, so each holds the state of that moment; their actions hold the editor
// weakly.
#include "rhythm/lines/RudimentEntryModel.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// Builds a submenu with no entries, whose title carries a hint about what the user must add before
// the line has anything to act on.
MenuDescription emptyMenuWithTitle(const std::string& title) {
    return MenuItem::submenu(title, "", {});
}

// Wraps each entry in a Value, so Metronome's array-based helpers can read a working line.
Array toValueArray(const EntryList& list) {
    Array out;
    for (auto v : list) out.emplace_back(Value(v));
    return out;
}

}  // namespace

// Picks the long-press menu from the line the display highlights. The last return is reached only
// for a lineToHighlight outside the four cases, and gives an untitled empty submenu.
MenuDescription RudimentEntryModel::sequencerMenu() {
    switch (d().rows().lineToHighlight) {
        case DisplayLine::sticking1:
            return longPressSoundMenu(kStickingLine1);
        case DisplayLine::sticking2:
            return longPressSoundMenu(kStickingLine2);
        case DisplayLine::accent:
            return longPressAccentMenu();
        case DisplayLine::notes:
            return longPressRhythmMenu();
    }
    return MenuItem::submenu("", "", {});
}

MenuDescription RudimentEntryModel::longPressRhythmMenu() {
    rhythmDisplayTouched();
    // g is the highlighted note group, read after rhythmDisplayTouched has run.
    const std::int64_t g = d().highlightedRateIndex();
    std::vector<MenuItem> items;
    // The actions capture the tools pointer directly; guarded makes each one do nothing once this
    // model has been destroyed.
    RudimentEntryLineTools* tools = lineTools_;
    items.push_back(
        MenuItem::action("Copy", "copyImage", guarded([tools] { tools->copyHighlightedRhythm(); })));
    // "...Copy To" appears only after a start group has been chosen, and only at or after it: with
    // start 2, a highlight on group 1 hides it.
    if (tools->hasChosenStartCopyIndex() && g >= tools->startIndexForCopying())
        items.push_back(MenuItem::action("...Copy To", "copyImage", guarded([tools] { tools->copyTo(); })));
    if (tools->rhythmClipboardHasContents())
        items.push_back(MenuItem::action("Paste", "pasteImage", guarded([tools] { tools->pasteRhythm(); })));
    items.push_back(
        MenuItem::action("Duplicate", "duplicateImage", guarded([tools] { tools->duplicateRhythm(); })));
    items.push_back(
        MenuItem::action("Save", "saveImage", guarded([this] { saveHighlightedToSavedRhythms(); })));
    // Edit appears only while the highlight sits on an existing group; g equal to the group count
    // means past the last group.
    if (g < std::int64_t(localCountList_.size()))
        items.push_back(MenuItem::action("Edit", "pencilImage", guarded([this] { editNoteGroupTouched(); })));
    return MenuItem::submenu("Rhythm", "", std::move(items));
}

MenuDescription RudimentEntryModel::longPressSoundMenu(int t) {
    mCurrentLine_ = t;
    updateRhythmView();
    moveToEndOfLineIfChangingLines();
    // n is the 1-based line number for titles. d is this line's length and e is the other line's
    // length.
    const std::int64_t n = t == kStickingLine1 ? 1 : 2;
    const auto d = std::int64_t(stickingArrayFor(t).size());
    const int other = t == kStickingLine1 ? kStickingLine2 : kStickingLine1;
    const auto e = std::int64_t(stickingArrayFor(other).size());
    if (d == 0 && e == 0) return emptyMenuWithTitle("Add Sounds, then try again");

    RudimentEntryLineTools* tools = lineTools_;
    // Wraps an action so that, after it runs, it marks changes, writes the lines to the metronome
    // and rebuilds the view.
    auto then = [this](std::function<void()> action) {
        return guarded([this, action = std::move(action)] {
            action();
            updateUIAfterSoundLineAction();
        });
    };
    std::vector<MenuItem> items;
    if (d > 0) {
        items.push_back(MenuItem::action("Duplicate Sticking", "duplicateImage",
                                         then([this, t] { duplicateStickingForLine(t, false); })));
        items.push_back(MenuItem::action("Invert Sticking", "duplicateDownImage",
                                         then([this, t] { duplicateStickingForLine(t, true); })));
    } else {
        // Doubling an empty line would change nothing; the entries stay in
        // their place, greyed, and say why.
        const std::string reason = "Line " + std::to_string(n) + " has no sounds to duplicate yet";
        items.push_back(MenuItem::disabledAction("Duplicate Sticking", "duplicateImage", reason));
        items.push_back(MenuItem::disabledAction("Invert Sticking", "duplicateDownImage", reason));
    }
    if (e > 0)
        items.push_back(
            MenuItem::action(t == kStickingLine1 ? "Copy Sticking From Line 2" : "Copy Sticking From Line 1",
                             t == kStickingLine1 ? "duplicateUpImage" : "duplicateDownImage",
                             then([tools, other] { tools->stickingCopyFromLine(other); })));
    if (e > 0 && d == 0 &&
        Metronome::distinctIndexesForStickingSoundsUsedInArray(toValueArray(customRudimentsA_)).size() > 1)
        items.push_back(MenuItem::action(
            "Move Letters From Line 1", "arrow.down.to.line.alt",
            then([tools, t] { tools->showPullStickingsViewControllerWithInitiatingLine(t); })));
    // The metronome swaps its lines, so both working copies are reloaded from it; otherwise the
    // next updateMetronome would write the old order back.
    items.push_back(MenuItem::action("Switch Lines", "arrowUpDownImage", then([this] {
                                         Metronome& met = metronome();
                                         met.switchLines();
                                         customRudimentsA_ = integersFrom(met.customRudimentA());
                                         customRudimentsB_ = integersFrom(met.customRudimentB());
                                     })));
    if (d > 0)
        items.push_back(MenuItem::action("Swap Letters/Sounds", "arrowLeftRightImage", then([tools, t] {
                                             tools->showSwapStickingsViewControllerWithInitiatingLine(t);
                                         })));
    // Hidden when auto counting already runs on this line; the stored value is compared with the
    // 1-based n.
    if (metronome().autoCountingOnLineValue() != n)
        items.push_back(MenuItem::action("Enable Auto Counting", "count123Image", then([this] {
                                             // The line comes from mCurrentLine_ when the action
                                             // runs, not from t, and is turned into 1-based form
                                             // for the metronome.
                                             const int line = mCurrentLine_ == kStickingLine2 ? 1 : 0;
                                             metronome().applyAutoVoiceCountingToLine(line + 1);
                                             customRudimentsA_ = integersFrom(metronome().customRudimentA());
                                             customRudimentsB_ = integersFrom(metronome().customRudimentB());
                                             updateAutoCounting();
                                         })));
    // The entry offers the opposite of the current swipe-audition state; both choices call the
    // same toggle.
    items.push_back(mAuditionSoundsWhenSwiping_
                        ? MenuItem::action("Turn Swipe Sound OFF", "speakerMuteImage",
                                           guarded([this] { toggleAudition(); }))
                        : MenuItem::action("Turn Swipe Sound ON", "speaker2LinesImage",
                                           guarded([this] { toggleAudition(); })));
    return MenuItem::submenu("Line " + std::to_string(n), "", std::move(items));
}

// Appends a copy of the line to itself. The copy is taken first so the loop reads a fixed list:
// [1,2] becomes [1,2,1,2], or with invert [1,2] followed by the leftie equivalents of 1 and 2. The
// lines are written once before refreshAccents and again after it.
void RudimentEntryModel::duplicateStickingForLine(int t, bool shouldInvert) {
    EntryList& line = stickingArrayFor(t);
    const EntryList copy = line;
    for (auto v : copy) line.push_back(shouldInvert ? Metronome::leftieEquivalentOf(v) : v);
    updateMetronome();
    refreshAccents();
    updateMetronome();
    updateRhythmView();
    updateAccentButtonState();
}

MenuDescription RudimentEntryModel::longPressAccentMenu() {
    mCurrentLine_ = kAccentLine;
    updateRhythmView();
    moveToEndOfLineIfChangingLines();
    // With accents still attached, the only entry is Detach; Repeat and Re-attach appear only on a
    // detached line.
    if (customAccents_.empty()) return emptyMenuWithTitle("Add articulations to see menu");
    if (accentsAttached())
        return MenuItem::submenu(
            "Detach Accents for more options", "",
            {MenuItem::action("Detach Accents", "", guarded([this] { detachAccentSetTo(true); }))});
    std::vector<MenuItem> items;
    const std::int64_t h = d().indexOfHighlightedNote();
    // Repeat is offered only when the highlight is past the last accent or reads -1. Example: with
    // 4 accents and the highlight on note 6, count is 7.
    if (h < 0 || h >= std::int64_t(customAccents_.size())) {
        // Past the end of the display the highlight reads -1: repeat to the end
        // of the cycles shown rather than to an empty line.
        const std::int64_t count = h < 0 ? d().numberOfNotesInCurrentDisplay() : h + 1;
        items.push_back(MenuItem::action("Repeat Articulations", "repeatSectionImage", guarded([this, count] {
                                             repeatArticulationToNoteIndex(count);
                                             updateUIAfterSoundLineAction();
                                         })));
    }
    items.push_back(MenuItem::action("Re-attach Accents", "", guarded([this] { detachAccentSetTo(false); })));
    return MenuItem::submenu("Articulation Options", "", std::move(items));
}

// The common tail of every sound-line action: it marks unsaved changes, stores the lines and
// rebuilds the display.
void RudimentEntryModel::updateUIAfterSoundLineAction() {
    changesMade_ = true;
    updateMetronome();
    updateRhythmView();
}

}  // namespace tickora
