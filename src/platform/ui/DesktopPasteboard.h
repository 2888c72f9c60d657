// Connects the general pasteboard to the desktop's clipboard (text only).
#pragma once

namespace tickora {

void installDesktopPasteboard();

}  // namespace tickora
