/*
 * These static accessors read the installed StoreServices and call its entry, or use a fallback
 * when the entry is empty. Each call takes its own shared pointer from current(), which keeps that
 * set of entries alive until the call returns, even if another set is installed meanwhile. The
 * fallbacks are plain: empty results, zero counts, the developer log, a simple URL parse and
 * character escaping. The attachment-folder fallbacks also create the folder on disk.
 */
#include "store/StoreServices.h"

#include <system_error>

#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/ServiceCensus.h"
#include "platform/URLComponents.h"
#include "store/InstalledServices.h"

namespace tickora {

void StoreServices::install(StoreServices services) {
    InstalledServices<StoreServices>::install(std::move(services));
}

std::shared_ptr<const StoreServices> StoreServices::current() {
    return InstalledServices<StoreServices>::current();
}

Dictionary StoreServices::getDetailsOfSoundIndex(std::int64_t soundIndex) {
    const auto s = current();
    return s->detailsOfSoundIndex ? s->detailsOfSoundIndex(soundIndex) : Dictionary{};
}

std::optional<ObjectID> StoreServices::loadedPresetID() {
    const auto s = current();
    return s->currentlyLoadedPresetID ? s->currentlyLoadedPresetID() : std::nullopt;
}

bool StoreServices::validURL(const std::string& text) {
    const auto s = current();
    if (s->isValidURL) return s->isValidURL(text);
    // The fallback rejects empty text. A bare host name with no scheme also fails, because both
    // scheme and host must parse.
    if (text.empty()) return false;
    const auto url = URLComponents::parse(text);
    return url && !url->scheme.empty() && !url->host.empty();
}

std::string StoreServices::videoCodeFrom(const std::string& url) {
    const auto s = current();
    return s->extractVideoCodeFrom ? s->extractVideoCodeFrom(url) : std::string();
}

std::string StoreServices::presetNameWithIconFor(const std::string& name) {
    const auto s = current();
    // The fallback is the escaped name, so markup in a name shows as text.
    return s->presetNameWithIcon ? s->presetNameWithIcon(name) : escapedRichText(name);
}

// Only four ASCII characters change. For example, a<b & "c" becomes a&lt;b &amp; &quot;c&quot;.
// UTF-8 multibyte sequences pass byte for byte, since none of their bytes match.
std::string StoreServices::escapedRichText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '&':
                escaped += "&amp;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> StoreServices::youtubeID(const std::string& url) {
    const auto s = current();
    return s->youtubeIDWithUrlString ? s->youtubeIDWithUrlString(url) : std::nullopt;
}

namespace {

inline constexpr const char* kFileManagerErrorDomain = "FileManagerError";

// create_directories reports through ec instead of throwing, and a folder that already exists is
// not an error. The is_directory check makes a plain file at that path fail.
Result<std::filesystem::path> folderMadeIfMissing(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        return Error(kFileManagerErrorDomain, 0, "The attachments folder cannot be had: " + folder.string());
    return folder;
}

}  // namespace

void StoreServices::diagnosticsLog(const std::string& message) {
    const auto s = current();
    if (s->writeToDiagnosticsLog)
        s->writeToDiagnosticsLog(message);
    else
        DevLog::write(message);
}

std::vector<std::pair<std::string, std::vector<std::string>>> StoreServices::fontFamilies() {
    const auto s = current();
    return s->installedFonts ? s->installedFonts()
                             : std::vector<std::pair<std::string, std::vector<std::string>>>{};
}

Result<std::filesystem::path> StoreServices::cloudAttachmentsFolder() {
    const auto s = current();
    // An installed entry's result is returned as it is, without creating anything.
    if (s->iCloudFileAttachmentsDir) return s->iCloudFileAttachmentsDir();
    return folderMadeIfMissing(Paths::cloudDrive() / "Documents" / "Attached_Files");
}

Result<std::filesystem::path> StoreServices::localAttachmentsFolder() {
    const auto s = current();
    if (s->localFileAttachmentsDir) return s->localFileAttachmentsDir();
    return folderMadeIfMissing(Paths::applicationSupport() / "Attached_Files");
}

std::int64_t StoreServices::keysNoteCount() {
    const auto s = current();
    // Without an installed entry, the count is 0.
    return s->melodicKeysCount ? s->melodicKeysCount() : 0;
}

std::int64_t StoreServices::bassNoteCount() {
    const auto s = current();
    return s->melodicBassCount ? s->melodicBassCount() : 0;
}

std::optional<Value> StoreServices::zippedFilesFor(const std::vector<std::shared_ptr<Preset>>& presets,
                                                   std::int64_t includeType) {
    const auto s = current();
    return s->zippedFilesForPresets ? s->zippedFilesForPresets(presets, includeType) : std::nullopt;
}

TICKORA_SERVICE_SLOTS(StoreServices, StoreServices::current());

}  // namespace tickora
