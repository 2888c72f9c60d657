// The popups' answers. A paste changes only the presets it names and keeps
// the loaded preset's unsaved-edits flag as it was before, so pasting never
// makes an untouched loaded preset look edited.
#include "library/screen/LibraryPopups.h"

#include "library/screen/EyeNotesPanel.h"
#include "library/screen/LibraryChosenItems.h"
#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistLoading.h"
#include "platform/URLComponents.h"
#include "platform/data/UserDefaults.h"
#include "store/Preset.h"

namespace tickora {

// ---------------------------------------------------------------- paste attributes

void LibraryPopups::showPasteAttributes() {
    // count and destination only word the popup: how many entries will change and the name of the
    // first one. For example, three selected items whose first preset is "Warmup" give count 3 and
    // destination "Warmup".
    std::size_t count = 0;
    std::string destination;
    // mLibraryIsEditing picks the paste target. Any other value means no paste is pending, so
    // nothing is shown and the state is left as it is.
    if (c_.state.mLibraryIsEditing == kPasteOntoItems) {
        const auto& items = c_.state.selectedSetlistSongs;
        count = items.size();
        // An item without a preset leaves destination empty but still counts toward count.
        if (!items.empty() && items.front()->preset()) destination = items.front()->preset()->name();
    } else if (c_.state.mLibraryIsEditing == kPasteOntoPresets) {
        const auto& presets = c_.state.selectedPresets;
        count = presets.size();
        if (!presets.empty()) destination = presets.front()->name();
    } else {
        return;
    }
    auto services = LibraryMenuServices::current();
    // With no page to show, the paste mode is cleared so the library does not stay waiting for an
    // answer that cannot come.
    if (!services->showPasteAttributes) {
        c_.state.mLibraryIsEditing = 0;
        return;
    }
    // A missing clipboard preset still opens the page, with an empty source name. The paste answer
    // checks the clipboard again before pasting anything.
    auto clipboard = c_.appData.clipboardPreset();
    // Both callbacks capture this, so this object must outlive the page.
    services->showPasteAttributes(
        clipboard ? clipboard->name() : std::string(), destination, std::int64_t(count),
        [this] { pasteAttributesTableViewControllerDidCancel(); },
        [this](const std::vector<std::string>& keys, std::int64_t source, std::int64_t destinationMet) {
            pasteAttributesTableViewControllerDidPasteWithAttributeKeys(keys, source, destinationMet);
        });
}

// The mode is cleared before the page closes, so a later paste answer returns early.
void LibraryPopups::pasteAttributesTableViewControllerDidCancel() {
    c_.state.mLibraryIsEditing = 0;
    if (auto services = LibraryMenuServices::current(); services->popPasteAttributes) services->popPasteAttributes();
}

// Targets are worked out again at paste time rather than taken from the count shown. For items,
// system rows are dropped and items without a preset are skipped. For presets, the list comes from
// the chosen-items deletion helper. Any other mode gives an empty list.
std::vector<Preset::Ptr> LibraryPopups::pasteTargets() {
    std::vector<Preset::Ptr> targets;
    if (c_.state.mLibraryIsEditing == kPasteOntoItems) {
        for (const auto& item : LibraryItemLists::withoutSystemRows(c_.state.selectedSetlistSongs))
            if (auto preset = item->preset()) targets.push_back(preset);
    } else if (c_.state.mLibraryIsEditing == kPasteOntoPresets) {
        targets = chosen_.deletion().getSelectedPresets();
    }
    return targets;
}

// The count fills the %ld placeholder first, then %@ gets "s" only when the count exceeds one. So
// 1 gives "1 Preset updated", 4 gives "4 Presets updated" and 0 gives "0 Preset updated".
std::string LibraryPopups::presetsUpdatedText(std::size_t count) {
    std::string text = PlaylistLoading::replacingFirst(kPresetsUpdatedFormat, "%ld", std::to_string(count));
    return PlaylistLoading::replacingFirst(text, "%@", count > 1 ? "s" : "");
}

void LibraryPopups::pasteAttributesTableViewControllerDidPasteWithAttributeKeys(const std::vector<std::string>& keys,
                                                                              std::int64_t source,
                                                                              std::int64_t destination) {
    // The page is popped first, so it closes even when the mode check below returns early.
    if (auto services = LibraryMenuServices::current(); services->popPasteAttributes) services->popPasteAttributes();
    // An answer that arrives after the mode was cleared, for example after a cancel, does nothing
    // more.
    if (c_.state.mLibraryIsEditing != kPasteOntoItems && c_.state.mLibraryIsEditing != kPasteOntoPresets) return;
    // Targets must be read before the mode is reset, because pasteTargets chooses its source by
    // the mode.
    const Preset::List targets = pasteTargets();
    c_.state.mLibraryIsEditing = 0;
    // The flag is captured before any preset is touched. The restore further down only ever sets
    // it back to false, so a flag that was already true stays true.
    const bool hadUnsavedChanges = c_.appData.unsavedChanges;
    auto clipboard = c_.appData.clipboardPreset();
    if (clipboard && !targets.empty()) {
        if (source == kBothLines) {
            Preset::pasteFromPreset(*clipboard, 0, targets, 0, keys);
            Preset::pasteFromPreset(*clipboard, 1, targets, 1, keys);
        } else if (destination == kBothLines) {
            Preset::pasteFromPreset(*clipboard, source, targets, 0, keys);
            Preset::pasteFromPreset(*clipboard, source, targets, 1, keys);
        } else {
            Preset::pasteFromPreset(*clipboard, source, targets, destination, keys);
        }
    }
    // Runs whether or not anything was pasted.
    c_.appData.updateIfLoadedPresetContainedIn(targets);
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    c_.modes->exitSelectMode();
    // When the flag was false before the paste, it is forced back to false after the paste and the
    // steps above.
    if (!hadUnsavedChanges) c_.appData.unsavedChanges = false;
    // The message counts the targets even when there was no clipboard preset and nothing was
    // pasted.
    c_.view->showInfoHUD(kPasteDoneTitle, presetsUpdatedText(targets.size()), 2.0, 0.2);
}

// ---------------------------------------------------------------- notes text size

void LibraryPopups::previewEyeNotesFontSize(float size) {
    // Preview only: the loaded item's notes are rendered with the candidate font and size and
    // shown, and nothing is stored.
    EyeNotesText text = c_.eyeNotes->renderedText(c_.state.loadedPlaylistItemEyeNotes);
    text.fontName = kEyeNotesFontName;
    text.fontSize = size;
    c_.view->showEyeNotesText(text);
}

void LibraryPopups::showEyeNotesFontSizePopup() {
    auto services = LibraryMenuServices::current();
    if (!services->showEyeNotesFontSizePopup) return;
    // The popup edits the size of whichever view, large or small, is currently shown.
    const bool large = c_.eyeNotes->currentlyViewingLargeEyeNotes();
    EyeNotesFontSizeRequest request;
    request.editsLargeView = large;
    const auto& item = c_.appData.currentlyLoadedSetlistSong;
    const Preset::Ptr preset = item ? item->preset() : nullptr;
    // A stored size above zero is the item's own override; zero, or no loaded preset, means none.
    // Example: in the large view with eyeNotesLargeFontSize 0, the slider starts at
    // mEyeNotesDefaultFontSizeLarge with the switch off.
    const float own = !preset ? 0.0f : large ? preset->eyeNotesLargeFontSize() : preset->eyeNotesSmallFontSize();
    request.overrideOn = own > 0.0f;
    request.initialSize = own > 0.0f ? own : large ? c_.state.mEyeNotesDefaultFontSizeLarge : c_.state.mEyeNotesDefaultFontSizeSmall;
    // The popup's callbacks capture this, so the popup must not outlive this object.
    request.sliderChanged = [this](float size) { previewEyeNotesFontSize(size); };
    request.overrideChanged = [this](bool on, float value) {
        return eyeNotesFontSizeViewControllerDidChangeOverrideSwitch(on, value);
    };
    request.finished = [this](bool on, float size) { eyeNotesFontSizeViewControllerDidFinishWithFontSize(on, size); };
    services->showEyeNotesFontSizePopup(std::move(request));
}

// Returns where the slider should go. Turning the override off snaps it to the current view's
// default, and turning it on leaves it where it is. Either way the notes are previewed at that
// size.
float LibraryPopups::eyeNotesFontSizeViewControllerDidChangeOverrideSwitch(bool overrideOn, float sliderValue) {
    if (!overrideOn)
        sliderValue = c_.eyeNotes->currentlyViewingLargeEyeNotes() ? c_.state.mEyeNotesDefaultFontSizeLarge
                                                                   : c_.state.mEyeNotesDefaultFontSizeSmall;
    previewEyeNotesFontSize(sliderValue);
    return sliderValue;
}

void LibraryPopups::eyeNotesFontSizeViewControllerDidFinishWithFontSize(bool overrideOn, float size) {
    // The view is read again at finish time rather than taken from the request.
    updateEyeNotesFontSizeTo(size, c_.eyeNotes->currentlyViewingLargeEyeNotes(), overrideOn);
    if (auto services = LibraryMenuServices::current(); services->dismissEyeNotesFontSizePopup)
        services->dismissEyeNotesFontSizePopup();
}

void LibraryPopups::updateEyeNotesFontSizeTo(float size, bool largeView, bool usingOverride) {
    const auto& item = c_.appData.currentlyLoadedSetlistSong;
    const Preset::Ptr preset = item ? item->preset() : nullptr;
    // With the override off, zero is stored on the preset, which is how showEyeNotesFontSizePopup
    // reads "no override".
    const float stored = usingOverride ? size : 0.0f;
    // Without an override, the size becomes the new default for this view, in both the state and
    // the user defaults, so it applies to every item without its own size.
    if (!usingOverride) {
        (largeView ? c_.state.mEyeNotesDefaultFontSizeLarge : c_.state.mEyeNotesDefaultFontSizeSmall) = size;
        UserDefaults::standardUserDefaults().setFloat(size, largeView ? kDefault_eyeNotesButtonLargeOverrideFontSize
                                                                      : kDefault_eyeNotesButtonSmallOverrideFontSize);
    }
    auto store = [largeView, stored](Preset& p) {
        if (largeView)
            p.updateEyeNotesLargeFontSize(stored);
        else
            p.updateEyeNotesSmallFontSize(stored);
    };
    if (preset) store(*preset);
    // The undo copy of the loaded preset gets the same value, so both copies agree.
    if (auto undo = c_.appData.currentlyLoadedPresetUndoVersion()) store(*undo);
    // Redraws the notes from the stored values, replacing any preview.
    c_.eyeNotes->updateEyeNotesToText(c_.state.loadedPlaylistItemEyeNotes);
}

// ---------------------------------------------------------------- links

void LibraryPopups::openLinkInSafari(const std::string& url) {
    // A URL that does not parse, or any scheme other than http and https, is dropped silently.
    const auto link = URLComponents::parse(url);
    if (!link || (link->scheme != "http" && link->scheme != "https")) return;
    if (auto services = LibraryScreenServices::current(); services->openLinkInSafari) services->openLinkInSafari(url);
}

void LibraryPopups::openLink(const std::string& url) {
    // The URL is handed to the menu services as given; the scheme check is made only in
    // openLinkInSafari.
    if (auto services = LibraryMenuServices::current(); services->openWebPage) services->openWebPage(url);
}

}  // namespace tickora
