// The main screen widget's controls of the rhythm lines: each panel's mute and
// time-signature buttons in its top right corner (they follow the panel into
// full-screen notation), the count-down timer's label as the preset timer's
// button, the shuffle-lock strip along the bottom of the rhythm area, the
// volume-change display a fader movement shows, the navigation bar's
// session-timer item and the play button's recording tint. What the buttons do
// is the line models'; the transport hands the touches on.
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "engine/views/BigNumbersDisplayView.h"
#include "main/screen/MainScreenDisplays.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MetronomeView.h"
#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ShapedTextButton.h"
#include "rhythm/lines/views/RhythmDisplayView.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "ui/TKStyledCustomViews/FittableFontLabel.h"
#include "ui/TKStyledCustomViews/StartStopButtonView.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"
#include "ui/controls/GroupView.h"
#include "ui/controls/ViewControllerUtilities.h"

namespace tickora {

namespace {

// Side length in pixels of each small button from smallButton; the corner buttons use it as their
// minimum size.
constexpr int kCornerButtonSize = 30;
constexpr int kCornerButtonsInset = 4;
constexpr int kShuffleStripHeight = 34;

// Keeps a panel's corner buttons in its top right corner whatever host the
// panel is in and whatever size it takes.
class CornerButtonsPlacer : public QObject {
  public:
    // The placer is parented to the panel, so it is deleted with the panel, and the filter keeps
    // watching the panel whichever layout it is moved into.
    CornerButtonsPlacer(QWidget* panel, QWidget* buttons) : QObject(panel), buttons_(buttons) {
        panel->installEventFilter(this);
    }

  protected:
    // Returns false on every event, so the panel still handles its own resizes and shows. The
    // filter only moves the buttons afterwards.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            auto* panel = static_cast<QWidget*>(watched);
            // The size is adjusted before moving, so the width used for the x position matches the
            // current button texts. For example, a 400 px wide panel with a 64 px button row puts
            // the row at x = 400 - 64 - 4 = 332, y = 4.
            buttons_->adjustSize();
            buttons_->move(panel->width() - buttons_->width() - kCornerButtonsInset, kCornerButtonsInset);
            // Raised so that children the panel gains later do not cover the buttons.
            buttons_->raise();
        }
        return false;
    }

  private:
    QWidget* buttons_;
};

// The corner buttons lie under the line's title row, which repaints on a beat.
QPushButton* smallButton(QWidget* parent, const char* name, const QString& text) {
    // No focus, so clicking a corner button does not take keyboard focus from the window.
    auto* button = new ShapedTextButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(kCornerButtonSize, kCornerButtonSize);
    return button;
}

std::shared_ptr<Metronome> loadedLine(std::int64_t line) {
    AppData& app = AppData::data();
    Preset::Ptr preset = app.managedObjectContext() ? app.currentlyLoadedPreset() : nullptr;
    if (!preset) return nullptr;
    return line == 0 ? preset->met0() : preset->met1();
}

}  // namespace

// Builds the controls once. placeLineControls positions them and the refresh and update methods
// fill them, so those methods expect this to have run first.
void MainScreenViewController::buildLineControls() {
    for (int line = 0; line < 2; ++line) {
        auto* corner = new QWidget(panels_[line]);
        corner->setObjectName(line == 0 ? "met0CornerButtons" : "met1CornerButtons");
        auto* row = new QHBoxLayout(corner);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        // Starts with no text; refreshLineButtons writes the signature once a preset is loaded.
        timeSigButtons_[line] = smallButton(corner, line == 0 ? "met0TimeSigButton" : "met1TimeSigButton", "");
        muteButtons_[line] = smallButton(corner, line == 0 ? "met0MuteButton" : "met1MuteButton", "\U0001F507");
        // Checkable, so its checked state can show whether the line is muted.
        muteButtons_[line]->setCheckable(true);
        muteButtons_[line]->setToolTip("Mute");
        row->addWidget(timeSigButtons_[line]);
        row->addWidget(muteButtons_[line]);
        QObject::connect(timeSigButtons_[line], &QPushButton::clicked,
                         [this, line] { transport_->timeSigButtonTouched(line); });
        // The button shows the line's state, not its own toggling.
        QObject::connect(muteButtons_[line], &QPushButton::clicked, [this, line] {
            // Qt toggles a checkable button before it emits clicked. Flipping it back leaves the
            // check unchanged until refreshLineButtons or setMuteButtonSelected sets it from the
            // line.
            muteButtons_[line]->setChecked(!muteButtons_[line]->isChecked());
            transport_->muteTouched(line);
        });
        // One placer per panel, made after the row is filled, so its first Show or Resize sizes
        // the row with both buttons.
        new CornerButtonsPlacer(panels_[line], corner);
    }

    // The count-down timer's time is the preset timer's button.
    countDownTimerButton_ = new QPushButton(timerGroup_);
    countDownTimerButton_->setObjectName("countDownTimerButton");
    countDownTimerButton_->setFlat(true);
    countDownTimerButton_->setFocusPolicy(Qt::NoFocus);
    countDownTimerButton_->setToolTip("Preset Timer");
    QObject::connect(countDownTimerButton_, &QPushButton::clicked, [this] { transport_->callCountDownTimer(); });
    // The label lets clicks through to the button, which placeLineControls stretches over the
    // whole timer group and raises.
    countDownTimerLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);

    // A child of the sequencer, so its geometry is in sequencer coordinates. It stays hidden until
    // updateShuffleLockStrip shows it.
    shuffleStrip_ = new QWidget(sequencer_);
    shuffleStrip_->setObjectName("shuffleLockStrip");
    auto* strip = new QHBoxLayout(shuffleStrip_);
    strip->setContentsMargins(8, 2, 8, 2);
    // The index b is the button's number everywhere. 0 is the dice, 1 displaces left and 2
    // displaces right, matching shuffleStripButtonTouched(b) and drawAttentionToShuffleButton.
    const char* names[3] = {"shuffleDiceButton", "displaceLeftButton", "displaceRightButton"};
    const QString titles[3] = {"\U0001F3B2", "\u2190", "\u2192"};
    // This stretch and the one after the counter centre the four buttons in the strip.
    strip->addStretch();
    for (int b = 0; b < 3; ++b) {
        shuffleButtons_[b] = smallButton(shuffleStrip_, names[b], titles[b]);
        QObject::connect(shuffleButtons_[b], &QPushButton::clicked,
                         [this, b] { transport_->shuffleStripButtonTouched(b); });
        strip->addWidget(shuffleButtons_[b]);
    }
    shuffleCounter_ = smallButton(shuffleStrip_, "shuffleCounterButton", "");
    shuffleCounter_->setToolTip("Reps Before Action");
    QObject::connect(shuffleCounter_, &QPushButton::clicked, [this] { transport_->shuffleCounterTouched(); });
    strip->addWidget(shuffleCounter_);
    strip->addStretch();
    shuffleStrip_->hide();

    // A child of the whole view, so it can sit over either rhythm panel. It ignores the mouse, so
    // touches reach the faders under it.
    volumeChange_ = new QWidget(view());
    volumeChange_->setObjectName("volumeChangeDisplay");
    volumeChange_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A black background at alpha 190 of 255, so the rhythm lines show faintly through it.
    ViewLayer::of(volumeChange_)->setBackgroundColor(QColor(0, 0, 0, 190));
    applyContinuousCornerRadius(volumeChange_, 10);
    volumeChange_->setStyleSheet("QLabel { color: white; }");
    auto* column = new QVBoxLayout(volumeChange_);
    volumeChangeLabel_ = new QLabel(volumeChange_);
    volumeChangeLabel_->setObjectName("volumeChangeLabel");
    volumeChangeValue_ = new QLabel(volumeChange_);
    volumeChangeValue_->setObjectName("volumeChangeValue");
    for (QLabel* label : {volumeChangeLabel_, volumeChangeValue_}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    // Hidden until showVolumeChangeDisplay; hideVolumeChangeDisplay hides it again.
    volumeChange_->hide();

    // Titled at its widest, so the bar makes room for any remaining time.
    sessionTimerItem_ = BarButtonItem::withTitle("00:00:00", BarButtonItem::Style::Plain,
                                                 [this] { transport_->showSessionTimer(); });
    // refreshRightBarItems adds the item to the bar only while sessionTimerShown_ is set.
    sessionTimerItem_->setIdentifier("sessionTimerButton");
}

void MainScreenViewController::placeLineControls(const MainLayoutFrames& f) {
    // The button is a child of timerGroup_, so the group's own rect covers it exactly.
    countDownTimerButton_->setGeometry(timerGroup_->rect());
    countDownTimerButton_->raise();
    // The strip belongs to the sequencer, so the rhythm area's origin is mapped into sequencer
    // coordinates first.
    const QPoint origin = metronomeParent_->mapTo(sequencer_, QPoint(0, 0));
    // The strip sits at the bottom of the rhythm area. An area at (0, 100) that is 500 tall gives
    // a 34 px strip at y = 100 + 500 - 34 = 566.
    shuffleStrip_->setGeometry(origin.x(), origin.y() + int(f.metronomeParent.height) - kShuffleStripHeight,
                               int(f.metronomeParent.width), kShuffleStripHeight);
    // Raised only while shown; updateShuffleLockStrip raises it again when it appears.
    if (shuffleStrip_->isVisible()) shuffleStrip_->raise();
    // Over the rhythm lines whose volume is changing, not the window's middle,
    // which with the library pane open is the seam between the two panes.
    const QSize size(260, 90);
    // Mapped into view coordinates, because the display is a child of view(). An area at (200, 50)
    // of 600 by 400 centres the 260 by 90 box at (370, 205).
    const QPoint rhythm = metronomeParent_->mapTo(view(), QPoint(0, 0));
    volumeChange_->setGeometry(QRect(QPoint(rhythm.x() + (int(f.metronomeParent.width) - size.width()) / 2,
                                            rhythm.y() + (int(f.metronomeParent.height) - size.height()) / 2),
                                     size));
    if (volumeChange_->isVisible()) volumeChange_->raise();
}

// The line's time signature on its button; a line without notes has neither.
void MainScreenViewController::refreshLineButtons(std::int64_t line) {
    const auto metronome = loadedLine(line);
    QPushButton* button = timeSigButtons_[line == 0 ? 0 : 1];
    // Does nothing with no preset loaded or before buildLineControls has made the button.
    if (!metronome || !button) return;
    // The text shows the top and bottom values, for example "7/8".
    button->setText(QString("%1/%2").arg(metronome->timeSignatureTopValue()).arg(
        metronome->timeSignatureBottomValue()));
    button->setVisible(!metronome->isEmpty());
    button->setEnabled(line != 0 || met0TimeSigEnabled_);
    // The mute check comes from the line's disabled state, not from the click.
    muteButtons_[line == 0 ? 0 : 1]->setChecked(metronome->isDisabled());
}

void MainScreenViewController::setMet0TimeSigButtonEnabled(bool enabled) {
    // Kept so that later calls to refreshLineButtons respect it.
    met0TimeSigEnabled_ = enabled;
    if (timeSigButtons_[0]) timeSigButtons_[0]->setEnabled(enabled);
}

// ---------------------------------------------------------------- the play button

// The engine arms the recording on the same notification; the tint follows
// once both have heard it.
void MainScreenViewController::toggleRecordEnable() {
    // Queued on work_ rather than applied at once. The tint reads recordEnabled when the task runs
    // and is skipped when there is no start/stop view.
    work_.async([this] {
        if (startStop_) startStop_->setRecordEnabled(transport_->recordEnabled());
    });
}

void MainScreenViewController::showAirPlayMenu() {
    InfoHUD hud;
    hud.title = "AirPlay";
    hud.description = "Choose where Tickora plays in your desktop's sound settings.";
    // This time goes to showInfoHUD with the title and description.
    hud.displayTime = 2.5;
    showInfoHUD(hud);
}

// ---------------------------------------------------------------- the mixer's displays

void MainScreenViewController::showVolumeChangeDisplay(const std::string& label, const std::string& fontName) {
    QFont font = volumeChangeLabel_->font();
    // An empty name keeps the label's current family; the size is set to 22 px either way.
    if (!fontName.empty()) font.setFamily(QString::fromStdString(fontName));
    font.setPixelSize(22);
    volumeChangeLabel_->setFont(font);
    volumeChangeLabel_->setText(QString::fromStdString(label));
    volumeChange_->show();
    // Raised on each show, so it stays above widgets added to the view after it was built.
    volumeChange_->raise();
}

void MainScreenViewController::hideVolumeChangeDisplay() {
    volumeChange_->hide();
}

void MainScreenViewController::setVolumeChangeValueText(const std::string& text) {
    // Only the value label changes, so a fader can update the number while the display stays up.
    volumeChangeValue_->setText(QString::fromStdString(text));
}

void MainScreenViewController::showBigNumbersDemo() {
    // Does nothing when there are no displays or no big numbers display.
    if (auto* numbers = displays_ ? displays_->bigNumbersDisplay() : nullptr) numbers->demoDisplay();
}

// ---------------------------------------------------------------- the rhythm panels

void MainScreenViewController::setPanelVolumeForLine(std::int64_t line, std::int64_t handLine,
                                                     std::int64_t volume) {
    // Does nothing when metronomeView has no panel for that line.
    if (MetronomeView* panel = metronomeView(int(line))) panel->setVolumeForLine(int(handLine), double(volume));
}

void MainScreenViewController::updateSwingLabelWithDelay(std::int64_t line, std::int64_t delayPercent,
                                                         std::int64_t delayType) {
    if (MetronomeView* panel = metronomeView(int(line))) panel->updateSwingLabelWithDelay(delayPercent, delayType);
}

// The panel's refreshes pass its stored zoom on to the display, so the panel keeps it.
void MainScreenViewController::setPanelStoredZoom(std::int64_t line, double zoom) {
    MetronomeView* panel = line == 0 || line == 1 ? metronomeView(int(line)) : nullptr;
    if (!panel) return;
    // The zoom is stored in the model before it is applied, so the panel's later refreshes reapply
    // the same zoom.
    panel->model().storedZoomForCurrentLayoutState = zoom;
    panel->setDisplayZoom(zoom);
}

void MainScreenViewController::setMuteButtonSelected(std::int64_t line, bool selected) {
    if (QPushButton* button = muteButtons_[line == 1 ? 1 : 0]) button->setChecked(selected);
}

ViewRect MainScreenViewController::rhythmPanelFrame(std::int64_t line) {
    MetronomeView* panel = metronomeView(int(line));
    // Returns an empty rect when there is no panel or the view is not loaded yet. Otherwise the
    // frame is in view() coordinates.
    if (!panel || !isViewLoaded()) return {};
    const QPoint at = panel->mapTo(view(), QPoint(0, 0));
    return {double(at.x()), double(at.y()), double(panel->width()), double(panel->height())};
}

ViewRect MainScreenViewController::sequencerParentFrame() {
    // Returns an empty rect with no sequencer; otherwise the frame is in view() coordinates.
    if (!sequencer_) return {};
    const QPoint at = sequencer_->mapTo(view(), QPoint(0, 0));
    return {double(at.x()), double(at.y()), double(sequencer_->width()), double(sequencer_->height())};
}

// ---------------------------------------------------------------- the shuffle lock

void MainScreenViewController::updateShuffleLockStrip(const ShuffleStripState& state) {
    // The order matches the button indices from buildLineControls: dice, left, right.
    const bool selected[3] = {state.diceSelected, state.displaceLeftSelected, state.displaceRightSelected};
    for (int b = 0; b < 3; ++b) {
        shuffleButtons_[b]->setProperty("selected", selected[b]);
        // A selected button gets a blue background. An empty style sheet returns the others to
        // their default look.
        shuffleButtons_[b]->setStyleSheet(selected[b] ? "color: white; background: #2a7de1;" : "");
    }
    shuffleCounter_->setText(QString::fromStdString(state.counterTitle));
    // The state decides visibility, and the strip is raised over the rhythm area only when shown.
    shuffleStrip_->setVisible(state.shown);
    if (state.shown) shuffleStrip_->raise();
}

void MainScreenViewController::setShuffleCounterTitle(const std::string& title) {
    shuffleCounter_->setText(QString::fromStdString(title));
}

// The line is not used; only the title reaches the HUD.
void MainScreenViewController::showShuffleLockHUD(std::int64_t /*line*/, const std::string& title) {
    showHUDWithTitle(title);
}

// A short flash of the button in the selected colour.
void MainScreenViewController::drawAttentionToShuffleButton(ShuffleStripButton which) {
    // Any value other than dice or displaceLeft picks index 2, the right button.
    QPushButton* button = shuffleButtons_[which == ShuffleStripButton::dice           ? 0
                                          : which == ShuffleStripButton::displaceLeft ? 1
                                                                                      : 2];
    // The current style sheet is saved, so after 0.4 on work_ the button returns to its selected
    // blue or its default look.
    const QString before = button->styleSheet();
    button->setStyleSheet("color: white; background: #f0a020;");
    work_.after(0.4, [button, before] { button->setStyleSheet(before); });
}

// ---------------------------------------------------------------- the session timer

void MainScreenViewController::refreshRightBarItems() {
    // The help button's visibility is settled first. The stored list is copied, so the timer item
    // is only appended for this call.
    showHelpButtonWhenItHasAPage();
    std::vector<std::shared_ptr<BarButtonItem>> items = rightItems_;
    if (sessionTimerShown_) items.push_back(sessionTimerItem_);
    navItem_.setRightBarButtonItems(std::move(items));
}

void MainScreenViewController::setSessionTimerBarItem(bool present) {
    // Returns at once when nothing changes, so the bar is not rebuilt.
    if (present == sessionTimerShown_) return;
    sessionTimerShown_ = present;
    refreshRightBarItems();
}

void MainScreenViewController::setSessionTimerButton(const std::string& title, bool enabled) {
    // The title and the enabled state are set on the shared item, so it updates whether or not it
    // is in the bar.
    sessionTimerItem_->setTitle(title);
    sessionTimerItem_->setEnabled(enabled);
}

void MainScreenViewController::showTipAboutRLKHFaders() {
    // Passed on to the prompts of the model's menus.
    model_->menus().prompts().showTipAboutRLKHFaders();
}

}  // namespace tickora
