// A sound set: the sound buttons the assignment screen edits at one time (the
// eight overlay voices, the eight sticking slots of rhythm 1 or of rhythm 2, or
// one cue sound), each with the sound chosen now and the sound it had when the
// set was built, so that Cancel can put every line back. The set stores
// nothing: it reports each change to its delegate, which applies it to the
// lines. It also answers the slot table (rows, selection, drops) and keeps the
// class operations on saved sound sets (presets marked as sets, their sounds
// on their first line).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sounds/TKSounds.h"

namespace tickora {
class ManagedObjectContext;
class Preset;
}  // namespace tickora

namespace tickora::sounds {

enum class SoundSetType : int { met = 0, seq1 = 1, seq2 = 2, singleSound = 3 };

struct SoundButton {
    std::int64_t buttonID = 0;  // the sticking number of the slot
    std::string label;
    bool inUse = true;
    TKSoundPtr assignedSound;
    TKSoundPtr undoSound;
};

// The assignment screen, as the set reports to it.
class SoundSetDelegate {
  public:
    virtual ~SoundSetDelegate() = default;
    virtual void refreshSoundButtonTable() = 0;
    virtual void newSoundHasBeenSetWithSoundSetType(SoundSetType type, std::int64_t stickingNum,
                                                    const TKSoundPtr& sound) = 0;
    virtual void soundSetSelectedRowWithIndex(int index) = 0;
    virtual void showSound(const TKSoundPtr& sound, bool shouldScroll) = 0;
    // True while the screen shows its saved sets rather than the catalogue.
    virtual bool viewingSoundSets() const = 0;
};

class SoundSet;

// The assignment screen in its catalogue role, as a drop on the slot table needs it.
class SoundSetDropHost {
  public:
    virtual ~SoundSetDropHost() = default;
    virtual SoundSet* relevantSoundButtonDataSource() = 0;
    virtual void updateApplyButtonState() = 0;
    virtual void unsavedSoundsetChanges(bool unsaved) = 0;
    virtual bool hasSelectedSoundSetRow() const = 0;
};

// What the slot table shows in one row.
struct SoundButtonRow {
    std::string label;
    std::string labelColorName;  // an asset colour: "main" or "labelSecondary"
    std::string soundName;
    bool showButtonHidden = false;
};

// One dragged item as the slot table receives it: the data under our sound
// type, or none when the item carries no sound.
struct DroppedSoundItem {
    std::optional<std::string> soundData;
};

enum class SoundDropProposal { cancel, copyIntoRow };

// An entry of the menu of saved metronome sets.
struct SoundSetMenuEntry {
    std::string title;
    std::function<void()> perform;
};
struct SoundSetMenu {
    std::string title;
    std::vector<SoundSetMenuEntry> entries;
};

class SoundSet {
  public:
    static constexpr const char* kSingleSoundLabel = "sound";
    static constexpr const char* kDefaultSoundLabel = "Default (H)";

    // The set of that type over the preset's line (rhythm 2 for seq2, else rhythm 1).
    static std::shared_ptr<SoundSet> initWithPreset(const Preset& preset, SoundSetType type,
                                                    TKSounds& catalogue = TKSounds::shared());
    static std::shared_ptr<SoundSet> initWithSingleSoundIndex(std::int64_t systemIndex,
                                                              TKSounds& catalogue = TKSounds::shared());

    // The display order of the buttons, by number.
    static const std::vector<std::int64_t>& displayOrder();
    static std::string labelForButtonNumber(std::int64_t number);

    SoundSetType type() const { return type_; }
    int selectedIndex() const { return selectedIndex_; }
    bool noSoundsUsed() const { return noSoundsUsed_; }
    const std::vector<SoundButton>& soundButtons() const { return soundButtons_; }

    std::weak_ptr<SoundSetDelegate> delegate;
    std::weak_ptr<SoundSetDropHost> allSoundsDelegate;

    // 0 for a set without buttons.
    std::int64_t selectedStickingNumber() const;
    void setSoundTo(const TKSoundPtr& sound);
    // Every button takes the sound line 1 of the saved set holds for its number.
    void updateAssignedSoundsFromSoundSetPresetWithPreset(const Preset& soundSetPreset);
    void sendAssignedSounds();
    void sendUndoSounds();
    void reOrderSoundSet();
    std::map<std::int64_t, std::int64_t> dictOfAssignedSounds() const;
    // Selects the row, clamped to the buttons, and tells no one.
    void setSelectedIndex(int row);
    // Selects min(row, last), tells the delegate when `shouldShowSound`, then
    // shows the selected button's sound in the catalogue without scrolling.
    void selectWithRow(int row, bool shouldShowSound);

    // --- The slot table.
    int numberOfRows() const { return static_cast<int>(soundButtons_.size()); }
    SoundButtonRow rowAt(int row) const;
    // The row's show button: the sound shown in the catalogue, scrolled to and played.
    void showButtonTouched(int row);

    // --- Drops of a sound from the catalogue list.
    static bool canHandleDropSession(const std::vector<DroppedSoundItem>& items);
    SoundDropProposal dropSessionDidUpdate(const std::vector<DroppedSoundItem>& items,
                                           std::optional<int> destinationRow);
    // True when a sound was assigned. The table selects the destination row first.
    bool performDrop(const std::vector<DroppedSoundItem>& items, std::optional<int> destinationRow);

    // --- Saved sound sets.
    static std::vector<std::shared_ptr<Preset>> allMetSoundSets(ManagedObjectContext& context);
    static std::vector<std::shared_ptr<Preset>> allSeqSoundSets(ManagedObjectContext& context);
    static std::vector<std::shared_ptr<Preset>> allMetSoundSets();
    static std::vector<std::shared_ptr<Preset>> allSeqSoundSets();
    static void copyMetSoundsFrom(const std::shared_ptr<Preset>& source,
                                  const std::shared_ptr<Preset>& target);
    static SoundSetMenu metronomeSoundSetsMenuWithLoadedPreset(const std::shared_ptr<Preset>& preset,
                                                               std::function<void()> completion);

  private:
    SoundSet(SoundSetType type, TKSounds& catalogue) : type_(type), catalogue_(&catalogue) {}
    // The catalogue's entry, else index 1's, else a silent stand-in that keeps the index.
    TKSoundPtr soundForIndex(std::int64_t systemIndex) const;
    void report(const SoundButton& button, const TKSoundPtr& sound);

    SoundSetType type_;
    TKSounds* catalogue_;
    int selectedIndex_ = 0;
    bool noSoundsUsed_ = false;
    std::vector<SoundButton> soundButtons_;
};

}  // namespace tickora::sounds
