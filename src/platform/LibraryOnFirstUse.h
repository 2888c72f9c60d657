// Shared libraries the program opens the first time one of their calls is made
// instead of linking them. A linked library, and everything it depends on, is
// mapped and relocated by the dynamic loader before the first line of `main`;
// for the libraries only some runs need (the media player's, the web client's,
// the speech synthesizer's) that cost fell on every start. Each such library
// gets a file of forwarding definitions of the calls the program makes, which
// open the library through these helpers and answer an error when it cannot be
// opened.
#pragma once

#include <dlfcn.h>

namespace tickora {

// Opens the library by its file name with its interface version (a later major
// version may change the calls, so only this one is taken), for the rest of the
// program's life: handles and callbacks may outlive any one user. Null when it
// cannot be opened; the developer log then says why, naming `purpose`.
void* openLibraryForLife(const char* fileName, const char* purpose);

// Finds one call of an opened library; false when the library lacks it.
template <typename Function>
bool resolveCall(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// A library without one of the calls is not the version built against: logged
// and closed again, so that none of its calls is used.
void refuseLibraryLackingACall(void* library, const char* fileName);

}  // namespace tickora
