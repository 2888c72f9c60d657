// The transcribe feature's entry point for the main screen and the library.
//
// The main screen asks it to show the transcribe screen in its transcribe area
// whenever a transcribe preset is loaded, to start and stop the song with the
// main transport, and to take the screen away again (it is the main screen's
// TranscribeFeature). While a song is shown the wrapper owns the song's model
// and writes the song back into its preset whenever the model saves. It also
// offers the menu of song sources and the operations that make new transcribe
// presets (TranscribeWrapperSources.cpp).
//
// One wrapper for the process (`shared`), at most one loaded song. Everything
// runs on the main thread; the save callback may be called from anywhere, its
// write-back always runs later on the main queue, in order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/state/FullScreenNotationModel.h"
#include "main/state/MenuDescription.h"
#include "platform/Error.h"
#include "songs/model/TranscribedSong.h"
#include "transcribe/screen/ParentTranscribeModel.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/sources/TranscribePresenter.h"

namespace tickora {

class Preset;
class PresetPromptPresenter;
class Setlist;

class TranscribeWrapper : public TranscribeFeature {
  public:
    using PresetCompletion = std::function<void(const std::shared_ptr<Preset>& preset)>;
    using PickerHandle = TranscribePresenter::PickerHandle;

    static constexpr const char* kFailed = "Failed";
    static constexpr const char* kOK = "OK";
    static constexpr const char* kWhoops = "Whoops";
    static constexpr const char* kNoIdMessage = "Couldn't get id from preset";
    static constexpr const char* kNoDataMessage = "Couldn't get data from preset";
    static constexpr const char* kCantCreateSongData = "Can't create song data";
    static constexpr const char* kHeadphones = "\xF0\x9F\x8E\xA7";  // 🎧, also the label's name
    static constexpr const char* kYouTubeTitle = "YouTube Video \xF0\x9F\x96\xA5\xEF\xB8\x8F";
    static constexpr const char* kNoName = "no_name";
    static constexpr double kCameraCompletionDelay = 1.0;

    // What the wrapper uses of the application beyond the presenting screen;
    // installed at start-up, answered by plain stand-ins until then.
    struct Services {
        // An alert over whatever screen is in front.
        std::function<void(const std::string& title, const std::string& message, const std::string& button)>
            globalAlert;
        // The front screen as the preset helpers' question asker; none when there is no window.
        std::function<std::shared_ptr<PresetPromptPresenter>()> keyViewControllerCaller;
        // The main screen's transcribe area, where loaded songs show.
        std::shared_ptr<TranscribePresenter> transcribeArea;
    };

    static TranscribeWrapper& shared();
    static void installServices(Services services);
    static const Services& services();
    // Clears the loaded song and the services (tests).
    static void resetForTesting();

    std::optional<std::string> transcribeID;
    // The picker of the source in use, kept until it reports.
    PickerHandle mediaPickerManager;
    PickerHandle documentPicker;
    PickerHandle youTubePicker;
    PickerHandle videoPicker;
    PickerHandle videoCapture;

    const std::shared_ptr<TranscribeModel>& songModel() const { return songModel_; }
    // The transcribe area's model: the song model, or the text of why the song could not be opened.
    const std::shared_ptr<ParentTranscribeModel>& parentTranscribeModel() const { return parentTranscribeModel_; }
    bool isShowing() const { return host_ != nullptr; }

    // ------------------------------------------------------------ the transcribe area
    void loadTranscribeViewIntoParentView(const std::shared_ptr<TranscribePresenter>& parent,
                                          const std::shared_ptr<Preset>& preset,
                                          std::function<void(bool playing)> playButtonHandler,
                                          std::function<void()> stopBecauseOfError);
    void removeTranscribeView() override;
    void start();
    void stop();
    // Its transcribeID is a UUID text, in either letter case.
    bool presetIsTranscribePreset(const Preset& preset) override;
    // Its transcribeID names the loaded song (as a UUID, whatever the letter case).
    bool presetIsAlreadyLoaded(const Preset& preset) const;

    // TranscribeFeature: the main screen's area is the installed one.
    void loadTranscribeView(Preset& preset, std::function<void(bool playing)> playButton,
                            std::function<void()> stopBecauseOfError) override;
    void startTranscribe() override { start(); }
    void stopTranscribe() override { stop(); }
    double secondsPlayed() override { return songModel_ ? songModel_->secondsPlayed() : 0.0; }

    // What the model's save and export report, for the preset (both are run by
    // the model through the callbacks the load hands it).
    static void savedSong(const std::shared_ptr<Preset>& preset, const std::string& json, std::int64_t seconds,
                          std::int64_t tempo, const std::optional<notation::TimeSignature>& timeSig,
                          const std::optional<std::string>& newTitle);
    static Status exportedPDF(const std::shared_ptr<Preset>& preset, const std::filesystem::path& pdf);

    // ------------------------------------------------------------ new transcribe presets
    // The five song sources, in order, for a new preset of `playlist` at `index`
    // (library preset without one), presented by `presenting`.
    MenuItem transcribeMenuWithPresentingController(const std::shared_ptr<TranscribePresenter>& presenting,
                                                    const std::shared_ptr<Setlist>& playlist,
                                                    const std::string& title, std::int64_t index,
                                                    PresetCompletion completion);

    // "mp3", "m4a", "aac", "wav", "mp4", "mov", "m4v", "avi", compared lower-cased.
    static const std::vector<std::string>& transcribableExtensions();
    static bool isPotentialTranscribePresetWithFileUrl(const std::filesystem::path& file);
    static bool isPotentialTranscribePresetWithWebUrl(const std::string& url);
    // Copies the file into the attachments as "<new UUID>.<its extension>" and
    // makes the preset later on the main queue. Fails, calling nothing, when the
    // file is no regular file, its extension cannot be kept, or the copy fails.
    static Status createPresetFromFileURL(const std::filesystem::path& file, const std::shared_ptr<Setlist>& playlist,
                                          std::int64_t index, PresetCompletion completion);
    static Status createPresetFromYoutubeSource(const std::string& videoIdOrLink,
                                                const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                                PresetCompletion completion);
    // Encodes the song and makes its preset later on the main queue; answers
    // false (the completion gets none at once) when the song cannot be encoded.
    static bool createPresetFromSong(const TranscribedSong& song, const std::string& title,
                                     const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                     PresetCompletion completion);

    // Where the loaded song's player comes from; none: the model's own choice.
    static void setProviderFactoryForTesting(TranscribeModel::ProviderFactory factory);
    // The song's JSON; tests put in one that fails.
    static void setSongEncoderForTesting(std::function<std::optional<std::string>(const TranscribedSong&)> encoder);

    // The song file to offer "Locate File…" for: a file song whose file is not
    // in the attachments; none for every other failure.
    static std::optional<std::string> missingSongFile(const TranscribedSong& song, const Error& error);
    // Asks for the song's file, stores it under `fileName` and opens the song again.
    void locateMissingSongFile(const std::shared_ptr<TranscribePresenter>& parent,
                               const std::shared_ptr<Preset>& preset, const std::string& fileName,
                               std::function<void(bool playing)> playButtonHandler,
                               std::function<void()> stopBecauseOfError);

  private:
    TranscribeWrapper() = default;
    void handlePickedFile(const std::shared_ptr<TranscribePresenter>& presenting, const std::filesystem::path& file,
                          const std::shared_ptr<Setlist>& playlist, std::int64_t index, PresetCompletion completion);

    std::shared_ptr<TranscribeModel> songModel_;
    std::shared_ptr<ParentTranscribeModel> parentTranscribeModel_;
    std::shared_ptr<TranscribePresenter> host_;
};

}  // namespace tickora
