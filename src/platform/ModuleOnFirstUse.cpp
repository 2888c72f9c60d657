/*
 * Finds a module file in its candidate places, opens it with dlopen and answers the address of one
 * exported symbol. moduleCandidatePaths builds the ordered list, loadModuleSymbol walks it and
 * collects why each entry failed, and ModuleOnFirstUse::symbol runs the two once and caches the
 * result, success or error, until setModuleFileForTesting clears it.
 */
#include "platform/ModuleOnFirstUse.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/DevLog.h"

namespace fs = std::filesystem;

namespace tickora {

std::vector<fs::path> moduleCandidatePaths(const std::string& fileName, const std::string& buildPath) {
    std::vector<fs::path> paths;
    std::error_code ec;
    // /proc/self/exe names the running binary, and two parent_path steps go from
    // <prefix>/bin/program up to <prefix>. For example, /usr/bin/tickora gives
    // /usr/<libdir>/tickora/<fileName>.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        paths.push_back(program.parent_path().parent_path() / TICKORA_INSTALL_LIBDIR / "tickora" / fileName);
    if (!buildPath.empty()) paths.emplace_back(buildPath);
    return paths;
}

Result<void*> loadModuleSymbol(const std::vector<fs::path>& candidates, const std::string& fileName,
                               const char* symbol, const std::string& failure) {
    std::string tried;
    for (const auto& path : candidates) {
        std::error_code ec;
        // Absent paths are skipped without a note, so `tried` stays empty when none exists and the
        // error then says the module is not installed.
        if (!fs::is_regular_file(path, ec)) continue;
        // Never closed: what the module made may live until the process ends.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            // Reasons are joined with "; " so that one error lists every candidate that failed.
            tried += std::string(tried.empty() ? "" : "; ") + (why ? why : path.string() + " does not load");
            continue;
        }
        if (void* address = ::dlsym(module, symbol)) {
            DevLog::write("Loaded " + path.string());
            return Result<void*>(address);
        }
        tried += std::string(tried.empty() ? "" : "; ") + path.string() + " lacks " + symbol;
    }
    if (tried.empty()) tried = fileName + " is not installed";
    return Result<void*>(Error("ModuleOnFirstUse", 1, failure + ": " + tried));
}

ModuleOnFirstUse::ModuleOnFirstUse(std::string fileName, std::string buildPath, const char* symbol,
                                   std::string failure)
    : fileName_(std::move(fileName)),
      buildPath_(std::move(buildPath)),
      symbol_(symbol),
      failure_(std::move(failure)) {}

Result<void*> ModuleOnFirstUse::symbol() {
    // A cached failure is returned as well, so a missing module is searched for and logged only
    // once.
    if (loaded_) return *loaded_;
    const auto candidates = fileForTesting_.empty() ? moduleCandidatePaths(fileName_, buildPath_)
                                                    : std::vector<fs::path>{fileForTesting_};
    loaded_ = loadModuleSymbol(candidates, fileName_, symbol_, failure_);
    if (!loaded_->ok()) DevLog::write(loaded_->error().localizedDescription);
    return *loaded_;
}

bool ModuleOnFirstUse::isLoaded() const {
    return loaded_ && loaded_->ok();
}

void ModuleOnFirstUse::setModuleFileForTesting(const std::string& file) {
    fileForTesting_ = file;
    loaded_.reset();
}

}  // namespace tickora
