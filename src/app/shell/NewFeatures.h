// Whether the what's-new sheet has already opened by itself for the installed
// version. The main screen asks it two seconds after its first layout and, when
// it opens the sheet, marks the version; a user's own visit to the sheet (the
// menu, the bottom bar) neither asks nor marks. The mark is the version number
// (2.41.15 is 24115) under "whatsNewAutoShownLastVersion", so an update shows
// the sheet once more. Main thread.
#pragma once

namespace tickora {

inline constexpr const char* kWhatsNewAutoShownLastVersion = "whatsNewAutoShownLastVersion";

class NewFeatures {
  public:
    static bool alreadyAutoShownForVersion();
    static void markShownForThisVersion();
};

}  // namespace tickora
