// The konnakol panel's rules without its widgets: the 35 syllable buttons built
// from the konnakol sound list, entering a syllable with its spacing silences,
// entering a stored chain step by step, undoing what the last press entered,
// and creating or deleting chains in the table of the global state.
//
// The panel owns only its counters and the chain under edit; entries go to the
// line editor (KonnakolViewControllerDelegate), the chain table to whoever
// keeps it (KonnakolTableStore), sounds and looks to the widget (KonnakolPort).
// Delays go through the main queue (or `after`, where a host wants its own).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class KonnakolViewControllerDelegate {
  public:
    virtual ~KonnakolViewControllerDelegate() = default;
    virtual void keyboardButtonClickedForSoundNum(std::int64_t soundNum, bool shouldAdd,
                                                  std::int64_t accent) = 0;
    virtual void backSpace() = 0;
    virtual void changeEditChangeModeTo(bool editing) = 0;
};

// What the panel shows (KonnakolViewController answers every message).
class KonnakolPort {
  public:
    virtual ~KonnakolPort() = default;
    virtual void flashButtonWithTag(std::int64_t) = 0;
    virtual void playSampleNamed(const std::string& /*file*/, double /*volume*/) = 0;
    virtual void setUndoEnabled(bool) = 0;
    virtual void setSpacingTitle(const std::string&) = 0;
    virtual void setAccentFirstTitle(const std::string&) = 0;
    virtual void setChainLabel(const std::string&) = 0;
    // Create-chain mode: the syllable rows and the chain-edit row instead of the table.
    virtual void showEditMode(bool) = 0;
    // true: the syllable rows; false: the chains table.
    virtual void showButtons(bool) = 0;
    virtual void reloadTable() = 0;
    virtual void selectRow(std::size_t /*section*/, std::size_t /*row*/) = 0;
    virtual void deselectRow(std::size_t /*section*/, std::size_t /*row*/) = 0;
    virtual void setButtonsLit(bool) = 0;
};

// Before the konnakol page attaches: nothing is drawn.
class DetachedKonnakolPort final : public KonnakolPort {
  public:
    void flashButtonWithTag(std::int64_t) override {}
    void playSampleNamed(const std::string&, double) override {}
    void setUndoEnabled(bool) override {}
    void setSpacingTitle(const std::string&) override {}
    void setAccentFirstTitle(const std::string&) override {}
    void setChainLabel(const std::string&) override {}
    void showEditMode(bool) override {}
    void showButtons(bool) override {}
    void reloadTable() override {}
    void selectRow(std::size_t, std::size_t) override {}
    void deselectRow(std::size_t, std::size_t) override {}
    void setButtonsLit(bool) override {}
};

// Where the chain table lives (the global state); `store` keeps a changed table.
struct KonnakolTableStore {
    std::function<Array()> load;
    std::function<void(const Array&)> store;
};

struct KonnakolButtonInfo {
    std::int64_t tag = -1;  // the syllable's entry index; -1 for a blank pad
    std::string title;      // with "²" when a long form exists
    bool hasLongForm = false;
};

class KonnakolModel {
  public:
    static constexpr std::int64_t kKonnakolRoot = 9000;
    static constexpr std::int64_t kEntryCount = 70;
    static constexpr std::int64_t kSpacingSilence = 9052;
    static constexpr std::int64_t kSilenceTagA = 52;
    static constexpr std::int64_t kSilenceTagB = 54;
    static constexpr std::size_t kMaxChainLength = 16;
    static constexpr std::int64_t kMaxRestsPerSound = 8;
    static constexpr double kChainStepSeconds = 0.15;
    static constexpr double kSavedRowSelectDelay = 0.2;
    static constexpr double kSavedRowDeselectDelay = 1.0;
    static constexpr double kPlaybackVolume = 100;
    static constexpr double kCornerRadius = 15;
    static constexpr double kRowHeight = 30;
    static constexpr double kHeaderHeight = 20;

    static constexpr const char* kAccentFirstKey = "keyAccentFirstNoteOfChain";
    static constexpr const char* kSpacingFormat = "Spacing: %ld";
    static constexpr const char* kAccentFirstOn = "> _ _";
    static constexpr const char* kAccentFirstOff = "_ _ _";
    static constexpr const char* kEmptyChainText = "Tap buttons to create chain";
    static constexpr const char* kLongMark = "²";
    static constexpr const char* kCellIdentifier = "eventCell";

    // `sounds` is the konnakol sound list: [file, title, display text (, "Polyphonic")] per entry.
    KonnakolModel(std::vector<std::vector<std::string>> sounds, KonnakolTableStore table,
                  bool accentFirstNote);

    void setDelegate(KonnakolViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    void setPort(KonnakolPort* port) { port_ = port ? port : &noPort_; }                  // not owned
    void setAfter(std::function<void(double, std::function<void()>)> after) { after_ = std::move(after); }
    void setAccentFirstChanged(std::function<void(bool)> changed) {
        accentFirstChanged_ = std::move(changed);
    }

    // ------------------------------------------------------------ buttons
    void viewDidLoad();
    // Builds the buttons the first time only; true when it built them.
    bool doHeavyLoading();
    bool buttonsBuilt() const { return buttonsBuilt_; }
    const std::vector<KonnakolButtonInfo>& singleKonnakolButtons() const { return buttons_; }
    // Entry index to button index (a long form maps to its syllable's button).
    const std::vector<std::size_t>& singleKonnakolButtonsWithDoubleRefForLong() const { return doubleRef_; }
    // The six rows as button infos, padded to six (blank, tag -1) except the last.
    std::vector<std::vector<KonnakolButtonInfo>> rows() const;
    static const std::vector<std::vector<std::size_t>>& rowOrder();

    // ------------------------------------------------------------ entering
    void konnakolButtonClicked(std::int64_t tag);
    void longPressButton(std::int64_t tag);
    void konnakolButtonClickedForNoteIndex(std::int64_t soundNum, bool shouldAdd, std::int64_t accent);
    void chooseSpacingIndex(std::int64_t index);  // the spacing menu's item index, "1".."9"
    static std::vector<std::string> spacingMenuTitles();
    void accentFirstNoteButtonTouched();
    bool accentFirstNote() const { return accentFirstNote_; }
    std::int64_t numberOfRestsPerSound() const { return numberOfRestsPerSound_; }
    std::int64_t numberOfSyllablesJustEntered() const { return numberOfSyllablesJustEntered_; }
    std::int64_t numberOfSyllablesJustEnteredForChain() const {
        return numberOfSyllablesJustEnteredForChain_;
    }
    void undoLastEntry();
    void toggleAccentStateOn(bool on);
    // Playback: flashes the syllable's button and, if asked, plays its sample.
    void flashKonnakolButtonWithSoundNum(std::int64_t soundNum, bool shouldPlay);
    static std::string fileNameForNoteIndex(std::int64_t soundNum,
                                            const std::vector<std::vector<std::string>>& sounds);
    std::string fileNameForNoteIndex(std::int64_t soundNum) const {
        return fileNameForNoteIndex(soundNum, sounds_);
    }

    // ------------------------------------------------------------ chains view
    void singleOrChainSelectorChanged(std::int64_t segment);
    bool viewingChains() const { return viewingChains_; }
    void reloadTable();
    const Array& table() const { return table_; }
    std::size_t numberOfSections() const { return table_.size(); }
    std::size_t numberOfRowsInSection(std::size_t section) const;
    std::string titleForSection(std::size_t section) const;
    double heightForHeaderInSection(std::size_t section) const;
    std::string textForRow(std::size_t section, std::size_t row) const;
    std::vector<std::int64_t> chainAt(std::size_t section, std::size_t row) const;
    void didSelectRow(std::size_t section, std::size_t row);
    void deleteRow(std::size_t section, std::size_t row);
    std::string stringOfKonnakolLabelsForArray(const std::vector<std::int64_t>& chain) const;

    // ------------------------------------------------------------ creating chains
    void editButtonTouched() { editMode(!createChainMode_); }
    void editMode(bool on);
    bool createChainMode() const { return createChainMode_; }
    const std::vector<std::int64_t>& editChainArray() const { return editChainArray_; }
    std::string chainLabelText() const;
    void backSpaceButtonTouched();
    void cancelButtonTouched() { editMode(false); }
    void saveButtonTouched() { addChainToTable(); }
    void addChainToTable();

  private:
    std::string titleOfEntry(std::int64_t index) const;
    void enterSoundNum(std::int64_t soundNum, double inSecs);
    void updateChainLabel() { port_->setChainLabel(chainLabelText()); }
    void schedule(double seconds, std::function<void()> task);

    std::vector<std::vector<std::string>> sounds_;
    KonnakolTableStore tableStore_;
    Array table_;
    KonnakolViewControllerDelegate* delegate_ = nullptr;
    DetachedKonnakolPort noPort_;
    KonnakolPort* port_ = &noPort_;
    std::function<void(double, std::function<void()>)> after_;
    std::function<void(bool)> accentFirstChanged_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::vector<KonnakolButtonInfo> buttons_;
    std::vector<std::size_t> doubleRef_;
    bool buttonsBuilt_ = false;
    bool accentFirstNote_ = true;
    bool firstNoteAccented_ = false;
    bool createChainMode_ = false;
    bool viewingChains_ = false;
    std::int64_t numberOfRestsPerSound_ = 0;
    std::int64_t numberOfSyllablesJustEntered_ = 0;
    std::int64_t numberOfSyllablesJustEnteredForChain_ = 0;
    std::vector<std::int64_t> editChainArray_;
};

}  // namespace tickora
