/*
 * Opens optional libraries with `dlopen`, logging why one failed to open, and closes a library
 * that lacks a needed call after logging its file name.
 */
#include "platform/LibraryOnFirstUse.h"

#include <string>

#include "platform/DevLog.h"

namespace tickora {

void* openLibraryForLife(const char* fileName, const char* purpose) {
    // `RTLD_NOW` binds every symbol at open, so a missing dependency fails here rather than at a
    // later call.
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        DevLog::write(std::string("The ") + purpose + " could not be loaded: " + (why ? why : "unknown"));
        return nullptr;
    }
    return library;
}

void refuseLibraryLackingACall(void* library, const char* fileName) {
    DevLog::write(std::string("A library lacks a call the program makes: ") + fileName);
    dlclose(library);
}

}  // namespace tickora
