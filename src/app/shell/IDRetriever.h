// The installation's stable identifier, "TK_" followed by an upper-case UUID,
// kept under "TK_UID" in the keychain layer (the desktop's Secret Service where
// one runs, else the private credentials file). Created on first request.
//
// The identifier is never written to any log in a release build.
#pragma once

#include <string>

namespace tickora {

class IDRetriever {
  public:
    static std::string key() { return "TK_UID"; }
    // The identifier, created and stored when missing. When it cannot be
    // stored this process still uses it; the next one makes another.
    static std::string getUserID();
    // Removes the stored identifier.
    static void wipeUID();
};

}  // namespace tickora
