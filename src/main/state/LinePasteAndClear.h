// Edits that change the loaded preset's rhythm lines as a whole: pasting
// attributes from the clipboard preset, the stroke guide that rhythm 2 builds
// from rhythm 1, and clearing a rhythm. Each ends by handing the changed preset
// to the engine again. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/state/LineModelsContext.h"

namespace tickora {

inline constexpr const char* kStrokeInstructionsDismissedKey = "strokeInstructionsDismissed";
inline constexpr const char* kCreateStrokeGuideTitle = "Create Stroke Guide";
inline constexpr const char* kStrokeGuideInstructions =
    "This takes the contents of Rhythm 1, Line 1 and treats them as a rudiment.\nUsing the Accents assigned "
    "it "
    "calculates RH and LH strokes (from Down, Up, Full, Tap) and replaces the contents of Rhythm 2 with a "
    "stroke guide.";
inline constexpr const char* kDoItAction = "Do It";
inline constexpr const char* kLearnMoreAction = "Learn More";
inline constexpr const char* kDontShowAgainAction = "Don't Show Again";
inline constexpr const char* kNoRhythmEnteredTitle = "No Rhythm Entered";
inline constexpr std::int64_t kStrokeGuideHelpPage = 38;

class LinePasteAndClear {
  public:
    static constexpr double kInfoSeconds = 4.0;
    static constexpr double kPasteInfoSeconds = 2.0;

    explicit LinePasteAndClear(LineModelsContext& context) : c_(context) {}

    // ------------------------------------------------------------ paste attributes
    void showPasteAttributesWithSource(std::int64_t source, std::int64_t destination, bool shouldAutoSet);
    void pasteAttributesTableViewControllerDidCancel();
    void pasteAttributesTableViewControllerDidPaste(const std::vector<std::string>& keys, std::int64_t source,
                                                    std::int64_t destination);

    // ------------------------------------------------------------ stroke guide
    void createStrokeGuideAlert();
    void createStrokeGuideIncludingOtherPlaylistItems(bool others);
    void updateStrokeGuide();

    // ------------------------------------------------------------ clearing
    void clearMetronome(std::int64_t line);
    void markAsRegularPresetWhenClearing();

  private:
    void strokeGuideBuilt(std::int64_t result, bool unstable);
    void showInfo(const std::string& title, const std::string& description, double seconds, bool okButton);

    LineModelsContext& c_;
};

}  // namespace tickora
