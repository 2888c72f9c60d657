// The rules of the linked-copies screen (SiblingsViewController): for one
// preset, every other playlist item whose preset has exactly the same name,
// grouped by playlist name, each linked or stand-alone; and the toggles that
// flip a copy (or the supplied preset itself) and save at once. The screen
// shows what this reports and tells its delegate after each toggle. Names
// match exactly, letter case included. Qt-free; main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tickora {

class Preset;
class SetlistSong;

class SiblingsViewControllerDelegate {
  public:
    virtual ~SiblingsViewControllerDelegate() = default;
    // The supplied preset's stand-alone flag, after any toggle.
    virtual void siblingsViewControllerDidSetSuppliedToStandAlone(bool standAlone) = 0;
};

class SiblingsModel {
  public:
    static constexpr const char* kMaster = "Master";
    static constexpr const char* kCellIdentifier = "eventCell";

    struct Section {
        std::string title;  // the playlist's name
        std::vector<std::shared_ptr<SetlistSong>> items;
    };

    explicit SiblingsModel(std::shared_ptr<Preset> suppliedPreset);
    void setDelegate(std::weak_ptr<SiblingsViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    const std::shared_ptr<Preset>& suppliedPreset() const { return suppliedPreset_; }
    // The supplied preset is the library master: no playlist item holds it.
    bool isMasterPreset() const { return isMasterPreset_; }
    const std::vector<Section>& sections() const { return sections_; }
    bool hasCopies() const { return !sections_.empty(); }
    // Fetched once, sorted by playlist name ignoring case; the screen does not
    // follow other changes while it shows.
    void setupFetchedResultsController();

    static bool isLinked(const SetlistSong& item);
    bool suppliedIsStandAlone() const;
    // "Master" for the master; otherwise empty (the screen adds the checkmark or
    // the cross symbol).
    std::string checkForSuppliedPresetText() const;

    // Flips the listed copy, saves and tells the delegate.
    void toggleItem(const SetlistSong& item);
    // Flips the supplied preset unless it is the master; false when nothing changed.
    bool thisItemButtonTouched();

  private:
    void saveAndTell();

    std::shared_ptr<Preset> suppliedPreset_;
    bool isMasterPreset_ = true;
    std::vector<Section> sections_;
    std::weak_ptr<SiblingsViewControllerDelegate> delegate_;
};

}  // namespace tickora
