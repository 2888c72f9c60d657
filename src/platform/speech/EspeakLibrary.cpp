// libespeak-ng, opened on first use (see platform/LibraryOnFirstUse.h): the
// synthesizer and the audio libraries under it are only needed once something
// is spoken, never before the main screen shows.
//
// Without the library `espeak_Initialize` answers -1, which the synthesizer
// reports as "The speech library could not start"; no other call is reached then.
#include <espeak-ng/speak_lib.h>

#include "platform/LibraryOnFirstUse.h"

namespace {

constexpr const char* kEspeakLibraryName = "libespeak-ng.so.1";

struct EspeakFunctions {
    bool loaded = false;
    decltype(&::espeak_Initialize) initialize = nullptr;
    decltype(&::espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&::espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&::espeak_Synth) synth = nullptr;
};

EspeakFunctions openLibrary() {
    EspeakFunctions f;
    void* library = tickora::openLibraryForLife(kEspeakLibraryName, "speech library");
    if (!library) return f;
    using tickora::resolveCall;
    const bool all = resolveCall(library, "espeak_Initialize", f.initialize) &&
                     resolveCall(library, "espeak_SetSynthCallback", f.setSynthCallback) &&
                     resolveCall(library, "espeak_SetVoiceByName", f.setVoiceByName) &&
                     resolveCall(library, "espeak_Synth", f.synth);
    if (!all) {
        tickora::refuseLibraryLackingACall(library, kEspeakLibraryName);
        return EspeakFunctions{};
    }
    f.loaded = true;
    return f;
}

const EspeakFunctions& espeak() {
    static const EspeakFunctions functions = openLibrary();
    return functions;
}

}  // namespace

extern "C" {

int espeak_Initialize(espeak_AUDIO_OUTPUT output, int buflength, const char* path, int options) {
    return espeak().loaded ? espeak().initialize(output, buflength, path, options) : -1;
}

void espeak_SetSynthCallback(t_espeak_callback* callback) {
    if (espeak().loaded) espeak().setSynthCallback(callback);
}

espeak_ERROR espeak_SetVoiceByName(const char* name) {
    return espeak().loaded ? espeak().setVoiceByName(name) : EE_INTERNAL_ERROR;
}

espeak_ERROR espeak_Synth(const void* text, size_t size, unsigned int position,
                          espeak_POSITION_TYPE positionType, unsigned int endPosition, unsigned int flags,
                          unsigned int* uniqueIdentifier, void* userData) {
    return espeak().loaded ? espeak().synth(text, size, position, positionType, endPosition, flags,
                                            uniqueIdentifier, userData)
                           : EE_INTERNAL_ERROR;
}

}  // extern "C"
