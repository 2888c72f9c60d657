// Sizes as people read them in a file browser: decimal units (1 KB is 1,000
// bytes), "Zero KB" for nothing, whole bytes and kilobytes, one decimal for
// megabytes and two beyond, without trailing zeros ("1.2 MB", "2 MB").
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

class ByteCountFormatter {
  public:
    static std::string stringFromByteCount(std::int64_t bytes);
};

}  // namespace tickora
