// The eye-notes panel: the loaded playlist item's note in large, readable text
// inside the playlist pane, for reading from a distance while practising. Three
// display sizes decide its room: minimized (a fixed strip under the playlist),
// maximized (the playlist hides and the note fills the pane) and maximized only
// while playing. The chosen size lives as long as the screen (it is not stored);
// the two default font sizes are user defaults that a preset's own sizes
// override. Opening and closing the panel and its other menu entries belong to
// the panel's owners; this model sizes the panel and renders the note.
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "library/screen/EyeNotesText.h"
#include "library/screen/LibraryScreenContext.h"
#include "main/state/MenuDescription.h"

namespace tickora {

inline constexpr const char* kDefault_eyeNotesButtonSmallOverrideFontSize =
    "kDefault_eyeNotesButtonSmallOverrideFontSize";
inline constexpr const char* kDefault_eyeNotesButtonLargeOverrideFontSize =
    "kDefault_eyeNotesButtonLargeOverrideFontSize";
inline constexpr const char* kEyeNotesPlaceholder = "Tap the ellipsis to edit this note.";
inline constexpr const char* kEyeNotesDisplaySizeMenuTitle = "Display Size";
inline constexpr const char* kEyeNotesMinimized = "Minimized";
inline constexpr const char* kEyeNotesMaximized = "Maximized";
inline constexpr const char* kEyeNotesMaximizedWhenPlaying = "Maximized when Playing";
inline constexpr const char* kEyeNotesFontName = "HelveticaNeue";

class EyeNotesPanel {
  public:
    static constexpr std::int32_t kMinimized = 0;
    static constexpr std::int32_t kMaximized = 1;
    static constexpr std::int32_t kMaximizedWhenPlaying = 2;
    static constexpr float kDefaultSmallFontSize = 13.0f;
    static constexpr float kDefaultLargeFontSize = 20.0f;
    static constexpr double kNoteLineHeightMultiple = 0.9;
    static constexpr double kScrollToTopDelay = 0.1;

    explicit EyeNotesPanel(LibraryScreenContext& context) : c_(context) {}

    // Size 0 and the two default font sizes, registered and read again.
    void setupEyeNotes();
    MenuItem resizeEyeNotesMenu();
    void updateEyeNotesSizeTo(std::int32_t size);
    void resizeEyeNotesToType(std::int32_t size);
    // Nothing or an empty text shows the placeholder; whitespace is a note.
    void updateEyeNotesToText(const std::optional<std::string>& text);
    // Shows the note of a loaded item (its own note).
    void displaySetlistSongNotes(const SetlistSong::Ptr& item);

    // Size 2 counts as maximized while playing and minimized otherwise.
    std::int32_t effectiveSize(std::int32_t size) const;
    bool currentlyViewingLargeEyeNotes() const { return effectiveSize(c_.state.mEyeNotesSize) == kMaximized; }
    // What the panel shows for a note, at the current size, for the loaded item.
    EyeNotesText renderedText(const std::optional<std::string>& text) const;

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
