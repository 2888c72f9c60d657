// Where a PDF the main screen makes (the notation, a playlist) is kept: a file
// "<name>.pdf" in the application's own folder. A name from elsewhere stays one
// file name inside that folder.
#pragma once

#include <string>

#include "platform/Value.h"

namespace tickora {

class NotationPDF {
  public:
    // Written atomically; the path, or empty when the name or the write fails.
    static std::string savePDF(const Data& pdf, const std::string& name);
};

}  // namespace tickora
