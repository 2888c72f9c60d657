// A sound of the sample set as the engine's banks take it: its file, read and
// converted to 16-bit frames only when a line, a count or a cue first needs it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/SampleSource.h"
#include "platform/Error.h"

namespace tickora::sounds {

class SampleFile : public engine::SampleSource {
  public:
    // `byteSize`: the file's size when it was found, which bounds the decode.
    SampleFile(std::filesystem::path path, std::string fileName, std::uintmax_t byteSize);

    // A file that can no longer be read (changed or removed since it was found)
    // decodes to silence, with a line in the developer log.
    std::vector<engine::SampleFrame> decode() const override;

    // The frames of a file: mono, 44,100 Hz, rounded to 16 bits, and cut at half
    // the file's size in frames (a 32-bit buffer of twice the file's size, as
    // the sounds were always held).
    static Result<std::vector<engine::SampleFrame>> decodeFile(const std::filesystem::path& path,
                                                               std::uintmax_t byteSize);

  private:
    std::filesystem::path path_;
    std::string fileName_;
    std::uintmax_t byteSize_;
};

}  // namespace tickora::sounds
