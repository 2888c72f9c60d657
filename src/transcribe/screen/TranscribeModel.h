// The model behind the transcribe screen: one opened song, its marker lists,
// the play state and the one song player (SongProvider) that plays it. Views
// observe the published fields and turn every user action into one operation.
//
// The model lives in a shared_ptr: the player's handlers and the 0.03 s clock
// hold it weakly, so a late call after the screen went away does nothing.
// Its rules are split by concern: loading and saving (TranscribeModel.cpp),
// the clock, seeking and looping (TranscribeModelClock.cpp), bars, sections and
// numbering (TranscribeModelBars.cpp), marker editing, selection and zoom
// (TranscribeModelMarkers.cpp). Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/manage/UserLabelsModel.h"
#include "notation/TimeSignature.h"
#include "platform/DispatchTimer.h"
#include "platform/Error.h"
#include "platform/NotificationCenter.h"
#include "platform/Observable.h"
#include "platform/musiclibrary/MusicLibrary.h"
#include "songs/model/Marker.h"
#include "songs/model/SongProvider.h"
#include "songs/model/TranscribedSong.h"
#include "transcribe/screen/MarkerEditViewModel.h"
#include "transcribe/screen/MarkerManager.h"

namespace tickora {

class TranscribeModel : public ObservableObject,
                        public MarkerManager,
                        public std::enable_shared_from_this<TranscribeModel> {
  public:
    struct LoopParams {
        static constexpr float kNoLoopEnd = 10000000.0f;
        float end = 1000000.0f;
        bool loopingEnabled = false;
        friend bool operator==(const LoopParams&, const LoopParams&) = default;
    };
    enum class ZoomType { none, bar, section, loop };

    static constexpr double kTimerInterval = 0.03;
    // A song whose position stands still for longer than this was held up
    // (waiting for data, stalled), and that time was not played.
    static constexpr double kLongestStillSpell = 1.0;
    // The margin that moves a position on a bar line into the bar starting there.
    static constexpr float kEdgeMargin = 0.00001f;
    static constexpr int kSaveVersion = 2;
    // Markers closer than this to one of their kind are refused: a second bar
    // line that close is nearly always a double tap.
    static constexpr double kMinimumMarkerSpacing = 0.5;

    using SaveHandler = std::function<void(
        const std::string& id, const std::string& json, std::int64_t seconds, std::int64_t tempo,
        notation::TimeSignature timeSig, const std::optional<std::string>& title)>;
    using ExportPDFHandler = std::function<Status(const std::string& path)>;
    using PlayButtonHandler = std::function<void(bool isPlaying)>;
    using StopHandler = std::function<void()>;
    // Asks the video site for a video's description; completes on the main queue.
    using DescriptionFetcher =
        std::function<void(const std::string& videoID, std::function<void(Result<std::string>)> completion)>;
    using ProviderFactory = std::function<Result<std::shared_ptr<SongProvider>>(const TranscribedSong&)>;

    struct Handlers {
        SaveHandler onSave;
        ExportPDFHandler onExportPDF;
        PlayButtonHandler playButtonHandler;
        StopHandler stopBecauseOfError;
    };

    // Fails with the failure of finding a player for the song (the host then
    // shows its description instead of the screen). No factory: songProviderFor.
    static Result<std::shared_ptr<TranscribeModel>> create(TranscribedSong song, Handlers handlers,
                                                           ProviderFactory factory = {});
    ~TranscribeModel() override;

    // The program's own choice of player by the song's source, with the music
    // library as the fallback.
    static Result<std::shared_ptr<SongProvider>> songProviderFor(const TranscribedSong& song);

    // Published state.
    Published<std::optional<std::string>> errorMessage{this, std::nullopt};
    Published<bool> isPlaying{this, false};
    Published<bool> isShowingEditMarkerSheet{this, false};
    Published<bool> menuOpen{this, false};
    Published<bool> shouldUpdateTimeLines{this, false};
    Published<LoopParams> loopParams{this, {}};
    Published<std::int64_t> calculatedTempo{this, 0};
    Published<std::vector<Marker>> bars{this, {}};
    Published<std::vector<Marker>> loopMarkers{this, {}};
    Published<std::vector<Marker>> flagMarkers{this, {}};
    Published<bool> isZoomed{this, false};
    Published<std::vector<Marker>> sectionMarkers{this, {}};
    Published<Marker> autoScrollMarker{this, Marker::emptyMarker()};
    Published<Marker> selectedBarMarker{this, Marker::emptyMarker()};
    Published<Marker> selectedLoopMarker{this, Marker::emptyMarker()};
    Published<float> sliderStartLocation{this, 0.0f};
    Published<float> sliderEndLocation{this, 1000.0f};
    Published<bool> scoreMode{this, false};
    Published<bool> isTranscribeMode{this, false};

    // Plain state.
    bool userHasPressedPlay = false;
    bool songPlayerIsReady = false;
    bool isDraggingPositionSlider = false;
    float sliderPosition = 0.0f;
    float lastSeekPosition = 0.0f;
    std::optional<float> consideredEndLocation;
    std::optional<float> editingMarkerEndLocation;
    std::optional<double> nudgedStartLocation;
    float currentSpeed = 1.0f;
    ZoomType zoomType = ZoomType::none;
    // Counts the video site's stray reports; the video player's workaround reads it.
    int stupidYouTubeWorkAroundCounter = 0;
    UserLabelsModel& userLabelsModel() { return *userLabelsModel_; }
    // The marker editor's model, made on first use and kept for the model's life.
    MarkerEditViewModel& markerEditViewModel();

    TranscribedSong& currentSong() { return currentSong_; }
    const TranscribedSong& currentSong() const { return currentSong_; }
    const std::shared_ptr<SongProvider>& songPlayer() const { return songPlayer_; }
    bool hasTimer() const { return timer_ != nullptr; }
    Handlers& handlers() { return handlers_; }

    // New songs. A media file copied in is named by a new UUID text and its
    // extension; the song takes that UUID so the preset and the file stay paired
    // (a stem that is no UUID gives a fresh one).
    static TranscribedSong songFromFileName(const std::string& fileName, const std::string& title);
    static TranscribedSong songFromVideoLink(const std::string& videoIdOrLink, const std::string& title);
    static TranscribedSong songFromCatalogueItem(std::optional<std::string> playbackStoreID,
                                                 std::optional<std::uint64_t> persistentID, const std::string& title,
                                                 notation::UUID id);
    // A picked music-library item: one with its own file plays that file (an
    // `iPodLibrary` song), any other is looked up by its ids (`appleMusic`).
    // The desktop's library has no store ids, so an item without a file is
    // found again by its persistent id; with neither it fails with noAppleId.
    static Result<TranscribedSong> songFromMediaItem(const MusicLibraryItem& item, notation::UUID id,
                                                     const std::string& playbackStoreID = {});
    static TranscribedSong songFromAssetURL(const std::string& assetURL, const std::string& title,
                                            notation::UUID id, std::optional<std::string> artist,
                                            std::optional<std::string> albumTitle, std::optional<double> duration);

    // What the progress line of a marker reads (MarkerProgressSource).
    bool isMarkerSelected(const notation::UUID& id) const;
    std::optional<Marker> markerWithId(const notation::UUID& id) const;
    // Where the last seek lies within the marker, 0 to 1; none outside it.
    std::optional<double> seekFraction(const Marker& marker) const;

    // Loading and saving.
    Status updateSongProvider(TranscribedSong song, const ProviderFactory& factory);
    void applySongSettings(const TranscribedSong& song);
    void tryToSetSongDurationIfNotSet();
    void providerErrorReported(const std::string& message, bool stop);
    void copyStateIntoSong();
    void saveCurrentSong() { saveCurrentSongWithUpdatedTitle(std::nullopt); }
    void saveCurrentSongWithUpdatedTitle(const std::optional<std::string>& title);
    void songTitleFromMetadata(const std::string& title);
    void updateIfOldVersion();
    // The provider's duration when it is usable (finite and positive).
    std::optional<double> providerDuration() const;

    // Clock, seeking and looping.
    void setDuration();
    void timerFired();
    void checkPlaybackLocation();
    void seekToLocation(float location);
    void updateSelectionForLocation(float location);
    void updateLoopEnd();
    float loopStartLocation();
    void toggleLooping();
    bool isLoopingSong() const;
    void startPlayback();
    void notifyPlayButtonHandler();
    void playbackStateChanged(bool playing);
    void updateShouldUpdateTimeLines();
    float consideredEnd();
    float songDuration() const;
    void validateSongRange();
    void updateSliderRange();
    void selectFirstBarIfAtStart();
    float progressThroughMarker(const Marker& marker);
    std::optional<float> transcribeStartProgress() const;
    void prepareEditPreview(const Marker& marker, bool wholeSection);
    double nudgePreviewStart(double start, double step);
    void toggleTrim();
    void setSongStartToCurrentPosition();
    void setSongEndToCurrentPosition();
    bool hasSongStartTrim() const;
    bool hasSongEndTrim() const;
    void setPlaybackSpeed(float speed);
    // Playing state of the provider as it answers now.
    bool providerIsPlaying() const { return songPlayer_ && songPlayer_->isPlaying(); }
    // The seconds (of the clock, not of the song) during which the song really
    // played: the clock's time between ticks that found its position moved on.
    // A player that says it plays but stays where it is (no sound device, a
    // file it cannot read) adds nothing, so such a session is no practice.
    double secondsPlayed() const { return secondsPlayed_; }

    // Marker editing. addMarker answers the new bar's number (its section's
    // number for a section start); none when nothing was numbered or refused.
    std::optional<std::int64_t> addMarker(Marker::MarkerType type, bool isSection,
                                          std::optional<double> location = std::nullopt,
                                          std::optional<std::string> label = std::nullopt,
                                          std::optional<std::string> detailText = std::nullopt,
                                          std::optional<std::string> sectionName = std::nullopt,
                                          std::optional<std::string> sectionText = std::nullopt);
    void addLoopMarker(double location, bool isStart);
    void setSectionInfo(Marker& marker) const;
    void setFlagLocation(Marker& flag) const;
    // Taken by value: the caller may pass the selected marker itself, which the
    // deletion clears before it looks the marker up.
    void deleteMarker(Marker marker);
    void deleteAllMarkers();
    Marker toggleSection(const Marker& marker);
    void setTimeSignature(notation::TimeSignature timeSig, const Marker& marker, bool wholeSection) override;
    void modifyMarker(const notation::UUID& id, const std::function<void(Marker&)>& change);
    void setEndLocation(const notation::UUID& id, double value);
    void replaceBar(std::size_t index, const Marker& marker);
    void updateLoopMarkerEnds();

    // Look-ups over the bars, by id.
    std::optional<Marker> sectionStart(const Marker& marker) const;
    std::optional<Marker> barAfter(const Marker& marker) const override;
    std::optional<Marker> barBefore(const Marker& marker) const override;
    std::optional<Marker> previousSectionStart(const Marker& marker) const override;
    std::optional<Marker> nextSectionStart(const Marker& marker) const override;
    std::vector<std::size_t> indicesOfBars(std::int64_t sectionNumber) const;
    double nextBarLocation(const std::optional<Marker>& marker) const;
    std::optional<std::pair<double, double>> zoomRange() const;

    // Selection and navigation.
    void selectBar(const Marker& bar, bool evenWhileEditing = false, bool evenWhileMenuOpen = false) override;
    void scrollToSelectedBar();
    void tapMarker(const Marker& marker, bool evenWhileEditing, bool scroll);
    void updateLoopSelection(float location);
    void clearSelection(const notation::UUID& id);
    void goToFirstBar();
    void selectPreviousBar(const Marker& marker);
    void selectNextBar(const Marker& marker);
    void selectPreviousSection(const Marker& marker);
    void selectNextSection(const Marker& marker);

    // Zoom.
    void zoomToRange(float start, float end);
    void toggleSongZoom();
    void zoomToSection(const Marker& marker);
    void zoomToMarkerSection(const Marker& marker);
    void zoomToBar(const Marker& marker);
    void zoomToLoop(const Marker& marker);

    // Time stamps and chapters.
    static constexpr const char* kNoFilenameMessage = "No Filename";
    static constexpr const char* kChapterRequestFailedMessage = "Can't Find Chapter Markers";
    static constexpr const char* kNoChaptersMessage = "Can't Find Any Chapter Markers";
    std::string tableOfContentsText() const;
    void addMarkersFromTimestampText(const std::string& text);
    void addMarkersFromVideoChapters();
    // The video-search client with the user's key by default; tests put in their own.
    DescriptionFetcher descriptionFetcher;

    // Bars, sections and numbering.
    void updateBarNumbering() override;
    void calculateBarNumbering();
    void calculateTempi();
    void updateSectionMarkers() override;
    void nameUnnamedSections();
    void updateLocationMarkers();
    std::string distributeBarsEvenly(const std::optional<Marker>& sectionStart) override;
    std::map<std::int64_t, std::vector<Marker>> markersBySection() const;
    std::optional<std::size_t> nextSectionIndex(std::size_t index) const;
    std::optional<Marker> sectionContaining(double location) const;
    Marker barMatching(const notation::UUID& id) const;
    std::optional<std::size_t> indexOfBar(const notation::UUID& id) const;
    std::optional<Marker> lastBarOfSection(std::int64_t sectionNumber) const;
    // Every bar of the section as long as its first within 0.001 s; the song's
    // final bar is left out. False for no bar, an unknown one, or no last bar.
    bool sectionIsEvenlyDistributed(const std::optional<Marker>& firstBar) const;
    bool sectionIsEvenlyDistributed(std::int64_t sectionNumber) const;
    std::vector<Marker> allMarkers() const;

    // The marker editor's side (MarkerManager). openMarkerEditor selects the
    // bar (in section mode its section's first bar), starts the edit preview,
    // loads the editor and shows the sheet; nothing for an unknown marker.
    void openMarkerEditor(const std::optional<Marker>& marker, bool sectionMode) override;
    // The bar, else loop marker, else flag marker with that id becomes `marker`.
    void replaceMarker(const notation::UUID& id, const Marker& marker) override;
    Marker barWithId(const notation::UUID& id) const override { return barMatching(id); }
    std::vector<std::size_t> barIndexesInSection(std::int64_t sectionNumber) const override {
        return indicesOfBars(sectionNumber);
    }
    double nudgeLocation(double location, double change) override {
        return nudgePreviewStart(location, change);
    }
    bool markerManagerIsPlaying() const override { return isPlaying.get(); }
    const std::vector<Marker>& markerManagerBars() const override { return bars.get(); }
    Marker markerManagerSelectedBar() const override { return selectedBarMarker.get(); }

  private:
    TranscribeModel(TranscribedSong song, Handlers handlers);
    void installProviderHandlers();
    // Chapter imports: each line is checked and placed as it comes; the bars
    // are renumbered once, after the last line.
    void stageImportedBar(double location, const std::string& label);
    void finishImport();
    std::vector<Marker> importedBars_;

    TranscribedSong currentSong_;
    Handlers handlers_;
    std::shared_ptr<SongProvider> songPlayer_;
    std::shared_ptr<DispatchTimer> timer_;
    std::unique_ptr<UserLabelsModel> userLabelsModel_;
    std::unique_ptr<MarkerEditViewModel> markerEditViewModel_;
    std::vector<ScopedObserver> observers_;
    // Where the song was, and when, at the clock's last tick that found it moved on.
    std::optional<std::pair<float, double>> lastMovedTick_;
    double secondsPlayed_ = 0;
    void countPlayedTime();
};

}  // namespace tickora
