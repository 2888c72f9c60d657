// What the main screen asks of the library screen: the digit keys' tempo
// keypad, the pane that fits the loaded preset, the preset's more-info page,
// the label filter and the new polyrhythm playlist. Each call goes to the
// library's model, which owns the rules.
#include "library/screen/LibraryFinding.h"
#include "library/screen/LibraryLabelFilter.h"
#include "library/screen/LibraryMenus.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryPlaylistMenus.h"
#include "library/screen/LibraryRowButtons.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/LibraryLayout.h"

namespace tickora {

namespace {

Preset::Ptr shared(Preset& preset) {
    return std::static_pointer_cast<Preset>(preset.shared_from_this());
}

}  // namespace

void LibraryScreenViewController::showLibraryTempoControllerWithFirstDigit(std::int64_t digit) {
    model_->tempoEntry().showLibraryTempoControllerWithFirstDigit(digit);
}

void LibraryScreenViewController::selectAppropriatePreset() {
    model_->modes().selectAppropriatePreset();
}

void LibraryScreenViewController::toggleLibraryMinimizedSize(std::function<void()> completion) {
    LibraryLayout::toggleLibraryMinimizedSizeWithCompletion(completion);
}

void LibraryScreenViewController::showAppropriatePaneOnLibraryPage() {
    auto preset = model_->context().appData.currentlyLoadedPreset();
    if (preset && preset->songInSetlists())
        showSetlistTable();
    else
        showPresetsTable();
}

void LibraryScreenViewController::updateTagFilterShowingItemsWithNoTags(bool showing) {
    model_->finding().labelFilter().updateTagFilterShowingItemsWithNoTags(showing);
}

void LibraryScreenViewController::moreInfoTappedForPreset(Preset& preset) {
    model_->rowButtons().moreInfoTappedForPreset(shared(preset));
}

void LibraryScreenViewController::checkMoreInfoForPreset(Preset& preset, bool autoShowing,
                                                         bool shouldShowAlert) {
    model_->rowButtons().checkMoreInfoForPreset(shared(preset), autoShowing, shouldShowAlert);
}

void LibraryScreenViewController::clearTagFilter() {
    model_->finding().labelFilter().clearTagFilter();
}

void LibraryScreenViewController::refreshView() {
    runIfSet(model_->operations().refreshView);
}

void LibraryScreenViewController::newPolyrhythmPlaylist() {
    model_->menus().playlistMenus().newPolyrhythmPlaylist();
}

}  // namespace tickora
