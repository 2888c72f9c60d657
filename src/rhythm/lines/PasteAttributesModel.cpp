/*
 * Holds the paste chooser's state (source line, destination line, chosen rows and their keys) and
 * answers what the screen shows from it. Button taps and row taps change that state and refresh
 * the view. Paste checks the choice, asks for confirmation, then hands the keys and lines to the
 * delegate after a short delay. A pending paste is cancelled by a new confirmation, by cancel and
 * by destruction, so the delayed call never reaches a destroyed chooser.
 */
#include "rhythm/lines/PasteAttributesModel.h"

#include "platform/DispatchQueue.h"

namespace tickora {

namespace {

// A given line: 0 line 1, 3 both lines, anything else line 2.
std::int64_t shownLine(std::int64_t line) {
    // For example, a stored line of 2 becomes 1, and 3 stays both.
    return line == 0 || line == PasteAttributesModel::kBoth ? line : 1;
}

}  // namespace

// Section and row indices here are the ones the view and didSelectRow use. No key appears in two
// rows, so deselecting one row never removes a key that another selected row still needs.
const std::vector<PasteAttributesModel::Section>& PasteAttributesModel::attributeKeysMaster() {
    static const std::vector<Section> table = {
        {"Preset", {{"Tempo", {"kPresetTempo"}}, {"Repeats / Timer", {"kPreset_LoopOrTimer"}}}},
        {"Overlay",
         {{"Overlay Sounds", {"kOverlaySounds"}},
          {"Overlay Volumes", {"kOverlayVolumes"}},
          {"Overlay Marker", {"kOverlayMarker"}}}},
        {"Rhythm",
         {{"Time Signature", {"kMet_timeSig"}},
          {"Rhythm",
           {"rateList", "rateListNoteRates", "timeSignatureBottom", "timeSignatureTop",
            "lengthInSecondsOfPattern", "numberOf16thsInPattern", "numberOfBars"}},
          {"Random Muting", {"randomType", "muteProbability"}},
          {"Stickings", {"customRudimentA", "customRudimentB", "rudimentResetType"}},
          {"Sounds", {"kMetronomeSounds"}},
          {"Accents", {"accentResetType", "customAccents", "detachedAccents"}},
          {"Accent Volume", {"accentVolumeLevel"}},
          {"Swing", {"swingValue"}},
          {"Volumes", {"countMainVolumeLevel", "countMainVolumeLevelB"}},
          {"Zoom", {"kMet_zoomAmount"}}}},
    };
    // Built once on first call and shared by every chooser.
    return table;
}

// Decides whether a paste needs lines chosen. "kMet_timeSig" and "detachedAccents" are not here,
// so choosing only Time Signature needs no lines, while Accents still does through
// "customAccents".
const std::set<std::string>& PasteAttributesModel::attributeMetronomeKeys() {
    static const std::set<std::string> keys = {"rateList",
                                               "rateListNoteRates",
                                               "timeSignatureBottom",
                                               "timeSignatureTop",
                                               "lengthInSecondsOfPattern",
                                               "numberOf16thsInPattern",
                                               "numberOfBars",
                                               "randomType",
                                               "muteProbability",
                                               "customRudimentA",
                                               "customRudimentB",
                                               "rudimentResetType",
                                               "kMetronomeSounds",
                                               "accentResetType",
                                               "customAccents",
                                               "accentVolumeLevel",
                                               "swingValue",
                                               "countMainVolumeLevel",
                                               "countMainVolumeLevelB",
                                               "kMet_zoomAmount"};
    return keys;
}

PasteAttributesModel::PasteAttributesModel(PasteAttributesTableViewControllerDelegate& delegate,
                                           PasteAttributesInputs inputs)
    : delegate_(delegate), inputs_(std::move(inputs)) {
    if (inputs_.sourceMetronome) source_ = shownLine(*inputs_.sourceMetronome);
    if (inputs_.destinationMetronome) destination_ = shownLine(*inputs_.destinationMetronome);
    // Without the both-lines buttons there is no way to choose both.
    if (inputs_.bothButtonHidden) {
        if (source_ == kBoth) source_ = 1;
        if (destination_ == kBoth) destination_ = 1;
    }
}

PasteAttributesModel::~PasteAttributesModel() {
    // The delayed paste captures this, so it must not outlive the chooser.
    pending_.cancel();
}

void PasteAttributesModel::changed() {
    if (view_) view_->refresh();
}

std::string PasteAttributesModel::xPresetsText() const {
    // One preset shows its name; four show "4 Selected Presets".
    if (inputs_.numberOfSelectedPresets == 1) return inputs_.destinationName;
    return std::to_string(inputs_.numberOfSelectedPresets) + " Selected Presets";
}

std::string PasteAttributesModel::instructionText() const {
    // The source is asked for before the destination; once both are chosen only the arrow remains.
    if (!source_) return "\u2191\nSelect source Rhythm";
    if (!destination_) return "Select destination Sequencer\n\u2193";
    return "\u21E9";
}

bool PasteAttributesModel::isButtonSelected(std::int64_t tag) const {
    switch (tag) {
        case sMet1:
            return source_ == 0;
        case sMet2:
            return source_ == 1;
        case sMetBoth:
            return source_ == kBoth;
        case dMet1:
            return destination_ == 0;
        case dMet2:
            return destination_ == 1;
        case dMetBoth:
            return destination_ == kBoth;
        default:
            return false;
    }
}

bool PasteAttributesModel::isRowSelected(int section, int row) const {
    return rows_.count({section, row}) != 0;
}

void PasteAttributesModel::metButtonTouched(std::int64_t tag) {
    // A tap on the button already selected does nothing and does not refresh.
    if (isButtonSelected(tag)) return;
    // A section given by the inputs while both is hidden cannot be changed.
    if ((tag == sMet1 || tag == sMet2 || tag == sMetBoth) && sourceSectionFixed()) return;
    if ((tag == dMet1 || tag == dMet2 || tag == dMetBoth) && destinationSectionFixed()) return;
    switch (tag) {
        case sMet1:
        case sMet2:
            source_ = tag == sMet1 ? 0 : 1;
            break;
        case dMet1:
        case dMet2:
            if (source_ == kBoth) source_.reset();
            destination_ = tag == dMet1 ? 0 : 1;
            break;
        case sMetBoth:
            // A hidden both button cannot choose both, even if its tag arrives.
            if (inputs_.bothButtonHidden) return;
            source_ = kBoth;
            destination_ = kBoth;
            break;
        case dMetBoth:
            if (inputs_.bothButtonHidden) return;
            destination_ = kBoth;
            break;
        default:
            return;
    }
    changed();
}

void PasteAttributesModel::didSelectRow(int section, int row) {
    const auto& table = attributeKeysMaster();
    // Indices outside the table are ignored without a refresh.
    if (section < 0 || section >= int(table.size()) || row < 0 || row >= int(table[section].rows.size()))
        return;
    rows_.insert({section, row});
    for (const auto& key : table[section].rows[row].keys) keys_.insert(key);
    changed();
}

void PasteAttributesModel::didDeselectRow(int section, int row) {
    const auto& table = attributeKeysMaster();
    if (section < 0 || section >= int(table.size()) || row < 0 || row >= int(table[section].rows.size()))
        return;
    rows_.erase({section, row});
    for (const auto& key : table[section].rows[row].keys) keys_.erase(key);
    changed();
}

void PasteAttributesModel::selectAll() {
    // The toggle follows the flag, not the rows: with some rows picked by hand, the first tap
    // selects every row and the next deselects every row.
    const bool wasSelected = selectAll_;
    selectAll_ = !selectAll_;
    const auto& table = attributeKeysMaster();
    for (int s = 0; s < int(table.size()); ++s)
        for (int r = 0; r < int(table[s].rows.size()); ++r) {
            if (wasSelected)
                didDeselectRow(s, r);
            else
                didSelectRow(s, r);
        }
    changed();
}

void PasteAttributesModel::whoops(const std::string& message) {
    std::vector<AlertChoice> ok;
    ok.push_back({"OK", {}});
    if (view_) view_->presentAlert(kWhoops, message, std::move(ok));
}

void PasteAttributesModel::pastePressed() {
    if (keys_.empty()) {
        whoops("You need to select the attributes to paste");
        return;
    }
    bool lineKeys = false;
    // Any one line key among the chosen keys is enough to require both lines.
    for (const auto& key : keys_) lineKeys = lineKeys || attributeMetronomeKeys().count(key) != 0;
    if (lineKeys && !source_) {
        whoops("You need to choose the source Rhythm");
        return;
    }
    if (lineKeys && !destination_) {
        whoops("You need to choose the destination Rhythm");
        return;
    }
    std::vector<AlertChoice> actions;
    // The alert's Paste choice runs the paste only after the user confirms.
    actions.push_back({"Paste", [this] { confirmedPaste(); }});
    actions.push_back({"Cancel", {}});
    if (view_) view_->presentAlert("Are You Sure?", "This can't be undone", std::move(actions));
}

void PasteAttributesModel::confirmedPaste() {
    // A second confirmation within the delay replaces the first paste, so the delegate pastes
    // once.
    pending_.cancel();
    // Copied by value, so changes made in the chooser after confirming do not change the queued
    // paste. The keys arrive in sorted order.
    const std::vector<std::string> keys(keys_.begin(), keys_.end());
    // An unchosen line can only reach here when no line keys are chosen, and it is sent as 0.
    const std::int64_t source = source_.value_or(0), destination = destination_.value_or(0);
    // The confirmation closes first; the paste follows once it has gone.
    pending_ = asyncAfterCancellable(DispatchQueue::main(), kPasteDelay, [this, keys, source, destination] {
        delegate_.pasteAttributesTableViewControllerDidPasteWithAttributeKeys(keys, source, destination);
    });
}

void PasteAttributesModel::cancelPressed() {
    // A cancel within the delay after confirming stops the paste.
    pending_.cancel();
    delegate_.pasteAttributesTableViewControllerDidCancel();
}

void PasteAttributesModel::moreInfoPressed() {
    if (view_) view_->openHelpPage(kHelpPageKey);
}

}  // namespace tickora
