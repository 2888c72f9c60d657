// The look the screens' tests draw with: one appearance, the platform's rules
// and the styled views' own rules on top, applied, as the program's entry does.
// One place, so every screen test draws the same way.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Theme.h"
#include "ui/TKStyledCustomViews/StyledViewAppearance.h"

namespace tickora::uitest {

inline void installStyledLook(Color::Appearance appearance = Color::Appearance::Light) {
    Color::setAppearance(appearance);
    Theme::reset();
    Theme::installDefaults();
    StyledViewAppearance::install();
    Theme::apply();
}

}  // namespace tickora::uitest
