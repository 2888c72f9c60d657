// The library screen's hand-offs to small pages and popups and what it does
// with their answers: pasting copied rhythm attributes onto the selected
// presets or playlist items, the playlist and notes text sizes (with the
// notes' per-item override) and links. (The practice log for a selection is
// LibraryPracticeLogActions'.) The pages themselves belong to their subsystems and come
// through `LibraryMenuServices` and `LibraryScreenServices`. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kPasteAttributesTitle = "Paste Attributes";
inline constexpr const char* kPasteDoneTitle = "Done";
inline constexpr const char* kPresetsUpdatedFormat = "%ld Preset%@ updated";
inline constexpr double kPasteAttributesWidth = 420.0;
inline constexpr double kPasteAttributesHeight = 480.0;
// The paste target while the paste page is open.
inline constexpr std::int32_t kPasteOntoPresets = 1;
inline constexpr std::int32_t kPasteOntoItems = 2;
// Lines: rhythm 1, rhythm 2, or both.
inline constexpr std::int64_t kBothLines = 3;

class LibraryChosenItems;

class LibraryPopups {
  public:
    LibraryPopups(LibraryScreenContext& context, LibraryChosenItems& chosen) : c_(context), chosen_(chosen) {}

    // ------------------------------------------------------------ paste attributes
    void showPasteAttributes();
    void pasteAttributesTableViewControllerDidCancel();
    void pasteAttributesTableViewControllerDidPasteWithAttributeKeys(const std::vector<std::string>& keys,
                                                                   std::int64_t sourceMet, std::int64_t destinationMet);
    static std::string presetsUpdatedText(std::size_t count);

    // ------------------------------------------------------------ notes text size
    // (The playlist's own text size is the title menu's popover.)
    void showEyeNotesFontSizePopup();
    // Slider value after the override switch: back to the default when turned off.
    float eyeNotesFontSizeViewControllerDidChangeOverrideSwitch(bool overrideOn, float sliderValue);
    void eyeNotesFontSizeViewControllerDidFinishWithFontSize(bool overrideOn, float size);
    void updateEyeNotesFontSizeTo(float size, bool largeView, bool usingOverride);

    // ------------------------------------------------------------ links
    // Only http and https leave the application from here.
    void openLinkInSafari(const std::string& url);
    void openLink(const std::string& url);

  private:
    std::vector<Preset::Ptr> pasteTargets();
    void previewEyeNotesFontSize(float size);
    LibraryScreenContext& c_;
    LibraryChosenItems& chosen_;
};

}  // namespace tickora
