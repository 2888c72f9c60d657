// The transcribe screen's own state and its rules, without widgets: which sheet
// is up, marker-editing and loop mode, the video switch, the pending delete
// confirmations, the shown summary document, and what happens when the screen
// appears and goes, when the error banner is dismissed, when the playback
// settings close and when the summary is attached to the preset. The widget
// (TranscribeView) observes this object and the song model and draws them.
//
// Everything else the user does goes straight to the song model; this object
// keeps only what lives as long as the screen does.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "notation/UUID.h"
#include "platform/Error.h"
#include "platform/Observable.h"
#include "transcribe/screen/PDFWrapper.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

class TranscribeScreenState : public ObservableObject {
  public:
    static constexpr const char* kHasShownOnboardingKey = "HasShownOnboarding";
    static constexpr const char* kDisappearLog = "TranscribeView disappeared - saving";
    // Songs with no more bar markers than this open in marker-editing mode.
    static constexpr std::size_t kEditingModeBarLimit = 3;
    // The list above the control panel always shows at least this much.
    static constexpr double kMinimumListAbovePanel = 200;
    // The viewer closes first; the export runs once its sheet has gone.
    static constexpr double kAttachDelay = 0.3;

    // Renders the summary document and answers its path; a failure leaves
    // nothing to show (the screen's renderSummaryPDF).
    using SummaryRenderer = std::function<Result<std::string>()>;

    explicit TranscribeScreenState(std::shared_ptr<TranscribeModel> model);

    TranscribeModel& model() const { return *model_; }
    const std::shared_ptr<TranscribeModel>& modelPointer() const { return model_; }
    void setSummaryRenderer(SummaryRenderer renderer) { renderSummary_ = std::move(renderer); }

    Published<std::optional<TranscribedSong>> songToEdit{this, std::nullopt};
    Published<bool> isShowingSpeedControls{this, false};
    Published<bool> isVideoVisible{this, true};
    Published<bool> confirmDeleteAll{this, false};
    Published<bool> confirmDeleteSelected{this, false};
    Published<std::optional<PDFWrapper>> pdfWrapper{this, std::nullopt};
    Published<bool> isOnboardingPresented{this, false};
    Published<bool> isShareSheetPresented{this, false};
    Published<bool> isEditingMarkerMode{this, false};
    Published<bool> isLoopMode{this, false};
    Published<double> heightOfControlPanel{this, 0};
    Published<bool> showingPlaybackSettings{this, false};
    Published<bool> showingLeadSheet{this, false};
    Published<bool> showTimeStampEntry{this, false};
    Published<bool> showYouTubeTimestampView{this, false};

    // Life cycle.
    void onAppear();
    void onDisappear();

    // The error banner's "Dismiss".
    void dismissError();

    // The control panel's height is taken once, when it is first measured.
    void controlPanelMeasured(double height);
    double minimumListHeight() const { return heightOfControlPanel() + kMinimumListAbovePanel; }

    // The summary document: render and show it ("Lead Sheet"), close the viewer,
    // attach it to the preset.
    void showSummaryDocument();
    void closeSummaryDocument() { pdfWrapper = std::nullopt; }
    void attachToPreset();

    // The playback settings sheet.
    bool songLoopingForSettings() const { return model_->isLoopingSong(); }
    void setSongLooping(bool looping) { model_->currentSong().loop = looping; }
    void playbackSettingsDisappeared();

    // The song edit sheet hands back the edited song.
    void editSong() { songToEdit = model_->currentSong(); }
    void songEdited(const TranscribedSong& song) { model_->currentSong() = song; }

    // Marker-editing mode and its loop follow-up.
    void setEditingMarkerMode(bool on);
    void deleteAllConfirmed();
    // Looping is switched off (and the loop row with it) when it is on.
    void loopStep();

    // The delete-selected confirmation: its one action's title, and running it.
    std::string deleteSelectedTitle() const;
    void deleteSelectedConfirmed();

    bool nothingSelected() const;

    // Opens the marker editor on `marker` (its section's details when
    // `sectionDetails`); the song model presents it.
    void openMarkerEditor(const Marker& marker, bool sectionDetails);

  private:
    std::shared_ptr<TranscribeModel> model_;
    SummaryRenderer renderSummary_;
};

}  // namespace tickora
