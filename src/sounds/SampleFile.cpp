/*
 * Wraps one sample file as an engine sample source that decodes lazily. decode() calls decodeFile
 * with the byte size recorded when the file was found, and turns any failure into empty frames
 * plus a developer-log line.
 */
#include "sounds/SampleFile.h"

#include "platform/DevLog.h"
#include "platform/audio/AudioFile.h"

namespace tickora::sounds {

SampleFile::SampleFile(std::filesystem::path path, std::string fileName, std::uintmax_t byteSize)
    : path_(std::move(path)), fileName_(std::move(fileName)), byteSize_(byteSize) {}

Result<std::vector<engine::SampleFrame>> SampleFile::decodeFile(const std::filesystem::path& path,
                                                                std::uintmax_t byteSize) {
    auto decoded = AudioFile::decodeMono(path);
    if (!decoded) return decoded.error();
    // Example: with 4-byte floats, a 1,000-byte file allows 1000 * 2 / 4 = 500 frames, and a
    // longer decode is cut to that length before conversion.
    const std::size_t maxFrames = static_cast<std::size_t>(byteSize) * 2 / sizeof(float);
    if (decoded.value().size() > maxFrames) decoded.value().resize(maxFrames);
    return engine::sampleFramesFromFloats(decoded.value());
}

std::vector<engine::SampleFrame> SampleFile::decode() const {
    auto frames = decodeFile(path_, byteSize_);
    if (!frames) {
        DevLog::write("Error loading sample: " + fileName_ + ": " + frames.error().localizedDescription);
        return {};
    }
    return std::move(frames).value();
}

}  // namespace tickora::sounds
