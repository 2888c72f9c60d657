/*
 * Builds the sound buttons of one sound set, edits them and reports each change to the screen
 * through weak delegates. initWithPreset reads eight sticking numbers from one preset line and
 * resolves each to a catalogue sound, which it stores as both the assigned and the undo sound. It
 * then sorts the buttons by displayOrder. selectedIndex_ indexes soundButtons_ and is kept in
 * range by setSelectedIndex. setSoundTo, drops and the preset update replace assignedSound and go
 * through report, while sendUndoSounds replays the sounds captured at construction.
 */
#include "sounds/SoundSet.h"

#include <algorithm>

#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora::sounds {

namespace {

// The index whose catalogue sound stands in for any index the catalogue lacks.
constexpr std::int64_t kFallbackSoundIndex = 1;

// Labels by sticking number: initWithPreset builds 1 to 8 for sequencer sets and 9 to 16 for
// metronome sets. Numbers missing from this map get an empty label.
const std::map<std::int64_t, std::string>& buttonLabels() {
    static const std::map<std::int64_t, std::string> labels = {
        {1, "L"},   {2, "R"},  {3, "H"},  {4, "K"},  {5, "l"},  {6, "r"},     {7, "\u0127"}, {8, "\u0138"},
        {9, "Bar"}, {10, "1"}, {11, "e"}, {12, "+"}, {13, "a"}, {14, "Trip"}, {15, "Let"},   {16, "Marker"}};
    return labels;
}

// A store query that returned nothing becomes an empty list.
std::vector<std::shared_ptr<Preset>> listOrEmpty(std::optional<std::vector<std::shared_ptr<Preset>>> list) {
    return list ? std::move(*list) : std::vector<std::shared_ptr<Preset>>{};
}

}  // namespace

const std::vector<std::int64_t>& SoundSet::displayOrder() {
    // reOrderSoundSet skips numbers that were not built. A seq set therefore shows 3, 4, 2, 8, 6,
    // 1, 7, 5, and a met set shows 9 to 16 in order.
    static const std::vector<std::int64_t> order = {3, 4, 2, 8, 6, 1, 7, 5, 9, 10, 11, 12, 13, 14, 15, 16};
    return order;
}

std::string SoundSet::labelForButtonNumber(std::int64_t number) {
    // Number 0 is the lone button of a single-sound set.
    if (number == 0) return kSingleSoundLabel;
    auto it = buttonLabels().find(number);
    return it == buttonLabels().end() ? std::string() : it->second;
}

TKSoundPtr SoundSet::soundForIndex(std::int64_t systemIndex) const {
    if (TKSoundPtr sound = catalogue_->catalogueSoundWithSystemIndex(systemIndex)) return sound;
    // Even a missing fallback leaves the result non-null, which dictOfAssignedSounds and rowAt
    // depend on.
    if (TKSoundPtr fallback = catalogue_->catalogueSoundWithSystemIndex(kFallbackSoundIndex)) return fallback;
    // Only before the samples are loaded: a stand-in with no file, so nothing plays.
    return std::make_shared<TKSound>(systemIndex, "", "NOT SET", SC_NotSet, 0);
}

std::shared_ptr<SoundSet> SoundSet::initWithPreset(const Preset& preset, SoundSetType type,
                                                   TKSounds& catalogue) {
    std::shared_ptr<SoundSet> set(new SoundSet(type, catalogue));
    // A single-sound set made this way comes back with no buttons, so selectedStickingNumber gives
    // 0 and the row methods do nothing.
    if (type == SoundSetType::singleSound) {
        DevLog::write("Shouldn't be trying to set single sound from a preset");
        return set;
    }
    // seq2 reads the second line; met and seq1 both read the first.
    std::shared_ptr<Metronome> line = type == SoundSetType::seq2 ? preset.met1() : preset.met0();
    if (!line) {
        DevLog::write("A sound set's preset has no line to read");
        return set;
    }
    const Metronome::NumberSet used = line->soundButtonsUsed();
    // An empty set of used numbers later relabels button 3 in rowAt.
    set->noSoundsUsed_ = used.empty();
    // With first = 9 the loop covers 9 to 16; with first = 1 it covers 1 to 8.
    const std::int64_t first = type == SoundSetType::met ? 9 : 1;
    for (std::int64_t n = first; n < first + 8; ++n) {
        TKSoundPtr sound = set->soundForIndex(line->soundIndexForStickingLetter(n));
        // Every met button counts as in use, but a sticking button only when the line uses its
        // number; rowAt shows unused ones in the secondary label colour.
        const bool inUse = type == SoundSetType::met || used.count(n) != 0;
        // Assigned and undo sound start equal, so sendUndoSounds reports this original state back.
        set->soundButtons_.push_back({n, labelForButtonNumber(n), inUse, sound, sound});
    }
    // selectedIndex_ stays 0, which after sorting is the first displayed button.
    set->reOrderSoundSet();
    return set;
}

std::shared_ptr<SoundSet> SoundSet::initWithSingleSoundIndex(std::int64_t systemIndex, TKSounds& catalogue) {
    std::shared_ptr<SoundSet> set(new SoundSet(SoundSetType::singleSound, catalogue));
    TKSoundPtr sound = set->soundForIndex(systemIndex);
    set->soundButtons_.push_back({0, kSingleSoundLabel, true, sound, sound});
    return set;
}

void SoundSet::reOrderSoundSet() {
    std::vector<SoundButton> ordered;
    for (std::int64_t number : displayOrder()) {
        auto it = std::find_if(soundButtons_.begin(), soundButtons_.end(),
                               [&](const SoundButton& b) { return b.buttonID == number; });
        if (it != soundButtons_.end()) ordered.push_back(*it);
    }
    soundButtons_ = std::move(ordered);
}

std::int64_t SoundSet::selectedStickingNumber() const {
    if (soundButtons_.empty()) return 0;
    // Indexing without a check relies on setSelectedIndex having clamped selectedIndex_ into
    // range.
    return soundButtons_[static_cast<std::size_t>(selectedIndex_)].buttonID;
}

void SoundSet::report(const SoundButton& button, const TKSoundPtr& sound) {
    // Reports are dropped once the screen is gone.
    if (auto d = delegate.lock()) d->newSoundHasBeenSetWithSoundSetType(type_, button.buttonID, sound);
}

void SoundSet::setSoundTo(const TKSoundPtr& sound) {
    // Only the selected button changes, and its undoSound is left alone. The table refreshes
    // before the change is reported.
    if (soundButtons_.empty() || !sound) return;
    SoundButton& button = soundButtons_[static_cast<std::size_t>(selectedIndex_)];
    button.assignedSound = sound;
    if (auto d = delegate.lock()) d->refreshSoundButtonTable();
    report(button, sound);
}

void SoundSet::updateAssignedSoundsFromSoundSetPresetWithPreset(const Preset& soundSetPreset) {
    // A saved set keeps its sounds on its first line whatever this set's type, and each button
    // reads the index for its own number.
    std::shared_ptr<Metronome> line = soundSetPreset.met0();
    if (!line) return;
    for (SoundButton& button : soundButtons_)
        button.assignedSound = soundForIndex(line->soundIndexForStickingLetter(button.buttonID));
    if (auto d = delegate.lock()) d->refreshSoundButtonTable();
    sendAssignedSounds();
}

void SoundSet::sendAssignedSounds() {
    for (const SoundButton& button : soundButtons_) report(button, button.assignedSound);
}

void SoundSet::sendUndoSounds() {
    for (const SoundButton& button : soundButtons_) report(button, button.undoSound);
}

std::map<std::int64_t, std::int64_t> SoundSet::dictOfAssignedSounds() const {
    std::map<std::int64_t, std::int64_t> sounds;
    // Keyed by sticking number. Every assignedSound is non-null because soundForIndex never
    // returns null and setSoundTo refuses null.
    for (const SoundButton& button : soundButtons_)
        sounds[button.buttonID] = button.assignedSound->systemIndex;
    return sounds;
}

void SoundSet::setSelectedIndex(int row) {
    // For example, with 8 buttons row 12 becomes 7 and row -1 becomes 0. An empty set is skipped
    // because the upper bound would be -1.
    if (!soundButtons_.empty()) selectedIndex_ = std::clamp(row, 0, numberOfRows() - 1);
}

void SoundSet::selectWithRow(int row, bool shouldShowSound) {
    if (soundButtons_.empty()) return;
    setSelectedIndex(row);
    auto d = delegate.lock();
    // Without a delegate the row is still selected, but nothing is shown.
    if (!d) return;
    if (shouldShowSound) d->soundSetSelectedRowWithIndex(selectedIndex_);
    d->showSound(soundButtons_[static_cast<std::size_t>(selectedIndex_)].assignedSound, false);
}

SoundButtonRow SoundSet::rowAt(int row) const {
    const SoundButton& button = soundButtons_.at(static_cast<std::size_t>(row));
    SoundButtonRow out;
    // If the line uses no sticking numbers, button 3 is labelled as the default sound.
    out.label = noSoundsUsed_ && button.buttonID == 3 ? kDefaultSoundLabel : button.label;
    out.labelColorName = button.inUse ? "main" : "labelSecondary";
    out.soundName = button.assignedSound->displayName;
    auto d = delegate.lock();
    // Without a delegate the show button stays visible.
    out.showButtonHidden = d && d->viewingSoundSets();
    return out;
}

void SoundSet::showButtonTouched(int row) {
    // Out-of-range rows, including any row of an empty set, are ignored.
    if (row < 0 || row >= numberOfRows()) return;
    if (auto d = delegate.lock())
        d->showSound(soundButtons_[static_cast<std::size_t>(row)].assignedSound, true);
}

bool SoundSet::canHandleDropSession(const std::vector<DroppedSoundItem>& items) {
    // Only a single item that carries sound data can be dropped.
    return items.size() == 1 && items.front().soundData.has_value();
}

SoundDropProposal SoundSet::dropSessionDidUpdate(const std::vector<DroppedSoundItem>& items,
                                                 std::optional<int> destinationRow) {
    // A single item without sound data is still proposed here; performDrop refuses it later
    // through canHandleDropSession.
    if (items.size() > 1 || !destinationRow) return SoundDropProposal::cancel;
    return SoundDropProposal::copyIntoRow;
}

bool SoundSet::performDrop(const std::vector<DroppedSoundItem>& items, std::optional<int> destinationRow) {
    if (!destinationRow || soundButtons_.empty() || !canHandleDropSession(items)) return false;
    // The destination row, clamped, is selected first so that setSoundTo targets it if the host
    // picks this set.
    setSelectedIndex(*destinationRow);
    auto loaded = catalogue_->soundFromDroppedData(*items.front().soundData);
    if (!loaded.ok()) {
        DevLog::write("Refused a dropped sound: " + loaded.error().localizedDescription);
        return false;
    }
    const TKSoundPtr& sound = *loaded;
    DevLog::write("Dropped sound: " + sound->displayName);
    // The host decides which set receives the sound, so it may be a different set from this one.
    // If the host is gone, the drop fails after the sound has already loaded.
    auto host = allSoundsDelegate.lock();
    if (!host) return false;
    // The dropped sound is previewed only while nothing is playing.
    if (!TKState::isPlaying()) catalogue_->playSoundWithName(sound->fileName, 0);
    if (SoundSet* relevant = host->relevantSoundButtonDataSource()) relevant->setSoundTo(sound);
    host->updateApplyButtonState();
    // The saved set is marked as changed only when one of the saved-set rows is selected.
    if (host->hasSelectedSoundSetRow()) host->unsavedSoundsetChanges(true);
    return true;
}

std::vector<std::shared_ptr<Preset>> SoundSet::allMetSoundSets(ManagedObjectContext& context) {
    return listOrEmpty(Preset::getAllMetSoundSetsInContext(context));
}

std::vector<std::shared_ptr<Preset>> SoundSet::allSeqSoundSets(ManagedObjectContext& context) {
    return listOrEmpty(Preset::getAllSeqSoundSetsInContext(context));
}

std::vector<std::shared_ptr<Preset>> SoundSet::allMetSoundSets() {
    // These overloads query the shared manager's view context.
    return allMetSoundSets(*CoreDataManager::sharedManager().viewContext());
}

std::vector<std::shared_ptr<Preset>> SoundSet::allSeqSoundSets() {
    return allSeqSoundSets(*CoreDataManager::sharedManager().viewContext());
}

void SoundSet::copyMetSoundsFrom(const std::shared_ptr<Preset>& source,
                                 const std::shared_ptr<Preset>& target) {
    // The first line of the source is pasted into the first line of the target, with
    // kOverlaySounds as the only option passed.
    RhythmPresetServices::paste(source, 0, {target}, 0, {kOverlaySounds});
}

SoundSetMenu SoundSet::metronomeSoundSetsMenuWithLoadedPreset(const std::shared_ptr<Preset>& preset,
                                                              std::function<void()> completion) {
    SoundSetMenu menu{"Sounds", {}};
    for (const auto& set : allMetSoundSets()) {
        // Weak pointers let an entry that outlives its presets do nothing, without keeping the
        // presets alive.
        std::weak_ptr<Preset> weakSet = set, weakTarget = preset;
        menu.entries.push_back({set->name(), [weakSet, weakTarget, completion] {
                                    auto source = weakSet.lock();
                                    auto target = weakTarget.lock();
                                    if (!source || !target) return;
                                    copyMetSoundsFrom(source, target);
                                    // The completion runs only after a copy has taken place.
                                    if (completion) completion();
                                }});
    }
    return menu;
}

}  // namespace tickora::sounds
