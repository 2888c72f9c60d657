// Sound-number helpers the melodic keyboard and the line transposition share,
// and the clean-up of the temporary folder.
#include <filesystem>
#include <system_error>

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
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

void AppData::clearTmpDirectory() {
    std::error_code ec;
    const auto folder = Paths::temporary();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code removeError;
        std::filesystem::remove_all(entry.path(), removeError);
    }
}

}  // namespace tickora
