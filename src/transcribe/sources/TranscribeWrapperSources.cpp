// New transcribe presets from a picked song: the menu of the five sources, and
// the operations that turn a media file, a video-site link or a music-library
// item into a preset named after the song with the headphone mark, labelled
// with it, in the library or as a playlist item.
//
// Files come from outside: only a regular file (a link is not followed) whose
// extension is plain letters and digits is copied in, under a new UUID name, so
// the stored name can never leave the attachments folder.
#include <algorithm>
#include <cctype>
#include <system_error>

#include "app/shell/Tracking.h"
#include "app/shell/URLHelper.h"
#include "exchange/attachments/FilePicker.h"
#include "library/manage/PresetHelpers.h"
#include "notation/UUID.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "songs/model/TranscribeError.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Tag.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/sources/TranscribeWrapper.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// The longest extension keepableExtension accepts: "m4a" (3 characters) passes, and a 9-character
// one fails.
constexpr std::size_t kMaximumStoredExtension = 8;

// Empty unless a test installs an encoder; encode then falls back to song.jsonData().
std::function<std::optional<std::string>(const TranscribedSong&)>& songEncoder() {
    static std::function<std::optional<std::string>(const TranscribedSong&)> encoder;
    return encoder;
}

std::optional<std::string> encode(const TranscribedSong& song) {
    return songEncoder() ? songEncoder()(song) : song.jsonData();
}

std::string asciiLower(std::string text) {
    // Each byte is cast to unsigned char before tolower, since passing a negative char to
    // std::tolower is undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The extension without its point, as given; none unless it is 1 to 8 ASCII letters or digits.
std::optional<std::string> keepableExtension(const fs::path& file) {
    // path::extension keeps the leading point, so ".mp3" has size 4. A size below 2 means no
    // extension or a lone point: "song." gives ".", which is rejected.
    std::string extension = file.extension().string();
    if (extension.size() < 2) return std::nullopt;
    extension.erase(0, 1);
    if (extension.size() > kMaximumStoredExtension) return std::nullopt;
    // isalnum depends on the locale, so the c > 127 test keeps only ASCII letters and digits. The
    // stored name then holds no separator or point beyond the one added.
    for (unsigned char c : extension)
        if (!std::isalnum(c) || c > 127) return std::nullopt;
    return extension;
}

// Best effort: a name that does not resolve, or a failed remove, is ignored. The error_code
// overload keeps fs::remove from throwing.
void removeStoredFile(const std::string& fileName) {
    auto stored = FilePicker::getURLForFilename(fileName);
    if (!stored.ok()) return;
    std::error_code ignored;
    fs::remove(stored.value(), ignored);
}

void alertFailedCreate(TranscribePresenter& presenting, const Error& error) {
    DevLog::write("!!Failed to createPreset - should show info alert: " + error.localizedDescription);
    presenting.presentAlert(TranscribeWrapper::kFailed, error.localizedDescription, TranscribeWrapper::kOK);
}

// Falls back to a log line when no globalAlert service is installed.
void globalAlert(const std::string& title, const std::string& message) {
    const auto& services = TranscribeWrapper::services();
    if (services.globalAlert)
        services.globalAlert(title, message, TranscribeWrapper::kOK);
    else
        devlog("%s: %s", title.c_str(), message.c_str());
}

}  // namespace

void TranscribeWrapper::setSongEncoderForTesting(
    std::function<std::optional<std::string>(const TranscribedSong&)> encoder) {
    songEncoder() = std::move(encoder);
}

const std::vector<std::string>& TranscribeWrapper::transcribableExtensions() {
    static const std::vector<std::string> extensions = {"mp3", "m4a", "aac", "wav", "mp4", "mov", "m4v", "avi"};
    return extensions;
}

// Checks membership only, with no length or character rules: "Song.MP3" gives "mp3", which is
// true, and "song" has no extension, which is false.
bool TranscribeWrapper::isPotentialTranscribePresetWithFileUrl(const fs::path& file) {
    const std::string extension = file.extension().string();
    if (extension.size() < 2) return false;
    const std::string lower = asciiLower(extension.substr(1));
    const auto& known = transcribableExtensions();
    return std::find(known.begin(), known.end(), lower) != known.end();
}

bool TranscribeWrapper::isPotentialTranscribePresetWithWebUrl(const std::string& url) {
    return URLHelper::youtubeIDWithUrlString(url).has_value();
}

Status TranscribeWrapper::createPresetFromFileURL(const fs::path& file, const std::shared_ptr<Setlist>& playlist,
                                                  std::int64_t index, PresetCompletion completion) {
    DevLog::write("createPresetFromWebURL");
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a regular file is rejected. A status
    // error also yields a non-regular status, so that case is rejected too.
    if (!fs::is_regular_file(fs::symlink_status(file, ec)))
        return TranscribeError::invalidFileURL().asError();
    const auto extension = keepableExtension(file);
    if (!extension) return TranscribeError::invalidFileURL().asError();
    const notation::UUID id;
    // The stored name is a new UUID plus the extension in its given letter case, for example
    // "<uuid>.MP3".
    const std::string newFileName = id.uuidString() + "." + *extension;
    // The title comes from the original file name without its extension: "Take 1.wav" gives "Take
    // 1".
    const std::string title = file.stem().string();
    // A failed copy returns before any preset is attempted, so there is nothing to remove.
    if (auto stored = FilePicker::saveToAppropriatePlaceWithFileName(file, newFileName); !stored.ok())
        return stored.error();
    const TranscribedSong song = TranscribeModel::songFromFileName(newFileName, "-");
    if (!createPresetFromSong(song, title, playlist, index, std::move(completion))) {
        // Nothing refers to the copy: it would only take room.
        removeStoredFile(newFileName);
    }
    // Also returned after an encoding failure; in that case the completion has already received
    // null.
    return Status::success();
}

Status TranscribeWrapper::createPresetFromYoutubeSource(const std::string& videoIdOrLink,
                                                        const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                                        PresetCompletion completion) {
    DevLog::write("createPreset fro youtube url or id");
    const TranscribedSong song = TranscribeModel::songFromVideoLink(videoIdOrLink, kYouTubeTitle);
    createPresetFromSong(song, kYouTubeTitle, playlist, index, std::move(completion));
    return Status::success();
}

bool TranscribeWrapper::createPresetFromSong(const TranscribedSong& song, const std::string& title,
                                             const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                             PresetCompletion completion) {
    // The song is encoded up front on the caller's thread, so a failure is reported at once:
    // completion(nullptr) and false.
    const auto json = encode(song);
    if (!json) {
        DevLog::write("Couldn't get song or song data");
        if (completion) completion(nullptr);
        return false;
    }
    // The rest runs later on the main queue. The lambda holds its own copies of the song, JSON,
    // title and completion, so the caller's objects need not outlive this call.
    DispatchQueue::main().async([song, json = *json, title, playlist, index, completion = std::move(completion)] {
        // The preset name is the title with kHeadphones appended; the same text names the label
        // added below.
        const std::string name = title + kHeadphones;
        Tracking::logProductAnalyticsEventWithName("transcribe used");
        Tracking::logEventWithName("transcribe_used");
        auto context = CoreDataManager::sharedManager().viewContext();
        // With no store context the completion gets null and nothing is made; the tracking events
        // above have already been logged.
        if (!context) {
            devlog("No store to make the transcribe preset in");
            if (completion) completion(nullptr);
            return;
        }
        std::shared_ptr<Preset> made;
        // `made` is read right after this call, so only a preset handed to the callback during the
        // call is picked up.
        PresetHelpers::createBasePreset(name, playlist, index, std::nullopt, *context,
                                        [&made](const std::shared_ptr<Preset>& preset) { made = preset; });
        if (made) {
            made->setIsSongValue(true);
            // The length starts at 0 until savedSong writes the real one on the first save.
            made->setSongLengthValue(0);
            // The id stored is the song's own, so the preset's transcribeID and its JSON agree,
            // and presetIsTranscribePreset can parse it.
            made->setTranscribeID(song.id.uuidString());
            made->setTranscribeData(Data(json.begin(), json.end()));
            if (auto label = Tag::getOrCreateTagWithName(std::string(kHeadphones), *made->managedObjectContext()))
                made->addPresetHasTagsObject(label);
            // The context is saved only when a preset was made.
            CoreDataManager::sharedManager().saveContext();
        }
        // Called in both cases: with the new preset, or with null when createBasePreset gave none.
        if (completion) completion(made);
    });
    return true;
}

void TranscribeWrapper::handlePickedFile(const std::shared_ptr<TranscribePresenter>& presenting,
                                         const fs::path& file, const std::shared_ptr<Setlist>& playlist,
                                         std::int64_t index, PresetCompletion completion) {
    DevLog::write("!!Picked " + file.string());
    // A failure is shown as an alert over the presenting screen; the completion is not called
    // then.
    if (auto created = createPresetFromFileURL(file, playlist, index, std::move(completion)); !created.ok())
        alertFailedCreate(*presenting, created.error());
}

MenuItem TranscribeWrapper::transcribeMenuWithPresentingController(
    const std::shared_ptr<TranscribePresenter>& presenting, const std::shared_ptr<Setlist>& playlist,
    const std::string& title, std::int64_t index, PresetCompletion completion) {
    // The wrapper lives for the whole process, so an action always finds it.
    TranscribeWrapper* self = this;
    std::vector<MenuItem> actions;

    // Each action copies presenting, playlist, index and completion, so the menu's actions still
    // work after this call returns.
    actions.push_back(MenuItem::action("Apple Music", "apple.logo", [=] {
        self->mediaPickerManager = presenting->presentAppleMusicPicker(
            [=](const std::optional<MusicLibraryItem>& item, const std::optional<std::string>& itemTitle) {
                // Cleared first, since the picker has reported and its handle is no longer needed.
                self->mediaPickerManager.reset();
                if (!item || !itemTitle) {
                    DevLog::write("No media item selected or authorization failed.");
                    return;
                }
                DevLog::write("Selected media item: " + item->file.string() + " " + *itemTitle);
                auto song = TranscribeModel::songFromMediaItem(*item, notation::UUID());
                if (!song.ok()) {
                    globalAlert(kWhoops, song.error().localizedDescription);
                    return;
                }
                // Encoded here only to raise an alert on failure; createPresetFromSong encodes the
                // song again.
                if (!encode(song.value())) {
                    DevLog::write("Couldn't get song or song data");
                    globalAlert(kWhoops, kCantCreateSongData);
                    return;
                }
                createPresetFromSong(song.value(), *itemTitle, playlist, index, completion);
            });
    }));

    actions.push_back(MenuItem::action("YouTube", "play.rectangle.fill", [=] {
        DevLog::write("!!get from YouTube");
        self->youTubePicker = presenting->presentYouTubePicker([=](const std::optional<std::string>& videoId) {
            // A missing id only writes a log line and makes no preset.
            if (!videoId) {
                DevLog::write("No URL");
                return;
            }
            DevLog::write("Got youtube URL : " + *videoId);
            if (auto created = createPresetFromYoutubeSource(*videoId, playlist, index, completion); !created.ok())
                alertFailedCreate(*presenting, created.error());
        });
    }));

    actions.push_back(MenuItem::action("Files", "folder", [=] {
        DevLog::write("!!get from Files");
        DevLog::write("!!presentDocumentPicker");
        self->documentPicker =
            presenting->presentDocumentPicker([=](const std::optional<std::vector<fs::path>>& files) {
                DevLog::write("!!documentPickerOnFileSelected");
                self->documentPicker.reset();
                if (!files || files->empty()) {
                    DevLog::write("!!Nothing selected, or self disappeard");
                    return;
                }
                // Only the first picked file is used.
                self->handlePickedFile(presenting, files->front(), playlist, index, completion);
            });
    }));

    // The video library and the camera report one file each, the picker's field
    // cleared first; the camera's preset waits until its sheet has closed.
    auto pickedVideo = [=](PickerHandle TranscribeWrapper::*field, PresetCompletion done) {
        return [=](const std::optional<fs::path>& file) {
            (self->*field).reset();
            if (!file) {
                DevLog::write("!!Nothing selected, or self disappeard");
                return;
            }
            self->handlePickedFile(presenting, *file, playlist, index, done);
        };
    };
    actions.push_back(MenuItem::action("Video Library", "film", [=] {
        DevLog::write("!!get from Photos");
        self->videoPicker = presenting->presentVideoPicker(pickedVideo(&TranscribeWrapper::videoPicker, completion));
    }));
    actions.push_back(MenuItem::action("Take a Video", "video.circle.fill", [=] {
        DevLog::write("!!get from camera");
        // The camera's completion is delayed by kCameraCompletionDelay seconds on the main queue,
        // counted from when the preset is made.
        auto delayed = [completion](const std::shared_ptr<Preset>& p) {
            DispatchQueue::main().asyncAfter(kCameraCompletionDelay, [completion, p] {
                if (completion) completion(p);
            });
        };
        self->videoCapture = presenting->presentVideoCapture(pickedVideo(&TranscribeWrapper::videoCapture, delayed));
    }));

    // The submenu holds the five actions in the order they were pushed.
    return MenuItem::submenu(title, "doc.text.below.ecg", std::move(actions));
}

}  // namespace tickora
