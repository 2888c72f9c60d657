// Modules of our own that the program loads the first time one of their
// features is used, not at start: each links Qt libraries (and all under them)
// that only that feature needs, which the dynamic loader would otherwise map
// and relocate before the first screen. A module shares no code or static
// state with the program, only Qt's libraries, and exports one C function.
//
// An installed program finds a module beside itself, in
// <prefix>/<libdir>/tickora; one run from its build tree uses the module that
// build made. A module loaded stays for the process's life: views and objects
// it made may live until the process ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace tickora {

// Where a module of this file name is looked for, in order: under the installed
// program's prefix, then `buildPath` (empty: none).
std::vector<std::filesystem::path> moduleCandidatePaths(const std::string& fileName,
                                                        const std::string& buildPath);

// Loads the first of `candidates` that opens and exports `symbol`, and answers
// that symbol's address; otherwise an error that starts with `failure` and
// says what was tried (`fileName` not installed, when none of them is there).
Result<void*> loadModuleSymbol(const std::vector<std::filesystem::path>& candidates,
                               const std::string& fileName, const char* symbol, const std::string& failure);

}  // namespace tickora
