// One share request as it moves through its steps: choosing how to share,
// preparing the library file, sharing or uploading it, and the choices after
// an upload. A plain value: every step and alert handler works on its own
// copy; only the upload keeps one in a shared box so its continuation can
// record the uploaded file's address.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/files/TKImportExportDataType.h"

namespace tickora {

class Preset;
class Setlist;
class SharePresenter;

struct SharePackage {
    // How attached files go into the file (the stored option's raw values).
    static constexpr std::int64_t kNoAttachments = 0;
    static constexpr std::int64_t kAllAttachments = 2;

    // `playlists` when playlists are shared, else `presets`.
    TKImportExportDataType type = TKImportExportDataType::presets;
    // What goes into the file: one of the two lists, by `type`.
    std::vector<std::shared_ptr<Preset>> presets;
    std::vector<std::shared_ptr<Setlist>> playlists;
    std::int64_t itemCount = 0;
    // "1 Preset", "3 Playlists".
    std::string description;
    TKDataSourceOrDestination destination = TKDataSourceOrDestination::notSet;
    // The single item's cleaned name, else empty; the typed title for a website upload.
    std::string title;
    std::string fileName;
    std::optional<std::filesystem::path> dataURL;
    std::optional<std::string> youtubeVideoID;
    std::string uploadURL;
    std::int64_t includeFileAttachments = kNoAttachments;
    std::string originalClipboardContents;
    // The uploaded file's full address on the website, after a successful upload.
    std::string libraryURL;
    // The calling screen with its anchor: sheets and alerts are shown through it.
    std::shared_ptr<SharePresenter> presenter;
};

}  // namespace tickora
