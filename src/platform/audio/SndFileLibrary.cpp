// libsndfile, opened on first use (see platform/LibraryOnFirstUse.h). It links
// seven codec libraries (FLAC, Ogg, Vorbis and its encoder, Opus, MPEG audio in
// and out) whose relocated tables alone were some seventy page faults of every
// start; the first sound file is read by the sample set's worker after the
// main screen shows, so opening the library there takes that cost off the
// start.
//
// Without the library no file opens: `sf_open` answers null and `sf_strerror`
// says why, which readers and the recorder report as their usual "cannot open"
// and "cannot write" errors; no other call is reached then.
#include <sndfile.h>

#include "platform/LibraryOnFirstUse.h"

namespace {

constexpr const char* kSndFileLibraryName = "libsndfile.so.1";
constexpr const char* kNotLoaded = "The sound file library could not be loaded";

struct SndFileFunctions {
    bool loaded = false;
    decltype(&::sf_open) open = nullptr;
    decltype(&::sf_close) close = nullptr;
    decltype(&::sf_strerror) strerror = nullptr;
    decltype(&::sf_error_number) errorNumber = nullptr;
    decltype(&::sf_readf_float) readfFloat = nullptr;
    decltype(&::sf_writef_float) writefFloat = nullptr;
};

SndFileFunctions openLibrary() {
    SndFileFunctions f;
    void* library = tickora::openLibraryForLife(kSndFileLibraryName, "sound file library");
    if (!library) return f;
    using tickora::resolveCall;
    const bool all = resolveCall(library, "sf_open", f.open) && resolveCall(library, "sf_close", f.close) &&
                     resolveCall(library, "sf_strerror", f.strerror) &&
                     resolveCall(library, "sf_error_number", f.errorNumber) &&
                     resolveCall(library, "sf_readf_float", f.readfFloat) &&
                     resolveCall(library, "sf_writef_float", f.writefFloat);
    if (!all) {
        tickora::refuseLibraryLackingACall(library, kSndFileLibraryName);
        return SndFileFunctions{};
    }
    f.loaded = true;
    return f;
}

// Opened once, by whichever thread reads or writes a sound file first.
const SndFileFunctions& sndfile() {
    static const SndFileFunctions functions = openLibrary();
    return functions;
}

}  // namespace

extern "C" {

SNDFILE* sf_open(const char* path, int mode, SF_INFO* info) {
    return sndfile().loaded ? sndfile().open(path, mode, info) : nullptr;
}

int sf_close(SNDFILE* file) { return sndfile().loaded ? sndfile().close(file) : SF_ERR_UNRECOGNISED_FORMAT; }

const char* sf_strerror(SNDFILE* file) { return sndfile().loaded ? sndfile().strerror(file) : kNotLoaded; }

const char* sf_error_number(int number) { return sndfile().loaded ? sndfile().errorNumber(number) : kNotLoaded; }

sf_count_t sf_readf_float(SNDFILE* file, float* frames, sf_count_t count) {
    return sndfile().loaded ? sndfile().readfFloat(file, frames, count) : -1;
}

sf_count_t sf_writef_float(SNDFILE* file, const float* frames, sf_count_t count) {
    return sndfile().loaded ? sndfile().writefFloat(file, frames, count) : 0;
}

}  // extern "C"
