/*
 * Writes PDF bytes atomically to "<name>.pdf" in the application-support folder, returning that
 * path, or empty when the name is refused or the write fails.
 */
#include "main/state/NotationPDF.h"

#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"

namespace tickora {

std::string NotationPDF::savePDF(const Data& pdf, const std::string& name) {
    const auto file = Paths::safeChild(Paths::applicationSupport(), name + ".pdf");
    if (file.empty()) {
        devlog("Refused to write a PDF named \"%s\"", name.c_str());
        return {};
    }
    // A failed write logs nothing and returns empty.
    if (!AtomicFile::write(file, pdf).ok()) return {};
    return file.string();
}

}  // namespace tickora
