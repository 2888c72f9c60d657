// The marker edit sheet: the form (MarkerEditForm) over the nudge strip with its
// speed button (bar mode), and the row that moves between bars or sections; the
// navigation bar carries the title, the way back to the bar a section was opened
// from, and "Done". However the sheet goes away ("Done", Escape, a click
// outside, the screen closing it) the working copy is saved.
//
// The transcribe screen presents it with makeMarkerEditSheet while its model's
// isShowingEditMarkerSheet is true; the sheet clears that flag as it goes.
#pragma once

#include <QFrame>
#include <QPushButton>

#include <memory>
#include <optional>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "transcribe/screen/MarkerEditViewModel.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

class MarkerEditForm;
class NudgeRulerView;
class SpeedometerToggleButton;
class SelectedBarView;
class MediaButton;
class MarkerEditSheetView;

class MarkerEditView : public ViewController {
  public:
    MarkerEditView(MarkerEditViewModel& viewModel, std::shared_ptr<TranscribeModel> songModel,
                   bool showingRemoveSectionConfirmationDialog = false);
    ~MarkerEditView() override;

    MarkerEditViewModel& viewModel() { return viewModel_; }
    TranscribeModel& songModel() { return *songModel_; }

    // "Done": a video-site song also stops the main screen's playback.
    void finishEditing();
    // However the sheet went away: save, and let the screen rebuild its video.
    void sheetDidDisappear();
    static void setPlaybackSpeed(TranscribeModel& model, float speed);
    // The player's position; 0 once the transcribe model is gone.
    float currentPlaybackTime() const;

    // View state of this presentation.
    Published<bool>& isShowingSpeedControls();
    Published<bool>& fullScreenVideo();
    Published<bool>& showingRemoveSectionConfirmationDialog();

    MarkerEditSheetView* sheetView() const { return sheet_; }
    // The speed panel while it is shown.
    std::shared_ptr<ViewController> speedPopover() const { return speedPopover_.lock(); }

    void loadView() override;

  private:
    friend class MarkerEditSheetView;
    void updateNavigationBar();
    void showSpeedControls(bool show);
    void showRemoveSectionAlert();

    struct State;
    std::unique_ptr<State> state_;
    MarkerEditViewModel& viewModel_;
    std::shared_ptr<TranscribeModel> songModel_;
    MarkerEditSheetView* sheet_ = nullptr;
    std::weak_ptr<ViewController> speedPopover_;
    std::vector<Cancellable> observations_;
};

// The navigation controller the sheet lives in: it runs sheetDidDisappear when
// the whole sheet goes, not when the labels page is pushed over the form.
class MarkerEditSheetController : public NavigationController {
  public:
    explicit MarkerEditSheetController(std::shared_ptr<MarkerEditView> root);
    MarkerEditView& editor() { return *root_; }
    void viewDidDisappear(bool animated) override;

  private:
    std::shared_ptr<MarkerEditView> root_;
};

// The one entry for the transcribe screen: the sheet for its model's editor
// (made on first use), ready to present as a page sheet.
std::shared_ptr<MarkerEditSheetController> makeMarkerEditSheet(std::shared_ptr<TranscribeModel> model);

// Follows the model's isShowingEditMarkerSheet for the screen: presents the
// sheet from `presenter` when it turns true (once; later reloads redraw the
// sheet in place) and closes it when the model clears it. Stops with the token.
[[nodiscard]] Cancellable presentMarkerEditSheetOnRequest(const std::shared_ptr<ViewController>& presenter,
                                                          const std::shared_ptr<TranscribeModel>& model);

class MarkerEditSheetView : public DeclarativeView {
  public:
    MarkerEditSheetView(MarkerEditView& owner, QWidget* parent = nullptr);

    MarkerEditForm* form() const { return form_; }
    QWidget* nudgeStrip() const { return nudgeStrip_; }
    NudgeRulerView* ruler() const { return ruler_; }
    SpeedometerToggleButton* speedButton() const { return speedButton_; }
    QWidget* barRow() const { return barRow_; }
    QWidget* sectionRow() const { return sectionRow_; }
    QPushButton* previousBarButton() const { return prevBar_; }
    QPushButton* nextBarButton() const { return nextBar_; }
    QPushButton* barMenuButton() const { return barMenu_; }
    QPushButton* previousSectionButton() const { return prevSection_; }
    QPushButton* nextSectionButton() const { return nextSection_; }
    MediaButton* playButton() const { return play_; }
    // The bar menu as it opens now.
    QMenu* makeBarMenu(QWidget* parent);

  protected:
    void refresh() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeSpeedButton();
    void buildNudgeStrip();
    void buildRows();

    MarkerEditView& owner_;
    MarkerEditForm* form_ = nullptr;
    QWidget* nudgeStrip_ = nullptr;
    NudgeRulerView* ruler_ = nullptr;
    SpeedometerToggleButton* speedButton_ = nullptr;
    QWidget* barRow_ = nullptr;
    QWidget* sectionRow_ = nullptr;
    QPushButton* prevBar_ = nullptr;
    QPushButton* nextBar_ = nullptr;
    QPushButton* barMenu_ = nullptr;
    SelectedBarView* selectedBar_ = nullptr;
    QPushButton* prevSection_ = nullptr;
    QPushButton* nextSection_ = nullptr;
    MediaButton* play_ = nullptr;
};

}  // namespace tickora
