// The theme's appearance rules for the styled view classes: one style-sheet block
// per class, naming colour assets, so applying the theme again after a change of
// appearance (light, dark) recolours every instance. The settings' theme pass
// calls install() before it applies the theme.
#pragma once

namespace tickora {

class StyledViewAppearance {
  public:
    // Registers the asset catalogue and the rules of every styled class with Theme.
    static void install();
};

}  // namespace tickora
