// The konnakol panel's rules: syllable buttons, entries with spacing, chains,
// undo and chain creation. See KonnakolModel.h for what it owns.
#include "rhythm/lines/KonnakolModel.h"

#include <algorithm>

#include "main/state/AppData.h"
#include "rhythm/lines/PanelDelays.h"

namespace tickora {

namespace {

// Reads field `i` of a sound entry, returning a function-local static empty string when the entry
// is shorter. A short entry, such as one with no title or display text, therefore reads as ""
// instead of going out of range, and the returned reference stays valid after the call.
const std::string& field(const std::vector<std::string>& entry, std::size_t i) {
    static const std::string empty;
    return i < entry.size() ? entry[i] : empty;
}

// A Value that is not an array yields an empty list; otherwise each element is converted with
// toInt, in order.
std::vector<std::int64_t> rowIntegersOf(const Value& list) {
    std::vector<std::int64_t> out;
    if (const Array* a = list.asArray())
        for (const auto& v : *a) out.push_back(v.toInt());
    return out;
}

// The reverse of rowIntegersOf; addChainToTable uses it to turn the chain under edit into the
// Array form the table holds.
Array arrayOf(const std::vector<std::int64_t>& list) {
    Array out;
    for (auto v : list) out.emplace_back(v);
    return out;
}

}  // namespace

KonnakolModel::KonnakolModel(std::vector<std::vector<std::string>> sounds, KonnakolTableStore table,
                             bool accentFirstNote)
    : sounds_(std::move(sounds)), tableStore_(std::move(table)), accentFirstNote_(accentFirstNote) {}

void KonnakolModel::schedule(double seconds, std::function<void()> task) {
    runPanelStepAfter(after_, seconds, alive_, std::move(task));
}

// The spacing title counts the syllable plus its rests, so the default of 0 rests reads "Spacing:
// 1". editMode(false) also tells the delegate that editing is off and sets the chain label to the
// empty-chain text.
void KonnakolModel::viewDidLoad() {
    port_->setAccentFirstTitle(accentFirstNote_ ? kAccentFirstOn : kAccentFirstOff);
    port_->setSpacingTitle(std::string("Spacing: ") + std::to_string(numberOfRestsPerSound_ + 1));
    port_->setUndoEnabled(false);
    editMode(false);
    reloadTable();
}

// ---------------------------------------------------------------- buttons

bool KonnakolModel::doHeavyLoading() {
    // The build runs once; later calls return false and leave buttons_ and doubleRef_ untouched.
    if (buttonsBuilt_) return false;
    buttonsBuilt_ = true;
    buttons_.clear();
    doubleRef_.clear();
    // Entries past kEntryCount (70) never get a button or a doubleRef_ slot, even if the sound
    // list is longer.
    for (std::size_t i = 0; i < sounds_.size() && i < std::size_t(kEntryCount); ++i) {
        const auto& entry = sounds_[i];
        // An entry whose file name contains "_long" gets no button of its own. It marks the
        // previous button instead, once, and only if its display text lacks "!!". When it is the
        // very first entry, buttons_ is empty and it becomes an ordinary button.
        if (field(entry, 0).find("_long") != std::string::npos && !buttons_.empty()) {
            // A long form or placeholder belongs to the syllable before it.
            if (field(entry, 2).find("!!") == std::string::npos && !buttons_.back().hasLongForm) {
                buttons_.back().hasLongForm = true;
                buttons_.back().title += kLongMark;
            }
        } else {
            buttons_.push_back({std::int64_t(i), field(entry, 1), false});
        }
        // Every entry maps to the newest button at that point. For example, entries "ta",
        // "ta_long", "ki" give buttons [ta², ki] and doubleRef_ [0, 0, 1], so the long form
        // flashes its syllable's button.
        doubleRef_.push_back(buttons_.size() - 1);
    }
    port_->showButtons(!viewingChains_);
    return true;
}

// These are button indices, not entry indices: five rows of six and a last row of five, 35 in all.
const std::vector<std::vector<std::size_t>>& KonnakolModel::rowOrder() {
    static const std::vector<std::vector<std::size_t>> rows = {
        {24, 0, 1, 33, 2, 29},    {3, 4, 5, 6, 31, 30},     {7, 9, 8, 11, 10, 12},
        {17, 18, 19, 34, 20, 21}, {23, 22, 13, 14, 15, 16}, {28, 32, 25, 26, 27},
    };
    return rows;
}

std::vector<std::vector<KonnakolButtonInfo>> KonnakolModel::rows() const {
    std::vector<std::vector<KonnakolButtonInfo>> out;
    const auto& order = rowOrder();
    for (std::size_t r = 0; r < order.size(); ++r) {
        std::vector<KonnakolButtonInfo> row;
        // Indices past the built buttons are skipped, and the padding then fills every row but the
        // last up to six with blank, tag -1 pads.
        for (auto j : order[r])
            if (j < buttons_.size()) row.push_back(buttons_[j]);
        if (r + 1 < order.size())
            while (row.size() < 6) row.push_back({-1, "", false});
        out.push_back(std::move(row));
    }
    return out;
}

// ---------------------------------------------------------------- entering

void KonnakolModel::konnakolButtonClicked(std::int64_t tag) {
    // A negative tag is a blank pad and does nothing. A real button flashes, then enters entry
    // root + tag.
    if (tag < 0) return;
    port_->flashButtonWithTag(tag);
    konnakolButtonClickedForNoteIndex(kKonnakolRoot + tag, true, 0);
}

// A long press enters the entry right after the syllable's own, which is its long form when one
// follows. It does not flash.
void KonnakolModel::longPressButton(std::int64_t tag) {
    if (tag < 0) return;
    konnakolButtonClickedForNoteIndex(kKonnakolRoot + tag + 1, true, 0);
}

void KonnakolModel::konnakolButtonClickedForNoteIndex(std::int64_t soundNum, bool shouldAdd,
                                                      std::int64_t accent) {
    // While a chain is being created, the press is stored as an entry index and previewed by
    // sound. The delegate gets nothing, and the undo counters stay unchanged.
    if (createChainMode_) {
        editChainArray_.push_back(soundNum - kKonnakolRoot);
        flashKonnakolButtonWithSoundNum(soundNum, true);
        updateChainLabel();
        return;
    }
    if (!delegate_) return;
    delegate_->keyboardButtonClickedForSoundNum(soundNum, shouldAdd, accent);
    // Each syllable is followed by numberOfRestsPerSound_ spacing silences. The counter is set,
    // not added to, so undo removes only the latest press. With spacing 3, one syllable and two
    // silences are entered and the counter becomes 3. Without a delegate the method returns before
    // the counter changes.
    for (std::int64_t i = 0; i < numberOfRestsPerSound_; ++i)
        delegate_->keyboardButtonClickedForSoundNum(kSpacingSilence, shouldAdd, 0);
    numberOfSyllablesJustEntered_ = numberOfRestsPerSound_ + 1;
    port_->setUndoEnabled(true);
}

std::vector<std::string> KonnakolModel::spacingMenuTitles() {
    std::vector<std::string> titles;
    // Nine titles, "1" to "9"; the item at index i means i rests after each syllable.
    for (int k = 1; k <= kMaxRestsPerSound + 1; ++k) titles.push_back(std::to_string(k));
    return titles;
}

void KonnakolModel::chooseSpacingIndex(std::int64_t index) {
    // Out-of-range indices are ignored. The index is the rest count, and the title shows index +
    // 1.
    if (index < 0 || index > kMaxRestsPerSound) return;
    numberOfRestsPerSound_ = index;
    port_->setSpacingTitle(std::string("Spacing: ") + std::to_string(index + 1));
}

void KonnakolModel::accentFirstNoteButtonTouched() {
    accentFirstNote_ = !accentFirstNote_;
    if (accentFirstChanged_) accentFirstChanged_(accentFirstNote_);
    port_->setAccentFirstTitle(accentFirstNote_ ? kAccentFirstOn : kAccentFirstOff);
}

void KonnakolModel::undoLastEntry() {
    // The counter undone depends on the view showing now. Both counters are then cleared, so a
    // second undo does nothing until something new is entered. Without a delegate the counters are
    // still cleared.
    const std::int64_t count =
        viewingChains_ ? numberOfSyllablesJustEnteredForChain_ : numberOfSyllablesJustEntered_;
    if (count == 0) return;
    if (delegate_)
        for (std::int64_t i = 0; i < count; ++i) delegate_->backSpace();
    numberOfSyllablesJustEntered_ = 0;
    numberOfSyllablesJustEnteredForChain_ = 0;
    port_->setUndoEnabled(false);
}

void KonnakolModel::toggleAccentStateOn(bool on) {
    port_->setButtonsLit(on);
}

void KonnakolModel::flashKonnakolButtonWithSoundNum(std::int64_t soundNum, bool shouldPlay) {
    // The low two digits are folded into the 70 entries, so 9071 gives 71 and then 1. doubleRef_
    // lets a long form flash its syllable's button.
    const std::int64_t entry = (soundNum % 100) % kEntryCount;
    if (entry < 0) return;
    if (std::size_t(entry) < doubleRef_.size())
        port_->flashButtonWithTag(buttons_[doubleRef_[std::size_t(entry)]].tag);
    if (shouldPlay) {
        const std::string file = fileNameForNoteIndex(soundNum);
        if (!file.empty()) port_->playSampleNamed(file, kPlaybackVolume);
    }
}

std::string KonnakolModel::fileNameForNoteIndex(std::int64_t soundNum,
                                                const std::vector<std::vector<std::string>>& sounds) {
    // Below the root the result is "". Otherwise the low two digits are used, with 70–99 folded
    // down by 70, so 9075 reads entry 5. An entry past the sound list gives "", and the flash then
    // plays nothing.
    if (soundNum < kKonnakolRoot) return {};
    std::int64_t m = soundNum % 100;
    if (m >= kEntryCount) m -= kEntryCount;
    return std::size_t(m) < sounds.size() ? field(sounds[std::size_t(m)], 0) : std::string();
}

// ---------------------------------------------------------------- chains view

void KonnakolModel::singleOrChainSelectorChanged(std::int64_t segment) {
    // Segment 0 is the single syllables; any other value is the chains table. Undo is disabled on
    // each switch, but both counters keep their values.
    viewingChains_ = segment != 0;
    port_->showButtons(!viewingChains_);
    port_->setUndoEnabled(false);
}

void KonnakolModel::reloadTable() {
    // Without a load function the table becomes empty. Each section is read as [title, list of
    // chains].
    table_ = tableStore_.load ? tableStore_.load() : Array{};
    port_->reloadTable();
}

std::size_t KonnakolModel::numberOfRowsInSection(std::size_t section) const {
    return section < table_.size() ? table_[section].at(1).size() : 0;
}

std::string KonnakolModel::titleForSection(std::size_t section) const {
    return section < table_.size() ? table_[section].at(0).toString() : std::string();
}

double KonnakolModel::heightForHeaderInSection(std::size_t section) const {
    // An empty section gets no header height, so it collapses.
    return numberOfRowsInSection(section) > 0 ? kHeaderHeight : 0;
}

std::vector<std::int64_t> KonnakolModel::chainAt(std::size_t section, std::size_t row) const {
    // An out-of-range row gives an empty chain, which textForRow shows as "".
    if (row >= numberOfRowsInSection(section)) return {};
    return rowIntegersOf(table_[section].at(1).at(row));
}

std::string KonnakolModel::titleOfEntry(std::int64_t index) const {
    return index >= 0 && std::size_t(index) < sounds_.size() ? field(sounds_[std::size_t(index)], 1)
                                                             : std::string();
}

std::string KonnakolModel::stringOfKonnakolLabelsForArray(const std::vector<std::int64_t>& chain) const {
    std::string text;
    // Titles are joined with ", ", so chain [0, 2] over the entries "ta", "ta_long", "ki" reads
    // "ta, ki".
    for (std::size_t i = 0; i < chain.size(); ++i) text += (i ? ", " : "") + titleOfEntry(chain[i]);
    return text;
}

std::string KonnakolModel::textForRow(std::size_t section, std::size_t row) const {
    return stringOfKonnakolLabelsForArray(chainAt(section, row));
}

void KonnakolModel::enterSoundNum(std::int64_t soundNum, double inSecs) {
    schedule(inSecs, [this, soundNum] {
        // Only the first step of a chain to fire gets accent 1, because each step sets
        // firstNoteAccented_. didSelectRow primes the flag, so with accent-first off no step is
        // accented.
        const bool accent = !firstNoteAccented_;
        firstNoteAccented_ = true;
        konnakolButtonClickedForNoteIndex(soundNum, true, accent ? 1 : 0);
    });
}

void KonnakolModel::didSelectRow(std::size_t section, std::size_t row) {
    // While a chain is being created, table taps are ignored.
    if (createChainMode_) return;
    port_->deselectRow(section, row);
    const auto chain = chainAt(section, row);
    firstNoteAccented_ = !accentFirstNote_;
    for (std::size_t k = 0; k < chain.size(); ++k)
        enterSoundNum(kKonnakolRoot + chain[k], kChainStepSeconds * double(k + 1));
    const auto c = std::int64_t(chain.size());
    // The undo count is set at once, although the entries arrive later. A chain of 4 with 2 rests
    // gives 4 + 4 × 2 = 12 backspaces.
    numberOfSyllablesJustEnteredForChain_ = c + numberOfRestsPerSound_ * c;
}

void KonnakolModel::deleteRow(std::size_t section, std::size_t row) {
    if (row >= numberOfRowsInSection(section)) return;
    Array* chains = (*table_[section].asArray())[1].asArray();
    // The section itself remains even when emptied; its header then collapses through
    // heightForHeaderInSection.
    chains->erase(chains->begin() + std::ptrdiff_t(row));
    if (tableStore_.store) tableStore_.store(table_);
    port_->reloadTable();
}

// ---------------------------------------------------------------- creating chains

void KonnakolModel::editMode(bool on) {
    // Entering the mode clears the chain under edit; leaving it keeps the chain, which
    // addChainToTable clears itself. The delegate is told before the widget switches.
    createChainMode_ = on;
    if (delegate_) delegate_->changeEditChangeModeTo(on);
    if (on) editChainArray_.clear();
    port_->showEditMode(on);
    updateChainLabel();
}

std::string KonnakolModel::chainLabelText() const {
    return editChainArray_.empty() ? kEmptyChainText : stringOfKonnakolLabelsForArray(editChainArray_);
}

void KonnakolModel::backSpaceButtonTouched() {
    // On an empty chain only the label is refreshed.
    if (!editChainArray_.empty()) editChainArray_.pop_back();
    updateChainLabel();
}

void KonnakolModel::addChainToTable() {
    // An empty chain or one longer than 16 is not saved, and create mode stays on.
    if (editChainArray_.empty() || editChainArray_.size() > kMaxChainLength) return;
    const std::size_t length = editChainArray_.size();
    const Array chain = arrayOf(editChainArray_);
    table_ = AppData::addKonnakolChain(chain, table_);
    if (tableStore_.store) tableStore_.store(table_);
    // The saved chain is looked up in section length − 1, so a three-syllable chain is sought in
    // section 2.
    const std::size_t section = length - 1;
    const Array* chains = table_[section].at(1).asArray();
    // A missing chains list counts as not found, and so does a negative result from arrayOfArrays.
    // Then the table reloads without highlighting a row.
    const auto found = chains ? AppData::arrayOfArrays(*chains, chain) : -1;
    editChainArray_.clear();
    updateChainLabel();
    editMode(false);
    reloadTable();
    if (found < 0) return;
    const auto row = std::size_t(found);
    // The saved row is selected after 0.2 s and deselected after 1.0 s, both through schedule.
    schedule(kSavedRowSelectDelay, [this, section, row] { port_->selectRow(section, row); });
    schedule(kSavedRowDeselectDelay, [this, section, row] { port_->deselectRow(section, row); });
}

}  // namespace tickora
