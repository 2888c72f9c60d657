// One presentation of the summary document: the file to show and a fresh id.
// The screen keeps an optional wrapper; setting a new one presents the document
// sheet and clearing it dismisses the sheet. Every wrapper gets its own id, so
// showing the same file twice counts as two presentations.
#pragma once

#include <filesystem>

#include "notation/UUID.h"

namespace tickora {

struct PDFWrapper {
    notation::UUID id;
    std::filesystem::path url;

    friend bool operator==(const PDFWrapper&, const PDFWrapper&) = default;
};

}  // namespace tickora
