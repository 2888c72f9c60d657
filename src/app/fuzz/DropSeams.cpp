// Stand-ins for what the drop readers link to but a fuzzed drop never reaches:
// storing a dropped file and handing a dropped link to the share road. Either
// being called means a drop went further than reading, which aborts the run.
#include "exchange/files/FileManagerHelpers.h"
#include "exchange/import/ShareExtensionHelper.h"
#include "platform/fuzz/FuzzSupport.h"

namespace tickora {

Status FileManagerHelpers::securelyCopyFileWithFileURL(const std::filesystem::path&,
                                                       const std::filesystem::path&) {
    fuzz::fail("a drop was stored while it was read", "");
}

std::string ShareExtensionHelper::saveURLString(const std::string&) {
    fuzz::fail("a drop was handed on while it was read", "");
}

}  // namespace tickora
