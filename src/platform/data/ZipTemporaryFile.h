// A uniquely named file in the private temporary folder, removed with the object.
// Internal to this folder.
#pragma once

#include <filesystem>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora::ziputil {

class TemporaryFile {
  public:
    TemporaryFile();
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

Error zipError(int code, std::string message);

// The general-purpose flag that says an entry's name is UTF-8.
inline constexpr unsigned long kUtf8NamesFlag = 1ul << 11;

}  // namespace tickora::ziputil
