// Showing a transcribe preset's song in the main screen's transcribe area,
// starting and stopping it with the transport, and writing the model's saves
// and exports back into the preset.
#include "transcribe/sources/TranscribeWrapper.h"

#include <algorithm>
#include <cstdint>

#include "exchange/attachments/FilePicker.h"
#include "library/manage/PresetHelpers.h"
#include "notation/UUID.h"
#include "platform/Date.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ServiceCensus.h"
#include "songs/model/SongFileLocation.h"
#include "songs/model/TranscribeError.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

namespace {

// Function-local static, so the services live for the whole process. Until installServices runs
// they are a default-constructed Services: empty functions and a null area. Callers test for these
// before use; for example, loadTranscribeView only logs when transcribeArea is null.
TranscribeWrapper::Services& installedServices() {
    static TranscribeWrapper::Services services;
    return services;
}

// Empty until a test installs a factory. It is handed to TranscribeModel::create on every load,
// and an empty one leaves the choice of player to the model.
TranscribeModel::ProviderFactory& providerFactory() {
    static TranscribeModel::ProviderFactory factory;
    return factory;
}

// A preset counts as a transcribe preset only when its transcribeID parses as a UUID. An empty id
// is turned down before parsing, and any text that fromString rejects also gives nullopt.
std::optional<notation::UUID> transcribeUUID(const Preset& preset) {
    const std::string id = preset.transcribeID();
    if (id.empty()) return std::nullopt;
    return notation::UUID::fromString(id);
}

}  // namespace

// Allocated once and never deleted, so the wrapper outlives every callback that captures `this`,
// such as the picker and locate handlers below. Its destructor never runs.
TranscribeWrapper& TranscribeWrapper::shared() {
    static TranscribeWrapper* wrapper = new TranscribeWrapper();
    return *wrapper;
}

void TranscribeWrapper::installServices(Services services) { installedServices() = std::move(services); }

const TranscribeWrapper::Services& TranscribeWrapper::services() { return installedServices(); }
TICKORA_SERVICE_SLOTS(TranscribeWrapperServices, TranscribeWrapper::services());

// removeTranscribeView runs first, while songModel_ and host_ are still set, so the player is
// paused and the host's screen removed before the pickers, services, encoder and factory are
// cleared.
void TranscribeWrapper::resetForTesting() {
    auto& wrapper = shared();
    wrapper.removeTranscribeView();
    wrapper.mediaPickerManager.reset();
    wrapper.documentPicker.reset();
    wrapper.youTubePicker.reset();
    wrapper.videoPicker.reset();
    wrapper.videoCapture.reset();
    installedServices() = {};
    setSongEncoderForTesting(nullptr);
    setProviderFactoryForTesting(nullptr);
}

void TranscribeWrapper::setProviderFactoryForTesting(TranscribeModel::ProviderFactory factory) {
    providerFactory() = std::move(factory);
}

bool TranscribeWrapper::presetIsTranscribePreset(const Preset& preset) { return transcribeUUID(preset).has_value(); }

bool TranscribeWrapper::presetIsAlreadyLoaded(const Preset& preset) const {
    // Compared as identifiers: a lower-case id in an older preset names the
    // same song as the upper-case text kept here, and reloading it would
    // restart the song for nothing.
    const auto id = transcribeUUID(preset);
    // A missing id on either side means no match: the preset is not a transcribe preset, or
    // nothing is loaded because removeTranscribeView reset transcribeID.
    if (!id || !transcribeID) return false;
    const auto loaded = notation::UUID::fromString(*transcribeID);
    return loaded && *loaded == *id;
}

void TranscribeWrapper::loadTranscribeView(Preset& preset, std::function<void(bool playing)> playButton,
                                           std::function<void()> stopBecauseOfError) {
    // Only the installed main-screen area is used. With none installed (before start-up, or after
    // resetForTesting), nothing is shown and only a log line is written.
    auto area = services().transcribeArea;
    if (!area) {
        devlog("No transcribe area to show the song in");
        return;
    }
    // The preset must already be owned by a shared_ptr; otherwise shared_from_this throws
    // std::bad_weak_ptr. The shared pointer is what the save and export callbacks capture.
    auto shared = std::static_pointer_cast<Preset>(preset.shared_from_this());
    loadTranscribeViewIntoParentView(area, shared, std::move(playButton), std::move(stopBecauseOfError));
}

void TranscribeWrapper::loadTranscribeViewIntoParentView(const std::shared_ptr<TranscribePresenter>& parent,
                                                         const std::shared_ptr<Preset>& preset,
                                                         std::function<void(bool playing)> playButtonHandler,
                                                         std::function<void()> stopBecauseOfError) {
    if (!parent || !preset) return;
    const auto id = transcribeUUID(*preset);
    if (!id) {
        DevLog::write(kNoIdMessage);
        parent->presentAlert(kFailed, kNoIdMessage, kOK);
        return;
    }
    // Stored in uuidString form before the data check. A preset with an id but no data therefore
    // still matches presetIsAlreadyLoaded, even though only an alert is shown.
    transcribeID = id->uuidString();
    const Data data = preset->transcribeData();
    if (data.empty()) {
        DevLog::write(kNoDataMessage);
        parent->presentAlert(kFailed, kNoDataMessage, kOK);
        return;
    }
    // The date is touched on every open, before decoding, so even a song that fails to decode
    // marks the preset as modified.
    preset->setDateModified(Date::now());

    // The data bytes are viewed as text without a copy; the view only has to last for the decode
    // call.
    auto song = TranscribedSong::decode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    std::shared_ptr<TranscribeModel> model;
    std::optional<std::string> errorText;
    std::optional<std::string> missingFile;
    // These copies are kept for the Locate File retry, because the originals are moved into the
    // model's handlers below.
    const auto playAgain = playButtonHandler;
    const auto stopAgain = stopBecauseOfError;
    if (song.ok()) {
        TranscribedSong opened = song.value();
        // The preset's name takes the place of whatever title the stored JSON has, and an empty
        // name clears that title.
        if (preset->name().empty())
            opened.title.reset();
        else
            opened.title = preset->name();
        TranscribeModel::Handlers handlers;
        // The model may save from any thread, so the write-back is posted to the main queue and
        // runs there in posting order. The lambda holds the preset strongly until the save lands;
        // savedSong then checks the metronome count to notice a deleted preset.
        handlers.onSave = [preset](const std::string&, const std::string& json, std::int64_t seconds,
                                   std::int64_t tempo, notation::TimeSignature timeSig,
                                   const std::optional<std::string>& title) {
            DispatchQueue::main().async([preset, json, seconds, tempo, timeSig, title] {
                savedSong(preset, json, seconds, tempo, timeSig, title);
            });
        };
        handlers.onExportPDF = [preset](const std::string& path) { return exportedPDF(preset, path); };
        // A song let go of can still hear from its player: a file that could not
        // be read says so from the player's own thread, later on a busy machine,
        // when another song may be playing. Only the shown song drives the
        // host's transport.
        auto self = std::make_shared<std::weak_ptr<TranscribeModel>>();
        // True only while songModel_ is non-null and is this very model. Once removeTranscribeView
        // clears songModel_, or a later load replaces it, calls from the old model are dropped.
        const auto isShown = [this, self] { return songModel_ && songModel_ == self->lock(); };
        handlers.playButtonHandler = [isShown, handler = std::move(playButtonHandler)](bool playing) {
            if (handler && isShown()) handler(playing);
        };
        handlers.stopBecauseOfError = [isShown, handler = std::move(stopBecauseOfError)] {
            if (handler && isShown()) handler();
        };
        auto created = TranscribeModel::create(std::move(opened), std::move(handlers), providerFactory());
        if (created.ok()) {
            model = created.value();
            *self = model;
        } else {
            errorText = created.error().localizedDescription;
            // Worked out from the decoded song rather than from `opened`, which has been moved
            // into create.
            missingFile = missingSongFile(song.value(), created.error());
        }
    } else {
        errorText = song.error().localizedDescription;
    }
    // On failure songModel_ becomes null and the area's model carries the error text. On success
    // the text is passed as nullopt, so the song is shown instead.
    songModel_ = model;
    parentTranscribeModel_ = std::make_shared<ParentTranscribeModel>(model, model ? std::nullopt : errorText);
    // Only a file-system song whose attachment file is missing gets the Locate offer. Weak
    // pointers keep the offer from holding the area or the preset alive.
    if (missingFile) {
        std::weak_ptr<TranscribePresenter> weakParent = parent;
        std::weak_ptr<Preset> weakPreset = preset;
        parentTranscribeModel_->offerToLocate(
            *missingFile, [this, weakParent, weakPreset, name = *missingFile, playAgain, stopAgain] {
                locateMissingSongFile(weakParent.lock(), weakPreset.lock(), name, playAgain, stopAgain);
            });
    }
    // Recorded so removeTranscribeView can take the screen away and the locate callback can check
    // that this area still hosts the song.
    host_ = parent;
    parent->showTranscribeScreen(parentTranscribeModel_);
}

std::optional<std::string> TranscribeWrapper::missingSongFile(const TranscribedSong& song,
                                                              const Error& error) {
    // Both the domain and the code must match, because a code is only meaningful within its own
    // domain.
    const bool notFound = error.domain == kTranscribeErrorDomain &&
                          error.code == static_cast<std::int64_t>(TranscribeError::Case::cannotFindAudioFile);
    // Restricted to file-system sources whose file name is an attachment name; a video-link song
    // or any other name gets no offer.
    if (!notFound || song.sourceType != SongSourceType::fileSystem || !song.fileName ||
        !SongFileLocation::isAttachmentName(*song.fileName))
        return std::nullopt;
    return song.fileName;
}

void TranscribeWrapper::locateMissingSongFile(const std::shared_ptr<TranscribePresenter>& parent,
                                              const std::shared_ptr<Preset>& preset,
                                              const std::string& fileName,
                                              std::function<void(bool playing)> playButtonHandler,
                                              std::function<void()> stopBecauseOfError) {
    if (!parent || !preset) return;
    std::weak_ptr<TranscribePresenter> weakParent = parent;
    std::weak_ptr<Preset> weakPreset = preset;
    // The handle is kept so the picker lives until it reports, and the callback clears it first.
    documentPicker = parent->presentDocumentPicker(
        [this, weakParent, weakPreset, fileName, playButtonHandler,
         stopBecauseOfError](const std::optional<std::vector<std::filesystem::path>>& files) {
            documentPicker.reset();
            auto parent = weakParent.lock();
            auto preset = weakPreset.lock();
            if (!parent || !preset || !files || files->empty()) return;
            // Put in place under the name the song already has: the preset's
            // data stays as it was, and so does every copy of it.
            const Status stored = FilePicker::saveToAppropriatePlaceWithFileName(files->front(), fileName);
            if (!stored.ok()) {
                parent->presentAlert(kFailed, stored.error().localizedDescription, kOK);
                return;
            }
            // Only the area that still shows this preset opens the song again.
            if (host_ != parent || !presetIsAlreadyLoaded(*preset)) return;
            // Reloads with the same handlers. This replaces songModel_ and the area's model with
            // fresh ones that can now find the stored file.
            loadTranscribeViewIntoParentView(parent, preset, playButtonHandler, stopBecauseOfError);
        });
}

void TranscribeWrapper::removeTranscribeView() {
    // Pauses and seeks back before songModel_ is released, in the same way as stop(). In
    // transcribe mode the playhead returns to lastSeekPosition and the view scrolls to the
    // selected bar.
    if (songModel_) {
        if (auto player = songModel_->songPlayer()) player->pause();
        if (songModel_->isTranscribeMode.get()) {
            songModel_->seekToLocation(songModel_->lastSeekPosition);
            songModel_->scrollToSelectedBar();
        }
    }
    if (host_) host_->removeTranscribeScreen();
    host_.reset();
    songModel_.reset();
    parentTranscribeModel_.reset();
    // With transcribeID cleared, presetIsAlreadyLoaded answers false for every preset until the
    // next load.
    transcribeID.reset();
}

void TranscribeWrapper::start() {
    // Does nothing when no song is shown.
    if (songModel_) songModel_->startPlayback();
}

void TranscribeWrapper::stop() {
    if (!songModel_) return;
    if (auto player = songModel_->songPlayer()) player->pause();
    // In transcribe mode, stopping returns to the last seek position instead of leaving the
    // playhead where it paused.
    if (songModel_->isTranscribeMode.get()) {
        songModel_->seekToLocation(songModel_->lastSeekPosition);
        songModel_->scrollToSelectedBar();
    }
}

void TranscribeWrapper::savedSong(const std::shared_ptr<Preset>& preset, const std::string& json,
                                  std::int64_t seconds, std::int64_t tempo,
                                  const std::optional<notation::TimeSignature>& timeSig,
                                  const std::optional<std::string>& newTitle) {
    // A preset with zero metronomes is taken as deleted since the save was posted, and nothing is
    // written to it.
    if (!preset || preset->metronomesCount() == 0) {
        DevLog::write("!!! preset mets gone. Means it's been deleted");
        return;
    }
    preset->setDateModified(Date::now().addingTimeInterval(-1.0));
    preset->setTranscribeData(Data(json.begin(), json.end()));
    // The length is kept in 16 bits, so seconds are clamped to 0..32767: -5 stores 0, and 40000
    // stores 32767.
    preset->setSongLengthValue(static_cast<std::int16_t>(std::clamp<std::int64_t>(seconds, 0, INT16_MAX)));
    preset->setIsSongValue(true);
    // A song without bars marked yet has no tempo of its own (0): the preset
    // keeps the one it has, so that its row and its playlist item never read "0bpm".
    if (tempo > 0) preset->setTempoValue(static_cast<std::int16_t>(std::min<std::int64_t>(tempo, INT16_MAX)));
    // Only the first metronome line takes the time signature; when the model sends none, it falls
    // back to 4/4.
    if (auto line = preset->met0()) {
        line->setTimeSignatureTopValue(static_cast<std::int16_t>(timeSig ? timeSig->top : 4));
        line->setTimeSignatureBottomValue(static_cast<std::int16_t>(timeSig ? timeSig->bottom : 4));
    }
    // The preset is renamed only when the model sends a title that differs from its current name.
    if (newTitle && preset->name() != *newTitle) {
        devlog("Old name = %s", preset->name().c_str());
        devlog("New name = %s", newTitle->c_str());
        Preset::renamePreset(*preset, *newTitle);
    }
    // The playlist item copies the preset's tempo after the update above, so a save with tempo 0
    // keeps the earlier tempo there too. A negative tempo is stored as 0.
    if (auto item = preset->songInSetlists())
        item->setOverrideTempoValue(static_cast<std::uint16_t>(std::max<std::int64_t>(preset->tempoValue(), 0)));
}

Status TranscribeWrapper::exportedPDF(const std::shared_ptr<Preset>& preset, const std::filesystem::path& pdf) {
    // The stored PDF is named after the preset, or kNoName when there is no preset or its name is
    // empty.
    const std::string name = preset && !preset->name().empty() ? preset->name() : kNoName;
    auto stored = FilePicker::saveToAppropriatePlace(pdf, name);
    if (!stored.ok()) return stored.error();
    // With no front screen the PDF stays stored but unattached, and success is still returned
    // because the file itself was saved.
    auto caller = services().keyViewControllerCaller ? services().keyViewControllerCaller() : nullptr;
    if (!caller) {
        DevLog::write("Can't get key view controller");
        return Status::success();
    }
    PresetHelpers::attachFileAnnouncingUpdate(preset, stored.value(), caller);
    return Status::success();
}

}  // namespace tickora
