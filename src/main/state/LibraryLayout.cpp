/*
 * Stores the library pane's minimized state as one boolean in the standard user defaults; the
 * toggle reads the current value and stores its negation through the setter.
 */
#include "main/state/LibraryLayout.h"

#include "platform/data/UserDefaults.h"

namespace tickora {

bool LibraryLayout::isLibraryPaneMinimized() {
    return UserDefaults::standardUserDefaults().boolForKey(kDefault_LibraryMinimizedOniPad);
}

void LibraryLayout::setLibraryPaneSizeMinimized(bool minimized, const std::function<void()>& completion) {
    UserDefaults::standardUserDefaults().setBool(minimized, kDefault_LibraryMinimizedOniPad);
    if (completion) completion();
}

void LibraryLayout::toggleLibraryMinimizedSizeWithCompletion(const std::function<void()>& completion) {
    // A missing key reads as false, so the first toggle stores true.
    setLibraryPaneSizeMinimized(!isLibraryPaneMinimized(), completion);
}

}  // namespace tickora
