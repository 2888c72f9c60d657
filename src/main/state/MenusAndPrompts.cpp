/*
 * Builds the six menu and prompt models around one shared MenusContext and then links them. The
 * context learns where the heads-up and tip models are, and saving and menus receive callbacks
 * into help and prompts.
 */
#include "main/state/MenusAndPrompts.h"

namespace tickora {

MenusAndPrompts::MenusAndPrompts(MainScreenContext& screen, PageNavigation& navigation,
                                 MainLayoutModel& layout)
    : c_(screen, navigation, layout),
      huds_(c_),
      tips_(c_),
      saving_(c_),
      menus_(c_, saving_),
      help_(c_),
      prompts_(c_) {
    c_.huds = &huds_;
    c_.tips = &tips_;
    saving_.setDefaultPresetActions([this] { help_.resetDefault(); }, [this] { help_.loadDefault(); });
    menus_.setShowTipAboutEditingSeq2([this] { prompts_.showTipAboutEditingSeq2(); });
    menus_.setShowTipAboutCopiedPreset([this] { prompts_.showTipAboutCopiedPreset(); });
}

}  // namespace tickora
