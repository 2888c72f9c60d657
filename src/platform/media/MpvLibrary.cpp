// libmpv, opened on first use. The media library brings in about two hundred
// shared libraries (the codecs and everything under them); linked into the
// program, the dynamic loader would map and relocate all of them before the
// first line of `main`, which was most of the time a start took, though most
// runs never play a song. So the program does not link libmpv: the few calls
// the media layer makes are defined here, each forwarding to the function of
// the library opened by `dlopen` the first time any of them is called.
//
// Without the library (not installed, or it fails to load), `mpv_create`
// answers no handle, which the player already reports as "could not be
// created", and every other call answers an error or nothing; none of them is
// reached without a handle. The definitions are not exported from the
// program, so the library's own calls among its functions stay its own.
#include <mpv/client.h>
#include <mpv/render.h>

#include <mutex>

#include "platform/LibraryOnFirstUse.h"

namespace {

constexpr const char* kMpvLibraryName = "libmpv.so.2";

struct MpvFunctions {
    bool loaded = false;
    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_terminate_destroy) terminateDestroy = nullptr;
    decltype(&::mpv_error_string) errorString = nullptr;
    decltype(&::mpv_free_node_contents) freeNodeContents = nullptr;
    decltype(&::mpv_set_option_string) setOptionString = nullptr;
    decltype(&::mpv_command) command = nullptr;
    decltype(&::mpv_command_node_async) commandNodeAsync = nullptr;
    decltype(&::mpv_set_property) setProperty = nullptr;
    decltype(&::mpv_set_property_string) setPropertyString = nullptr;
    decltype(&::mpv_get_property) getProperty = nullptr;
    decltype(&::mpv_observe_property) observeProperty = nullptr;
    decltype(&::mpv_wait_event) waitEvent = nullptr;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback = nullptr;
    decltype(&::mpv_render_context_create) renderContextCreate = nullptr;
    decltype(&::mpv_render_context_free) renderContextFree = nullptr;
    decltype(&::mpv_render_context_render) renderContextRender = nullptr;
    decltype(&::mpv_render_context_set_update_callback) renderContextSetUpdateCallback = nullptr;
    decltype(&::mpv_render_context_update) renderContextUpdate = nullptr;
};

MpvFunctions openLibrary() {
    MpvFunctions f;
    void* library = tickora::openLibraryForLife(kMpvLibraryName, "media library");
    if (!library) return f;
    using tickora::resolveCall;
    const bool all =
        resolveCall(library, "mpv_create", f.create) &&
        resolveCall(library, "mpv_initialize", f.initialize) &&
        resolveCall(library, "mpv_terminate_destroy", f.terminateDestroy) &&
        resolveCall(library, "mpv_error_string", f.errorString) &&
        resolveCall(library, "mpv_free_node_contents", f.freeNodeContents) &&
        resolveCall(library, "mpv_set_option_string", f.setOptionString) &&
        resolveCall(library, "mpv_command", f.command) &&
        resolveCall(library, "mpv_command_node_async", f.commandNodeAsync) &&
        resolveCall(library, "mpv_set_property", f.setProperty) &&
        resolveCall(library, "mpv_set_property_string", f.setPropertyString) &&
        resolveCall(library, "mpv_get_property", f.getProperty) &&
        resolveCall(library, "mpv_observe_property", f.observeProperty) &&
        resolveCall(library, "mpv_wait_event", f.waitEvent) &&
        resolveCall(library, "mpv_set_wakeup_callback", f.setWakeupCallback) &&
        resolveCall(library, "mpv_render_context_create", f.renderContextCreate) &&
        resolveCall(library, "mpv_render_context_free", f.renderContextFree) &&
        resolveCall(library, "mpv_render_context_render", f.renderContextRender) &&
        resolveCall(library, "mpv_render_context_set_update_callback", f.renderContextSetUpdateCallback) &&
        resolveCall(library, "mpv_render_context_update", f.renderContextUpdate);
    if (!all) {
        tickora::refuseLibraryLackingACall(library, kMpvLibraryName);
        return MpvFunctions{};
    }
    f.loaded = true;
    return f;
}

const MpvFunctions& mpv() {
    static const MpvFunctions functions = openLibrary();
    return functions;
}

}  // namespace

extern "C" {

mpv_handle* mpv_create(void) {
    return mpv().loaded ? mpv().create() : nullptr;
}

int mpv_initialize(mpv_handle* ctx) {
    return mpv().loaded ? mpv().initialize(ctx) : MPV_ERROR_UNINITIALIZED;
}

void mpv_terminate_destroy(mpv_handle* ctx) {
    if (mpv().loaded) mpv().terminateDestroy(ctx);
}

const char* mpv_error_string(int error) {
    return mpv().loaded ? mpv().errorString(error) : "the media library is not available";
}

void mpv_free_node_contents(mpv_node* node) {
    if (mpv().loaded) mpv().freeNodeContents(node);
}

int mpv_set_option_string(mpv_handle* ctx, const char* name, const char* data) {
    return mpv().loaded ? mpv().setOptionString(ctx, name, data) : MPV_ERROR_UNINITIALIZED;
}

int mpv_command(mpv_handle* ctx, const char** args) {
    return mpv().loaded ? mpv().command(ctx, args) : MPV_ERROR_UNINITIALIZED;
}

int mpv_command_node_async(mpv_handle* ctx, uint64_t reply_userdata, mpv_node* args) {
    return mpv().loaded ? mpv().commandNodeAsync(ctx, reply_userdata, args) : MPV_ERROR_UNINITIALIZED;
}

int mpv_set_property(mpv_handle* ctx, const char* name, mpv_format format, void* data) {
    return mpv().loaded ? mpv().setProperty(ctx, name, format, data) : MPV_ERROR_UNINITIALIZED;
}

int mpv_set_property_string(mpv_handle* ctx, const char* name, const char* data) {
    return mpv().loaded ? mpv().setPropertyString(ctx, name, data) : MPV_ERROR_UNINITIALIZED;
}

int mpv_get_property(mpv_handle* ctx, const char* name, mpv_format format, void* data) {
    return mpv().loaded ? mpv().getProperty(ctx, name, format, data) : MPV_ERROR_UNINITIALIZED;
}

int mpv_observe_property(mpv_handle* mpv_, uint64_t reply_userdata, const char* name, mpv_format format) {
    return mpv().loaded ? mpv().observeProperty(mpv_, reply_userdata, name, format) : MPV_ERROR_UNINITIALIZED;
}

mpv_event* mpv_wait_event(mpv_handle* ctx, double timeout) {
    return mpv().loaded ? mpv().waitEvent(ctx, timeout) : nullptr;
}

void mpv_set_wakeup_callback(mpv_handle* ctx, void (*cb)(void* d), void* d) {
    if (mpv().loaded) mpv().setWakeupCallback(ctx, cb, d);
}

int mpv_render_context_create(mpv_render_context** res, mpv_handle* mpv_, mpv_render_param* params) {
    return mpv().loaded ? mpv().renderContextCreate(res, mpv_, params) : MPV_ERROR_UNINITIALIZED;
}

void mpv_render_context_free(mpv_render_context* ctx) {
    if (mpv().loaded) mpv().renderContextFree(ctx);
}

int mpv_render_context_render(mpv_render_context* ctx, mpv_render_param* params) {
    return mpv().loaded ? mpv().renderContextRender(ctx, params) : MPV_ERROR_UNINITIALIZED;
}

void mpv_render_context_set_update_callback(mpv_render_context* ctx, mpv_render_update_fn callback,
                                            void* callback_ctx) {
    if (mpv().loaded) mpv().renderContextSetUpdateCallback(ctx, callback, callback_ctx);
}

uint64_t mpv_render_context_update(mpv_render_context* ctx) {
    return mpv().loaded ? mpv().renderContextUpdate(ctx) : 0;
}

}  // extern "C"
