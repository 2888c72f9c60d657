// Sound-number helpers the melodic keyboard and the line transposition share,
// and the clean-up of the temporary folder.
#include <filesystem>
#include <system_error>

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"

namespace tickora {

std::int64_t AppData::instrumentForSoundNum(std::int64_t soundNum) {
    return soundNum >= 1000 && soundNum <= 1099 ? 0 : 1;
}

std::int64_t AppData::melodicNoteIndexForSoundNum(std::int64_t soundNum) {
    auto services = AppDataServices::current();
    const std::int64_t keys = services->melodicKeysCount ? services->melodicKeysCount() : 0;
    const std::int64_t note = soundNum % 100;
    return keys == 0 ? note : note % keys;
}

// Only the private folder itself is emptied: when its place holds a link (to
// /tmp, say) nothing is removed, and links inside it are removed as links,
// never followed into what they point at.
void AppData::clearTmpDirectory() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = Paths::temporary();
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (ec || !fs::is_directory(status)) {
        devlog("Not clearing %s: not the private temporary folder", folder.c_str());
        return;
    }
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
    }
}

}  // namespace tickora
