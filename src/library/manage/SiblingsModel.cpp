/*
 * Lists the other playlist items whose preset has the supplied preset's name and flips their
 * stand-alone flags. The query excludes the supplied preset by object id. The results are stably
 * sorted by playlist name ignoring case, then split into a new section wherever the exact name
 * changes. Every toggle saves the whole store through AppData and then reports the supplied
 * preset's flag to the delegate, if the delegate still exists.
 */
#include "library/manage/SiblingsModel.h"

#include <algorithm>

#include "main/state/AppData.h"
#include "platform/Locale.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {
std::string playlistName(const SetlistSong& item) {
    const auto playlist = item.setlist();
    return playlist ? playlist->name() : std::string();
}
}  // namespace

SiblingsModel::SiblingsModel(std::shared_ptr<Preset> suppliedPreset)
    : suppliedPreset_(std::move(suppliedPreset)) {
    // The master flag is fixed here and not recomputed by later refetches.
    isMasterPreset_ = !suppliedPreset_ || !suppliedPreset_->songInSetlists();
    setupFetchedResultsController();
}

void SiblingsModel::setupFetchedResultsController() {
    sections_.clear();
    // Without a preset or a store context the sections stay empty, so hasCopies is false.
    if (!suppliedPreset_ || !suppliedPreset_->managedObjectContext()) return;
    auto items = SetlistSong::getAllSetlistSongsInManagedObjectContext(
        *suppliedPreset_->managedObjectContext(),
        Predicate::equals("preset.name", suppliedPreset_->name()) &&
            Predicate::notEquals("preset", suppliedPreset_->objectID()));
    // The stable sort keeps the fetch order among items of the same playlist.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return Locale::compareIgnoringCase(playlistName(*a), playlistName(*b)) < 0;
    });
    for (const auto& item : items) {
        const std::string title = playlistName(*item);
        // Titles are compared exactly, so two playlists whose names differ only in letter case
        // form separate sections.
        if (sections_.empty() || sections_.back().title != title) sections_.push_back({title, {}});
        sections_.back().items.push_back(item);
    }
}

bool SiblingsModel::isLinked(const SetlistSong& item) {
    const auto preset = item.preset();
    // An item with no preset counts as not linked.
    return preset && !preset->isStandAlonePresetValue();
}

bool SiblingsModel::suppliedIsStandAlone() const {
    return suppliedPreset_ && suppliedPreset_->isStandAlonePresetValue();
}

std::string SiblingsModel::checkForSuppliedPresetText() const {
    return isMasterPreset_ ? kMaster : std::string();
}

void SiblingsModel::toggleItem(const SetlistSong& item) {
    const auto preset = item.preset();
    if (!preset) return;
    preset->setIsStandAlonePresetValue(!preset->isStandAlonePresetValue());
    saveAndTell();
}

bool SiblingsModel::thisItemButtonTouched() {
    // The master has no playlist copy whose flag could flip, so nothing is saved or reported.
    if (isMasterPreset_ || !suppliedPreset_) return false;
    suppliedPreset_->setIsStandAlonePresetValue(!suppliedPreset_->isStandAlonePresetValue());
    saveAndTell();
    return true;
}

void SiblingsModel::saveAndTell() {
    AppData::data().saveMoc();
    if (auto delegate = delegate_.lock())
        delegate->siblingsViewControllerDidSetSuppliedToStandAlone(suppliedIsStandAlone());
}

}  // namespace tickora
