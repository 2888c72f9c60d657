// The library's share entries run the model's commands, which hand the chosen
// presets or the loaded playlist to the share options the sharing subsystem
// installs (LibraryScreenServices::showShareOptionsForSetlists).
#include "library/screen/views/LibraryScreenViewController.h"

namespace tickora {

void LibraryScreenViewController::shareButtonTouched() {
    if (model_->operations().shareButtonTouched) model_->operations().shareButtonTouched();
}

}  // namespace tickora
