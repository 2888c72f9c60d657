/*
 * Finds the folder that holds the sample files and builds paths to named samples inside it.
 * soundsFolder tries these in turn: a test override, a non-empty TICKORA_SOUNDS variable, the
 * resources "sounds" directory if it exists, and then the compiled-in generated directory if it
 * exists. Failing all of them, it still returns the resources path. soundFilePath and
 * soundFileExists both go through soundsFolder, so an override set under the mutex affects every
 * later lookup.
 */
#include "sounds/SoundFiles.h"

#include <cstdlib>
#include <mutex>

#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace tickora::sounds {

namespace {
std::mutex gMutex;
fs::path gOverride;
}  // namespace

fs::path soundsFolder() {
    {
        std::lock_guard lock(gMutex);
        // The lock covers only reading the override, so the environment and filesystem checks
        // below run unlocked.
        if (!gOverride.empty()) return gOverride;
    }
    if (const char* env = std::getenv("TICKORA_SOUNDS"); env && *env) return fs::path(env);
    // An installed program carries its samples among its resources; one run from
    // its build tree reads those the build generated.
    const fs::path installed = Paths::resources() / "sounds";
    std::error_code ec;
    if (fs::is_directory(installed, ec)) return installed;
#ifdef TICKORA_GENERATED_SOUNDS_DIR
    if (fs::is_directory(TICKORA_GENERATED_SOUNDS_DIR, ec)) return fs::path(TICKORA_GENERATED_SOUNDS_DIR);
#endif
    return installed;
}

void setSoundsFolderForTesting(const fs::path& folder) {
    std::lock_guard lock(gMutex);
    gOverride = folder;
}

fs::path soundFilePath(const std::string& name, const std::string& type) {
    if (name.empty()) return {};
    // An empty type gives the bare name; otherwise "kick" with "wav" becomes "kick.wav".
    return Paths::safeChild(soundsFolder(), type.empty() ? name : name + "." + type);
}

bool soundFileExists(const std::string& name, const std::string& type) {
    auto path = soundFilePath(name, type);
    std::error_code ec;
    // An empty path counts as missing. The error_code overload turns filesystem errors into false
    // instead of throwing.
    return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace tickora::sounds
