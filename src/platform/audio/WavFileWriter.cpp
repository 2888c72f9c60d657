/*
 * Writes 32-bit float WAV through libsndfile. create opens the file and gives the handle to a new
 * writer, write appends interleaved frames and counts them, and close, which the destructor also
 * runs, releases the handle once.
 */
#include "platform/audio/WavFileWriter.h"

#include <sndfile.h>

#include "platform/audio/AudioFile.h"

namespace tickora {

Result<std::unique_ptr<WavFileWriter>> WavFileWriter::create(const std::filesystem::path& path, int channels,
                                                             int sampleRate) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // No handle exists after a failed open, so the null handle asks libsndfile for the error of
    // that open.
    if (!file) return Error(kAudioFileErrorDomain, kAudioFileCannotWrite, sf_strerror(nullptr));
    return std::unique_ptr<WavFileWriter>(new WavFileWriter(file, channels));
}

WavFileWriter::~WavFileWriter() {
    close();
}

Status WavFileWriter::write(const float* interleaved, std::size_t frames) {
    if (!file_) return Error(kAudioFileErrorDomain, kAudioFileCannotWrite, "file is closed");
    auto* file = static_cast<SNDFILE*>(file_);
    const sf_count_t written = sf_writef_float(file, interleaved, static_cast<sf_count_t>(frames));
    // Counts what was actually written, even when a short write returns an error just after.
    frames_ += written;
    if (written != static_cast<sf_count_t>(frames))
        return Error(kAudioFileErrorDomain, kAudioFileCannotWrite, sf_strerror(file));
    return {};
}

Status WavFileWriter::close() {
    if (!file_) return {};
    const int status = sf_close(static_cast<SNDFILE*>(file_));
    // Cleared before the status is checked, so a failed close still leaves the writer closed and a
    // later close or the destructor does nothing.
    file_ = nullptr;
    if (status != 0) return Error(kAudioFileErrorDomain, kAudioFileCannotWrite, sf_error_number(status));
    return {};
}

}  // namespace tickora
