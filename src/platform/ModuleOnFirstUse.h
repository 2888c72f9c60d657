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
#include <optional>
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

// One module, loaded the first time its symbol is asked for: the answer, the
// symbol or why not (logged once), is kept for the process's life.
class ModuleOnFirstUse {
  public:
    ModuleOnFirstUse(std::string fileName, std::string buildPath, const char* symbol, std::string failure);

    Result<void*> symbol();
    bool isLoaded() const;
    // Tests: load this file instead at the next `symbol` (empty: the usual
    // places). A module already opened stays open and is found again.
    void setModuleFileForTesting(const std::string& file);

  private:
    std::string fileName_;
    std::string buildPath_;
    const char* symbol_;
    std::string failure_;
    std::string fileForTesting_;
    std::optional<Result<void*>> loaded_;
};

}  // namespace tickora
