// The archives of presets and of playlists as a backup of a whole library
// writes them: the same layout as Preset::zipPresets and Setlist::zipSetlists
// give, but streamed into a file one record at a time, with the attached files'
// zip copied in from the disk. So the backup's bytes are never in memory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Error.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

Status writePresetsArchive(const Preset::List& presets, const std::optional<std::string>& groupTag,
                           const std::optional<std::filesystem::path>& filesZip, const std::filesystem::path& file);
Status writeSetlistsArchive(const Setlist::List& setlists, const std::optional<std::string>& groupTag,
                            const std::optional<std::filesystem::path>& filesZip, const std::filesystem::path& file);

}  // namespace tickora
