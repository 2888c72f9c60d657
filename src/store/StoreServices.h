// What the store's entities ask of subsystems built above the store. Each owner
// installs its part at start-up (the sound catalogue the sound details, the
// application shell the loaded preset and the link helpers); until then the
// fallback named beside each entry answers, so the store works and tests alone.
// Installed once, read from any context's queue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

class Preset;

struct StoreServices {
    // The details dictionary of a sound number, with its fader label under
    // "kSoundIndexResult_faderLabel". Fallback: an empty dictionary.
    std::function<Dictionary(std::int64_t soundIndex)> detailsOfSoundIndex;
    // The object ID of the preset loaded in the metronome. Fallback: none loaded.
    std::function<std::optional<ObjectID>()> currentlyLoadedPresetID;
    // Link helpers. Fallbacks: a URL is valid when it parses with a scheme and a
    // host; no video code is found in any link.
    std::function<bool(const std::string&)> isValidURL;
    std::function<std::string(const std::string&)> extractVideoCodeFrom;
    std::function<std::optional<std::string>(const std::string&)> youtubeIDWithUrlString;
    // Preset::presetNameWithIcon: the name as rich text (Qt's HTML subset, UTF-8)
    // after the document symbol, as filter descriptions show it. Fallback: the
    // name as rich text without the symbol.
    std::function<std::string(const std::string& name)> presetNameWithIcon;

    // PresetHelpers::zippedFilesForPresetsWithPresets:includeType: the presets'
    // attachment files in the form a library archive keeps under "ArchiveFiles".
    // Fallback: none.
    std::function<std::optional<Value>(const std::vector<std::shared_ptr<Preset>>& presets,
                                       std::int64_t includeType)>
        zippedFilesForPresets;

    // MelodicSounds::shared(): the counts of its keyboard-note and bass-note lists.
    // Fallback: 0, and melodic entries are then left as they are.
    std::function<std::int64_t()> melodicKeysCount;
    std::function<std::int64_t()> melodicBassCount;

    // LogFile::write: one line of the diagnostics log the user can read and send.
    // Fallback: the developer log.
    std::function<void(const std::string& message)> writeToDiagnosticsLog;
    // The font families the platform lists, each with its fonts' names. Fallback: none.
    std::function<std::vector<std::pair<std::string, std::vector<std::string>>>()> installedFonts;
    // FilePicker's attachment folders ("Attached_Files"), created when missing.
    // Fallbacks: the folder in the cloud drive's "Documents", and the one in the
    // application-support folder.
    std::function<Result<std::filesystem::path>()> iCloudFileAttachmentsDir;
    std::function<Result<std::filesystem::path>()> localFileAttachmentsDir;

    // Replaces every entry at once; an entry left empty takes its fallback.
    static void install(StoreServices services);
    static void resetForTesting() { install({}); }

    static Dictionary getDetailsOfSoundIndex(std::int64_t soundIndex);
    static std::optional<ObjectID> loadedPresetID();
    static bool validURL(const std::string& text);
    static std::string videoCodeFrom(const std::string& url);
    static std::optional<std::string> youtubeID(const std::string& url);
    static std::string presetNameWithIconFor(const std::string& name);
    // The text as rich text of its own characters, markup and all.
    static std::string escapedRichText(const std::string& text);
    static void diagnosticsLog(const std::string& message);
    static std::vector<std::pair<std::string, std::vector<std::string>>> fontFamilies();
    static Result<std::filesystem::path> cloudAttachmentsFolder();
    static Result<std::filesystem::path> localAttachmentsFolder();
    static std::int64_t keysNoteCount();
    static std::int64_t bassNoteCount();
    static std::optional<Value> zippedFilesFor(const std::vector<std::shared_ptr<Preset>>& presets,
                                               std::int64_t includeType);

    // The installed entries (a launch test checks that none is left empty).
    static std::shared_ptr<const StoreServices> current();
};

}  // namespace tickora
