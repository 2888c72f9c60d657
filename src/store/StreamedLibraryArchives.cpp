/*
 * Both writers give writeArchiveOfRecords a count and a callback that builds each record's
 * dictionary on demand: presets under kArchivePresets, playlists under kArchiveSetlist.
 */
#include "store/StreamedLibraryArchives.h"

#include "store/LibraryArchive.h"

namespace tickora {

Status writePresetsArchive(const Preset::List& presets, const std::optional<std::string>& groupTag,
                           const std::optional<std::filesystem::path>& filesZip, const std::filesystem::path& file) {
    return writeArchiveOfRecords(
        kArchivePresets, presets.size(), [&](std::size_t i) { return presets[i]->getArchiveDictForExport(); },
        groupTag, filesZip, file);
}

Status writeSetlistsArchive(const Setlist::List& setlists, const std::optional<std::string>& groupTag,
                            const std::optional<std::filesystem::path>& filesZip, const std::filesystem::path& file) {
    return writeArchiveOfRecords(
        kArchiveSetlist, setlists.size(),
        [&](std::size_t i) -> std::optional<Dictionary> {
            // A null playlist entry yields no record.
            if (!setlists[i]) return std::nullopt;
            return setlists[i]->getArchiveDictForExport();
        },
        groupTag, filesZip, file);
}

}  // namespace tickora
