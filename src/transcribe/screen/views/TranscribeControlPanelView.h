// The block pinned to the bottom of the transcribe screen: the marker-editing
// row (in marker-editing mode), the section and bar rows with their menus, and the transport row (play, the bar lines behind
// the position slider, the time label, the speed button). Every action goes to
// the panel's rules (TranscribeControlPanel) or the menus' table; the widget
// only draws them.
//
// Qt has no timeline view: the slider and the time label redraw from main-queue
// timers, every 0.1 s while the song plays or the slider is dragged, the label
// once a second otherwise and the slider not at all. The model's 0.03 s clock
// redraws nothing here.
//
// No control of the screen switches looping on, so there is no loop row: the
// screen only switches looping off again where leaving a mode asks for it.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <functional>
#include <memory>

#include "platform/DispatchTimer.h"
#include "transcribe/screen/TranscribeControlPanel.h"
#include "transcribe/screen/TranscribeMenus.h"

namespace tickora {

class BarLineView;
class Preferences;
class SectionTitleView;
class SelectedBarView;
class SpeedometerToggleButton;

class TranscribeControlPanelView : public QWidget {
  public:
    static constexpr int kEditingRowHeight = 60;
    static constexpr int kTransportRowHeight = 70;
    static constexpr int kPlayButtonSize = 50;
    static constexpr int kAddBarSize = 40;
    static constexpr int kSliderStackHeight = 60;
    static constexpr int kBarLinesInset = 13;
    static constexpr int kTimeLabelMinimumWidth = 60;
    static constexpr int kIconSize = 28;
    // The slider counts in thousandths of a second.
    static constexpr double kSliderScale = 1000.0;

    TranscribeControlPanelView(TranscribeScreenState& state, Preferences& preferences,
                               std::function<bool()> adminMode, QWidget* parent = nullptr);
    ~TranscribeControlPanelView() override;

    // Brings every row in line with the model and the screen state.
    void rebuild();

    // The menus, opened below their buttons.
    QMenu* openSectionMenu();
    QMenu* openBarMenu();
    QMenu* openMoreMenu();
    TranscribeMenus menus() const;

    TranscribeControlPanel& rules() { return rules_; }
    QWidget* editingRow() const { return editingRow_; }
    QWidget* navigationBlock() const { return navigation_; }
    QWidget* transportRow() const { return transport_; }
    QSlider* slider() const { return slider_; }
    QLabel* timeLabel() const { return time_; }
    SpeedometerToggleButton* speedButton() const { return speed_; }
    QWidget* sectionMenuButton() const { return sectionMenu_; }
    QWidget* barMenuButton() const { return barMenu_; }
    BarLineView* barLines() const { return barLines_; }
    // Redraws so far of the slider and the label (each only when its text or
    // value changed).
    int sliderRedraws() const { return sliderRedraws_; }
    int labelRedraws() const { return labelRedraws_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildEditingRow();
    void buildNavigation();
    void buildTransport();
    void seek(bool forward);
    void placeSpeedButton();
    void restartTimelines();
    void redrawSlider();
    void redrawLabel();
    QToolButton* icon(const std::string& image, const std::string& name, QWidget* parent);

    TranscribeScreenState& state_;
    Preferences& preferences_;
    std::function<bool()> adminMode_;
    TranscribeControlPanel rules_;

    QWidget* editingRow_ = nullptr;
    QToolButton* firstEdit_ = nullptr;
    QWidget* navigation_ = nullptr;
    QToolButton* zoomOut_ = nullptr;
    QToolButton* previousSection_ = nullptr;
    QPushButton* sectionMenu_ = nullptr;
    SectionTitleView* sectionTitle_ = nullptr;
    QToolButton* nextSection_ = nullptr;
    QToolButton* more_ = nullptr;
    QToolButton* deleteSelected_ = nullptr;
    QToolButton* seekBack_ = nullptr;
    QToolButton* previousBar_ = nullptr;
    QPushButton* barMenu_ = nullptr;
    SelectedBarView* selectedBar_ = nullptr;
    QToolButton* nextBar_ = nullptr;
    QToolButton* toggleSection_ = nullptr;
    QToolButton* seekForward_ = nullptr;
    QWidget* transport_ = nullptr;
    QToolButton* play_ = nullptr;
    BarLineView* barLines_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* time_ = nullptr;
    SpeedometerToggleButton* speed_ = nullptr;

    std::shared_ptr<DispatchTimer> sliderTimer_;
    std::shared_ptr<DispatchTimer> labelTimer_;
    std::optional<bool> timelinesLive_;
    bool placing_ = false;
    int sliderRedraws_ = 0;
    int labelRedraws_ = 0;
};

}  // namespace tickora
