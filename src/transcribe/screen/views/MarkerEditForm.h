// The form in the middle of the marker edit sheet: the bar's label and detail
// text (bar mode) or the section's name, label page and text (section mode),
// the time signature, the section's custom start bar number, even spacing, its
// bars, the bar's beats (administrators), and the song's video in bar mode.
//
// Every control edits the editor model's working copy; nothing is saved until
// the editor's next save, except the custom start bar number and the even
// spacing, which the editor saves at once. The form is built once per sheet and
// brought in line with the models on every change: values written by the models
// never run the controls' handlers (so a reload never saves again).
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Switch.h"
#include "songs/model/views/UniversalVideoPlayer.h"
#include "transcribe/screen/MarkerEditViewModel.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/screen/views/SectionViews.h"

namespace tickora {

class MarkerEditForm : public DeclarativeView {
  public:
    static constexpr int kVideoHeight = 140;
    using PushPage = std::function<void(std::shared_ptr<ViewController>)>;

    MarkerEditForm(MarkerEditViewModel& viewModel, std::shared_ptr<TranscribeModel> songModel,
                   Binding<bool> fullScreenVideo, Binding<bool> showingRemoveSectionConfirmationDialog,
                   PushPage pushPage, QWidget* parent = nullptr);

    // The parts, for the sheet's tests.
    QWidget* sectionModeMarker() const { return sectionMarker_; }
    QWidget* barModeMarker() const { return barMarker_; }
    QToolButton* sectionMenuButton() const { return sectionMenuButton_; }
    QPushButton* barMenuButton() const { return barMenuButton_; }
    FormRow* labelsLink() const { return labelsLink_; }
    QLineEdit* sectionTextField() const { return sectionText_; }
    QLineEdit* barLabelField() const { return barLabel_; }
    QLineEdit* detailTextField() const { return detailText_; }
    QLabel* timeSignatureHeader() const { return timeSigHeader_; }
    QComboBox* topPicker() const { return top_; }
    QComboBox* bottomPicker() const { return bottom_; }
    QWidget* numberingSection() const { return numbering_; }
    Switch* customBarNumberSwitch() const { return customSwitch_; }
    QWidget* startBarNumberRow() const { return startRow_; }
    QComboBox* startBarNumberPicker() const { return startPicker_; }
    QWidget* distributeSection() const { return distribute_; }
    QWidget* barsInSectionSection() const { return barsSection_; }
    std::vector<FormRow*> barRows() const { return barRows_; }
    QWidget* beatsSection() const { return beatsSection_; }
    QWidget* videoSection() const { return videoSection_; }
    UniversalVideoPlayer* video() const { return video_; }

    // The menus as they open now (owned by `parent`).
    QMenu* makeSectionMenu(QWidget* parent);
    QMenu* makeBarMenu(QWidget* parent);

  protected:
    void refresh() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildMarkerSections(Form& form);
    void buildTimeSignature(Form& form);
    void buildSectionOnly(Form& form);
    void buildBeatsAndVideo(Form& form);
    void rebuildBarRows();
    void rebuildBeatRows(const Marker& marker);
    void editMarker(const std::function<void(Marker&)>& change);
    void openLabelsPage();

    MarkerEditViewModel& viewModel_;
    std::shared_ptr<TranscribeModel> songModel_;
    Binding<bool> fullScreenVideo_;
    Binding<bool> showingRemoveSection_;
    PushPage pushPage_;
    Form* form_ = nullptr;

    QWidget* sectionMarker_ = nullptr;
    QToolButton* sectionMenuButton_ = nullptr;
    FormRow* labelsLink_ = nullptr;
    SectionTitleView* sectionTitle_ = nullptr;
    QLineEdit* sectionText_ = nullptr;
    QWidget* barMarker_ = nullptr;
    QPushButton* barMenuButton_ = nullptr;
    SectionTitleView* barSectionTitle_ = nullptr;
    QLabel* barMenuBarText_ = nullptr;
    QLineEdit* barLabel_ = nullptr;
    QLineEdit* detailText_ = nullptr;
    QLabel* timeSigHeader_ = nullptr;
    QComboBox* top_ = nullptr;
    QComboBox* bottom_ = nullptr;
    QWidget* numbering_ = nullptr;
    Switch* customSwitch_ = nullptr;
    QWidget* startRow_ = nullptr;
    QComboBox* startPicker_ = nullptr;
    std::int64_t startPickerBarNumber_ = -1;
    QWidget* distribute_ = nullptr;
    QWidget* barsSection_ = nullptr;
    FormSection* barsRowsSection_ = nullptr;
    std::vector<FormRow*> barRows_;
    std::vector<Marker> shownBars_;
    QWidget* beatsSection_ = nullptr;
    FormSection* beatsRowsSection_ = nullptr;
    std::vector<double> shownBeats_;
    bool beatsBuilt_ = false;
    QWidget* videoSection_ = nullptr;
    UniversalVideoPlayer* video_ = nullptr;
    QToolButton* expandButton_ = nullptr;
};

}  // namespace tickora
