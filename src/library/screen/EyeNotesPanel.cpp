/*
 * Keeps the eye-notes size and the default font sizes in the shared screen state and drives the
 * view port from them. A size change stores the size, reshapes the pane and renders the stored
 * note again. Every render goes through updateEyeNotesToText, which stores the note, sends the
 * composed EyeNotesText to the view and posts a scroll to the top. renderedText reads the default
 * font sizes that setupEyeNotes loads into the state.
 */
#include "library/screen/EyeNotesPanel.h"

#include "main/state/TKState.h"
#include "platform/data/UserDefaults.h"
#include "store/Preset.h"

namespace tickora {

void EyeNotesPanel::setupEyeNotes() {
    LibraryScreenState& st = c_.state;
    // The size always starts minimized; it is not read from the user defaults.
    st.mEyeNotesSize = kMinimized;
    auto& defaults = UserDefaults::standardUserDefaults();
    // Registering first means that a key the user never set reads as 13 or 20, while a stored
    // value still takes precedence.
    defaults.registerDefaults({{kDefault_eyeNotesButtonSmallOverrideFontSize, Value(double(kDefaultSmallFontSize))},
                               {kDefault_eyeNotesButtonLargeOverrideFontSize, Value(double(kDefaultLargeFontSize))}});
    st.mEyeNotesDefaultFontSizeSmall = defaults.floatForKey(kDefault_eyeNotesButtonSmallOverrideFontSize);
    st.mEyeNotesDefaultFontSizeLarge = defaults.floatForKey(kDefault_eyeNotesButtonLargeOverrideFontSize);
}

MenuItem EyeNotesPanel::resizeEyeNotesMenu() {
    const std::int32_t size = c_.state.mEyeNotesSize;
    // An entry is checked when its value matches the size at the time the menu is built; choosing
    // it calls updateEyeNotesSizeTo.
    const auto choice = [this, size](const char* title, const char* image, std::int32_t value) {
        return MenuItem::checkedAction(title, image, size == value, [this, value] { updateEyeNotesSizeTo(value); });
    };
    return MenuItem::submenu(kEyeNotesDisplaySizeMenuTitle, "expandQuickAccess",
                             {choice(kEyeNotesMinimized, "rectangle.compress.vertical", kMinimized),
                              choice(kEyeNotesMaximized, "rectangle.expand.vertical", kMaximized),
                              choice(kEyeNotesMaximizedWhenPlaying, "play", kMaximizedWhenPlaying)});
}

void EyeNotesPanel::updateEyeNotesSizeTo(std::int32_t size) {
    c_.state.mEyeNotesSize = size;
    resizeEyeNotesToType(size);
    // The header and the font size depend on the size.
    updateEyeNotesToText(c_.state.loadedPlaylistItemEyeNotes);
}

std::int32_t EyeNotesPanel::effectiveSize(std::int32_t size) const {
    // The play state is read at call time, so the result does not change by itself when play
    // starts or stops.
    if (size == kMaximizedWhenPlaying) return TKState::isPlaying() ? kMaximized : kMinimized;
    return size;
}

void EyeNotesPanel::resizeEyeNotesToType(std::int32_t size) {
    LibraryViewPort& view = *c_.view;
    // Both are reset before branching, so each branch starts from the same view state.
    view.setEyeNotesMinimizedHeight(std::nullopt);
    view.setLoadedPlaylistItemNameShown(false);
    if (effectiveSize(size) == kMaximized) {
        // When maximized, the item's name line shows only if the display itself is shown.
        view.setLoadedPlaylistItemNameShown(view.isEyeNotesDisplayShown());
        view.setPlaylistTableHidden(true);
    } else {
        view.setPlaylistTableHidden(false);
        // When minimized, the panel gets a fixed height of 130 below the visible playlist.
        view.setEyeNotesMinimizedHeight(130.0);
    }
    updateEyeNotesToText(c_.state.loadedPlaylistItemEyeNotes);
}

EyeNotesText EyeNotesPanel::renderedText(const std::optional<std::string>& text) const {
    // Largeness comes from the size stored in the state, not from any argument; the preset comes
    // from the loaded item.
    const bool large = currentlyViewingLargeEyeNotes();
    const LibraryScreenState& st = c_.state;
    const SetlistSong::Ptr& item = c_.appData.currentlyLoadedSetlistSong;
    const Preset::Ptr preset = item ? item->preset() : nullptr;

    EyeNotesText out;
    out.fontName = kEyeNotesFontName;
    const float defaultSize = large ? st.mEyeNotesDefaultFontSizeLarge : st.mEyeNotesDefaultFontSizeSmall;
    const float overrideSize = !preset ? 0.0f : large ? preset->eyeNotesLargeFontSize() : preset->eyeNotesSmallFontSize();
    // An override of 0 or less, or no loaded item, falls back to the default. For example, large
    // with a default of 20 gives 20 when the preset's size is 0 and 28 when it is 28.
    out.fontSize = overrideSize > 0 ? overrideSize : defaultSize;

    std::string note = text.value_or("");
    out.isPlaceholder = note.empty();
    // Both nullopt and "" show the placeholder text.
    if (out.isPlaceholder) note = c_.view->replaceTapWithClickIfNeeded(kEyeNotesPlaceholder);

    if (large) {
        // The item's name heads the maximized note; a nameless item still gets the line.
        if (preset && !preset->name().empty()) out.pieces.push_back({preset->name(), true, false, 1.0});
        out.pieces.push_back({"\n", false, false, 1.0});
    }
    // The note piece is gray only for the placeholder, and it carries the 0.9 line height.
    out.pieces.push_back({note, false, out.isPlaceholder, kNoteLineHeightMultiple});
    return out;
}

void EyeNotesPanel::updateEyeNotesToText(const std::optional<std::string>& text) {
    c_.state.loadedPlaylistItemEyeNotes = text;
    c_.view->showEyeNotesText(renderedText(text));
    // The scroll is posted 0.1 seconds later, after the view has received the new text.
    c_.onMainAfter(kScrollToTopDelay, [this] { c_.view->scrollEyeNotesToTop(); });
}

void EyeNotesPanel::displaySetlistSongNotes(const SetlistSong::Ptr& item) {
    // A null item leaves the panel's text as it was.
    if (item) updateEyeNotesToText(item->appropriateNote());
}

}  // namespace tickora
