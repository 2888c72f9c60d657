// What the importer decides about one incoming record before and after the
// store imports it: whether its creation date is one of the records the
// application keeps for itself (a file shared by another user or taken from the
// public library is someone else's data: it may add and replace the user's
// presets and playlists, never these), and what the store reported.
#pragma once

#include <optional>

#include "platform/Date.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

// The import preset, clipboard, daily log, undo, default, template and default
// polyrhythm presets, the built-in demo presets, the archive and the trash.
bool isSystemPresetDate(Date created);
// The import, clipboard and quick-access playlists and the default playlist.
bool isSystemPlaylistDate(Date created);

// The creation date inside a preset or playlist record, when it has one.
std::optional<Date> presetRecordCreationDate(const Value& record);
std::optional<Date> playlistRecordCreationDate(const Value& record);

// What the store's record import reported: code 0 with one of the status names,
// or anything else (bad data, no status at all).
enum class RecordImportOutcome { created, overwritten, skipped, unclassified };
RecordImportOutcome recordImportOutcome(const Error& status);

}  // namespace tickora
