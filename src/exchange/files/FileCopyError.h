// The error of copying a file into a folder. It carries the reason as its
// message; the text shown for it is the generic one of an error of its kind,
// as it has no description of its own.
#pragma once

#include <string>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kFileCopyErrorDomain = "Tickora.FileCopyError";
inline constexpr const char* kFileCopyErrorMessageKey = "message";

class FileCopyError {
  public:
    enum class Case { copyFailed, coordinationFailed };

    static Error copyFailed(const std::string& message) { return make(Case::copyFailed, message); }
    static Error coordinationFailed(const std::string& message) {
        return make(Case::coordinationFailed, message);
    }
    // The message of an error made here; empty for any other error.
    static std::string messageOf(const Error& error);

  private:
    static Error make(Case errorCase, const std::string& message);
};

}  // namespace tickora
