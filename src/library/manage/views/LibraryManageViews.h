// The library-management pieces that need the toolkit: the deleter's progress
// on the application's heads-up display, the label swatch, and prompts over
// whichever screen is in front.
#pragma once

#include <QImage>

#include <memory>
#include <string>

#include "library/manage/PresetPromptPresenter.h"

namespace tickora {

// Makes every Deleter show its progress on the global heads-up display.
void installDeleterProgressOnGlobalHUD();

// Registers the preset details editor and the linked-copies screen with the
// coordinator's registry (screens::kEditPreset, screens::kSiblings), so the
// library screen can open them.
void registerPresetEditorScreens();

// A prompt presenter over the front-most screen of the key window; none without one.
PromptCaller promptCallerOverFrontScreen();

// The swatch of a section label's colour: a filled circle inscribed in a
// size × size square (points, at the screen's scale), the rest transparent.
QImage labelColorImage(const std::string& colorText, double size);

}  // namespace tickora
