// The rhythm line editor's whole-line tools, the ones its line menus and keys
// call (RudimentEntryLineTools): a rhythm clipboard that copies note groups and
// pastes or duplicates them, copying one sticking line onto the other, and the
// hand-offs to the sticking swap table and the letter mover, whose choices it
// applies to the edited line.
//
// The clipboard holds [note-group value, length in sixteenths] pairs read from
// the stored line and lives as long as the editor. A paste of several groups
// decides its place once, asking "Insert Where?" at most once and before the
// first group, then adds the groups one after another so they keep their order.
//
// While the letter mover is open, each change of its selection rebuilds both
// sticking lines from the untouched copy taken when it opened; Done keeps the
// last result, Cancel puts the copy back. The copy is a store object of its
// own, so it is deleted again when the mover closes. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Value.h"
#include "rhythm/lines/RudimentEntryModel.h"
#include "rhythm/lines/SwapStickingsModel.h"
#include "rhythm/tools/PullStickingLettersModel.h"

namespace tickora {

// The screens the tools open over the editor.
class RudimentEntryToolScreens {
  public:
    virtual ~RudimentEntryToolScreens() = default;
    // Pushed on the editor's navigation stack, animated.
    virtual void pushSwapStickings(const SwapStickingsInputs&, SwapStickingsTableViewControllerDelegate&) = 0;
    virtual void popSwapStickings() = 0;
    // Presented over the editor without animation.
    virtual void presentPullStickingLetters(const PullStickingLettersInputs&,
                                            PullStickingLettersViewControllerDelegate&) = 0;
    virtual void dismissPullStickingLetters() = 0;
};

// Before the editor page attaches: no tool screen opens.
class DetachedRudimentEntryToolScreens final : public RudimentEntryToolScreens {
  public:
    void pushSwapStickings(const SwapStickingsInputs&, SwapStickingsTableViewControllerDelegate&) override {}
    void popSwapStickings() override {}
    void presentPullStickingLetters(const PullStickingLettersInputs&,
                                    PullStickingLettersViewControllerDelegate&) override {}
    void dismissPullStickingLetters() override {}
};

class RudimentEntryTools final : public RudimentEntryLineTools,
                                 public SwapStickingsTableViewControllerDelegate,
                                 public PullStickingLettersViewControllerDelegate {
  public:
    static constexpr const char* kOverwriteTitle = "Warning";
    static constexpr const char* kOverwriteMessage = "This will overwrite the current sticking for line %ld";
    static constexpr const char* kOverwriteAction = "Do It";
    static constexpr const char* kInsertWhereTitle = "Insert Where?";
    static constexpr const char* kInsertWhereMessage = "Insert rhythm at start, or after highlighted note?";
    static constexpr const char* kAtStart = "At Start";
    static constexpr const char* kAfterHighlighted = "After Highlighted";

    explicit RudimentEntryTools(RudimentEntryModel& editor) : editor_(editor) {}
    ~RudimentEntryTools() override;
    RudimentEntryTools(const RudimentEntryTools&) = delete;
    RudimentEntryTools& operator=(const RudimentEntryTools&) = delete;

    void setScreens(RudimentEntryToolScreens* screens) {
        screens_ = screens ? screens : &noScreens_;
    }  // not owned

    // ------------------------------------------------------------ rhythm clipboard
    using ClipboardPair = std::pair<Value, std::int64_t>;
    const std::vector<ClipboardPair>& rhythmClipboardContents() const { return clipboard_; }
    std::int64_t startIndexForCopying() const override { return startIndexForCopying_; }
    bool hasChosenStartCopyIndex() const override { return startIndexForCopying_ >= 0; }
    bool rhythmClipboardHasContents() const override { return !clipboard_.empty(); }
    void resetStartCopyIndex() { startIndexForCopying_ = -1; }
    void clearRhythmClipboard() { clipboard_.clear(); }
    void addToRhythmClipboardItemAtIndex(std::int64_t index, bool clearingFirst);
    void addToRhythmClipboardItemAtIndex(std::int64_t index) { addToRhythmClipboardItemAtIndex(index, true); }
    void addToRhythmClipboardItemFromIndex(std::int64_t from, std::int64_t to);
    void copyHighlightedRhythm() override;
    void copyTo() override;
    void pasteRhythm() override;
    void pasteFromRhythmClipboardToCurrentLocation() { pasteRhythm(); }
    void duplicateRhythm() override;

    // ------------------------------------------------------------ sticking lines
    void stickingCopyFromLine(int sourceLineType) override;
    void stickingCopyFromLine1();
    void stickingCopyFromLine2();

    // ------------------------------------------------------------ swap table
    void showSwapStickingsViewControllerWithInitiatingLine(int lineType) override;
    void swapStickingsViewControllerDidCancel() override;
    void swapStickingsForLine(std::int64_t line, std::int64_t letterA, std::int64_t letterB,
                              bool shouldSwapLetters, bool shouldSwapSounds, bool shouldReplace) override;

    // ------------------------------------------------------------ letter mover
    void showPullStickingsViewControllerWithInitiatingLine(int lineType) override;
    void pullStickingLettersDidFinish() override;
    void pullStickingLettersDidCancelWithOriginalMetronome(
        const std::shared_ptr<Metronome>& original) override;
    void pullStickingLettersDidChangeMetronomeWithMetronome(const std::shared_ptr<Metronome>& original,
                                                            const std::set<std::int64_t>& letters) override;

  private:
    void pasteAt(std::int64_t index);
    void copyStickingOnto(int targetLineType);
    // The edited line takes every attribute of `from`; the working lines follow.
    void restoreFrom(const Metronome& from);
    void discardUndoCopy();
    void refresh();

    RudimentEntryModel& editor_;
    DetachedRudimentEntryToolScreens noScreens_;
    RudimentEntryToolScreens* screens_ = &noScreens_;
    std::vector<ClipboardPair> clipboard_;
    std::int64_t startIndexForCopying_ = -1;
    std::shared_ptr<Metronome> moverCopy_;
};

}  // namespace tickora
