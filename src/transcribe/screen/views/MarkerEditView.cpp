// The marker edit sheet's frame. The editor model and the transcribe model
// outlive every presentation; the speed panel, the full-height video and the
// remove-section alert are states of one presentation and start afresh.
#include "transcribe/screen/views/MarkerEditView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/HostingController.h"
#include "transcribe/screen/MarkerEditTexts.h"
#include "transcribe/screen/TranscribeTexts.h"
#include "transcribe/screen/views/MarkerEditForm.h"
#include "transcribe/screen/views/NudgeRulerView.h"
#include "transcribe/screen/views/SectionViews.h"
#include "transcribe/screen/views/SpeedControl.h"

namespace tickora {

namespace me = markeredit;

// The flags for one presentation, made fresh with each MarkerEditView; the sheet view observes
// this object, so setting any flag redraws the sheet, and the constructor also sinks two of them
// to present or dismiss the speed panel and the remove-section alert.
struct MarkerEditView::State : ObservableObject {
    Published<bool> isShowingSpeedControls{this, false};
    Published<bool> fullScreenVideo{this, false};
    Published<bool> showingRemoveSectionConfirmationDialog{this, false};
};

namespace {

// The nudge strip's fixed height; kCapsuleWidth is both the SelectedBarView's width and, plus 8,
// the bar menu button's minimum width (158).
constexpr int kNudgeStripHeight = 100;
constexpr double kCapsuleWidth = 150;

// The speed panel's popover: tells the sheet when it went away, however.
class SpeedPopoverController : public HostingController {
  public:
    // Calls the base first, then the callback, so the sheet hears of every way the panel goes,
    // including a click outside it that the sheet never asked for.
    SpeedPopoverController(QWidget* panel, std::function<void()> onDisappear)
        : HostingController(panel), onDisappear_(std::move(onDisappear)) {}
    void viewDidDisappear(bool animated) override {
        HostingController::viewDidDisappear(animated);
        if (onDisappear_) onDisappear_();
    }

  private:
    std::function<void()> onDisappear_;
};

// A neighbour button: the symbol before or after its text, in one tap target.
class NeighbourButton : public QPushButton {
  public:
    // The button paints nothing itself: the two labels, ordered by symbolAfterText, are all that
    // shows, and they let mouse events through so a press anywhere on them reaches the button.
    NeighbourButton(const char* symbol, bool symbolAfterText, QWidget* parent) : QPushButton(parent) {
        setFlat(true);
        setStyleSheet("QPushButton { background: transparent; border: none; }");
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 8, 4);
        row->setSpacing(4);
        icon_ = new QLabel(this);
        icon_->setPixmap(assets::symbolPixmap(symbol, {18, 18}, Color::systemBlue()));
        text_ = new QLabel(this);
        for (QLabel* l : {icon_, text_}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(symbolAfterText ? text_ : icon_);
        row->addWidget(symbolAfterText ? icon_ : text_);
        setMinimumHeight(36);
    }
    void setLabel(const QString& text) {
        text_->setText(text);
        setText(text);  // what tests and accessibility read
        // The new text changes the labels' width; invalidating the layout and geometry lets the
        // row re-measure the button.
        layout()->invalidate();
        updateGeometry();
    }
    // Sized by the labels' layout rather than by QPushButton's own text and style, since that text
    // is only kept for reading.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->sizeHint(); }
    // Mirrors the button's enabled state onto both labels, so a button with no neighbour greys its
    // symbol and text together.
    void changeEvent(QEvent* event) override {
        QPushButton::changeEvent(event);
        if (event->type() == QEvent::EnabledChange) {
            icon_->setEnabled(isEnabled());
            text_->setEnabled(isEnabled());
        }
    }

  protected:
    // Empty, so the button's own frame and text are never drawn over the labels.
    void paintEvent(QPaintEvent*) override {}

  private:
    QLabel* icon_;
    QLabel* text_;
};

// Every neighbour button is made here; setNeighbourText casts without checking, so it may only be
// given buttons from this function.
QPushButton* neighbourButton(const char* symbol, bool symbolAfterText, QWidget* parent) {
    return new NeighbourButton(symbol, symbolAfterText, parent);
}

void setNeighbourText(QPushButton* button, const QString& text) {
    static_cast<NeighbourButton*>(button)->setLabel(text);
}

}  // namespace

// The alert flag is set before the observations are made; the sinks live in observations_ for as
// long as the view does.
MarkerEditView::MarkerEditView(MarkerEditViewModel& viewModel, std::shared_ptr<TranscribeModel> songModel,
                               bool showingRemoveSectionConfirmationDialog)
    : state_(std::make_unique<State>()), viewModel_(viewModel), songModel_(std::move(songModel)) {
    state_->showingRemoveSectionConfirmationDialog = showingRemoveSectionConfirmationDialog;
    navigationItem().setRightBarButtonItem(
        BarButtonItem::withTitle(me::kDone, BarButtonItem::Style::Done, [this] { finishEditing(); }));
    observations_.push_back(
        state_->isShowingSpeedControls.sink([this](const bool& show) { showSpeedControls(show); }));
    // Only true opens the alert; false is what the alert's own actions write, so it is ignored.
    observations_.push_back(state_->showingRemoveSectionConfirmationDialog.sink([this](const bool& show) {
        if (show) showRemoveSectionAlert();
    }));
    updateNavigationBar();
}

MarkerEditView::~MarkerEditView() = default;

// These accessors expose the per-presentation flags held in the private State.
Published<bool>& MarkerEditView::isShowingSpeedControls() {
    return state_->isShowingSpeedControls;
}
Published<bool>& MarkerEditView::fullScreenVideo() {
    return state_->fullScreenVideo;
}
Published<bool>& MarkerEditView::showingRemoveSectionConfirmationDialog() {
    return state_->showingRemoveSectionConfirmationDialog;
}

// sheet_ stays null until here, which is why showSpeedControls checks it before anchoring the
// panel.
void MarkerEditView::loadView() {
    sheet_ = new MarkerEditSheetView(*this);
    setView(sheet_);
}

// Runs on every sheet refresh: the title follows the mode, and a back button appears only while
// the editor offers a bar label to return to.
void MarkerEditView::updateNavigationBar() {
    const Marker& marker = viewModel_.marker.get();
    setTitle(viewModel_.editingSectionDetails.get() ? me::sectionTitle(marker)
                                                    : MarkerEditViewModel::barTitle(marker));
    if (auto label = viewModel_.backToBarLabel()) {
        const QString text = QString::fromStdString(*label);
        auto current = navigationItem().leftBarButtonItem();
        auto* shown = current ? qobject_cast<QPushButton*>(current->customView()) : nullptr;
        // The same label is already shown, so the button is left in place instead of being rebuilt
        // on each refresh.
        if (shown && shown->text() == text) return;
        // The symbol and the text together, which a plain bar item does not show.
        auto* back = new QPushButton(assets::symbolIcon("chevron.left", Color::systemBlue()), text);
        back->setObjectName("backToBar");
        back->setFlat(true);
        back->setStyleSheet(QString("QPushButton { background: transparent; border: none; color: %1; }")
                                .arg(Color::systemBlue().name()));
        QObject::connect(back, &QPushButton::clicked, back,
                         [this] { viewModel_.openBar(viewModel_.barThatWasBeingEdited.get()); });
        navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(back));
    } else if (navigationItem().leftBarButtonItem()) {
        navigationItem().setLeftBarButtonItems({});
    }
}

// For a song whose source is a YouTube URL, the main screen's stop handler runs first, when one is
// set; the dismissal goes through the navigation controller when there is one so the whole sheet
// closes.
void MarkerEditView::finishEditing() {
    if (songModel_->currentSong().sourceType == SongSourceType::youTubeUrl &&
        songModel_->handlers().stopBecauseOfError) {
        songModel_->handlers().stopBecauseOfError();
    }
    if (auto* nav = navigationController()) {
        nav->dismiss(true);
    } else {
        dismiss(true);
    }
}

// The counter is bumped on every disappearance; the flag is written only when still true, so a
// sheet closed by the model clearing it publishes no second change.
void MarkerEditView::sheetDidDisappear() {
    viewModel_.saveMarker();
    songModel_->stupidYouTubeWorkAroundCounter += 1;
    if (songModel_->isShowingEditMarkerSheet.get()) songModel_->isShowingEditMarkerSheet = false;
}

void MarkerEditView::setPlaybackSpeed(TranscribeModel& model, float speed) {
    model.setPlaybackSpeed(speed);
}

// Reads the shared player each call; 0 when the editor has no marker manager or the model has no
// player.
float MarkerEditView::currentPlaybackTime() const {
    if (!viewModel_.markerManager()) return 0.0f;
    const auto& player = songModel_->songPlayer();
    return player ? player->currentPosition() : 0.0f;
}

void MarkerEditView::showSpeedControls(bool show) {
    // Hiding: dismisses the panel only if it is still presented, since a panel closed by a click
    // outside has already gone and only needs forgetting.
    if (!show) {
        if (auto popover = speedPopover_.lock(); popover && popover->presentingViewController())
            popover->dismiss(true);
        speedPopover_.reset();
        return;
    }
    // Does nothing if a panel is already up or the ruler to anchor it is not built yet.
    if (speedPopover_.lock() || !sheet_ || !sheet_->ruler()) return;
    // The model is held by shared_ptr in the setter, so the panel can set the speed for as long as
    // it lives; speeds run from 0.1 to 2.5.
    std::shared_ptr<TranscribeModel> model = songModel_;
    auto* panel = new SpeedControl(
        0.1f, 2.5f, model->currentSpeed,
        [](float s, bool compact) { return formatPlaybackSpeed(compact, s); },
        [model](float s) { setPlaybackSpeed(*model, s); });
    panel->setContentsMargins(8, 8, 8, 8);
    auto popover = std::make_shared<SpeedPopoverController>(panel, [this] {
        // Clears the flag only when set, which runs the hide branch above to forget the panel,
        // then redraws the sheet so the speed button matches.
        if (state_->isShowingSpeedControls.get()) state_->isShowingSpeedControls = false;
        if (sheet_) sheet_->setNeedsRefresh();
    });
    popover->setModalPresentationStyle(ModalPresentationStyle::Popover);
    // Content height is the panel's hint plus 16; a 60-high hint gives 76.
    popover->setPreferredContentSize({SpeedControl::kIdealWidth, panel->sizeHint().height() + 16});
    if (auto* anchor = popover->popoverPresentationController()) {
        QWidget* ruler = sheet_->ruler();
        anchor->setSourceView(ruler);
        // A 1×1 anchor at the ruler's top centre: a 400-wide ruler anchors at x=200, y=0.
        anchor->setSourceRect(QRect(ruler->width() / 2, 0, 1, 1));
    }
    // Held weakly, so this view does not keep a dismissed panel alive and speedPopover() returns
    // null once it is gone.
    speedPopover_ = popover;
    present(popover, true);
}

void MarkerEditView::showRemoveSectionAlert() {
    auto alert = AlertController::alertControllerWithTitle(me::kRemoveSectionTitle, me::kRemoveSectionMessage,
                                                           AlertController::Style::Alert);
    // Both actions clear the flag first, so it reads false again however the alert is answered;
    // Remove then toggles the section off.
    auto reset = [this] { state_->showingRemoveSectionConfirmationDialog = false; };
    alert->addAction(AlertAction::actionWithTitle(me::kRemove, AlertAction::Style::Destructive,
                                                  [this, reset](AlertAction&) {
                                                      reset();
                                                      viewModel_.toggleSection();
                                                  }));
    alert->addAction(AlertAction::actionWithTitle(me::kCancel, AlertAction::Style::Cancel,
                                                  [reset](AlertAction&) { reset(); }));
    present(alert, true);
}

// Keeps the editor alive as long as the navigation controller, so sheetDidDisappear can always
// reach it.
MarkerEditSheetController::MarkerEditSheetController(std::shared_ptr<MarkerEditView> root)
    : NavigationController(root), root_(std::move(root)) {}

void MarkerEditSheetController::viewDidDisappear(bool animated) {
    // The base runs first; the save happens after the whole sheet is gone.
    NavigationController::viewDidDisappear(animated);
    root_->sheetDidDisappear();
}

// The editor model comes from the transcribe model and the sheet starts with no alert showing.
std::shared_ptr<MarkerEditSheetController> makeMarkerEditSheet(std::shared_ptr<TranscribeModel> model) {
    MarkerEditViewModel& editor = model->markerEditViewModel();
    auto sheet =
        std::make_shared<MarkerEditSheetController>(std::make_shared<MarkerEditView>(editor, model, false));
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    return sheet;
}

Cancellable presentMarkerEditSheetOnRequest(const std::shared_ptr<ViewController>& presenter,
                                            const std::shared_ptr<TranscribeModel>& model) {
    // Weak captures keep the subscription from holding the screen or model alive; if either is
    // gone the change is ignored.
    std::weak_ptr<ViewController> weakPresenter = presenter;
    std::weak_ptr<TranscribeModel> weakModel = model;
    return model->isShowingEditMarkerSheet.sink([weakPresenter, weakModel](const bool& show) {
        auto presenter = weakPresenter.lock();
        auto model = weakModel.lock();
        if (!presenter || !model) return;
        auto shown =
            std::dynamic_pointer_cast<MarkerEditSheetController>(presenter->presentedViewController());
        // Presents a new sheet only when nothing at all is presented; a true value while the
        // sheet, or anything else, is up does nothing.
        if (show && !shown && !presenter->presentedViewController()) {
            presenter->present(makeMarkerEditSheet(model), true);
        } else if (!show && shown && !shown->isBeingDismissed()) {
            shown->dismiss(true);
        }
    });
}

// The column stacks the form, which takes all spare height, over the nudge strip, a divider, the
// bar row and the section row; observing the three models makes any change run refresh, and
// refreshNow draws the first state.
MarkerEditSheetView::MarkerEditSheetView(MarkerEditView& owner, QWidget* parent)
    : DeclarativeView(parent), owner_(owner) {
    setObjectName("MarkerEditView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    MarkerEditView* sheet = &owner_;
    // The page pusher captures the controller raw and pushes only when a navigation controller
    // exists, so a form outside one cannot push its labels page.
    form_ = new MarkerEditForm(
        owner_.viewModel_, owner_.songModel_, owner_.state_->fullScreenVideo.binding(),
        owner_.state_->showingRemoveSectionConfirmationDialog.binding(),
        [sheet](std::shared_ptr<ViewController> page) {
            if (auto* nav = sheet->navigationController()) nav->pushViewController(std::move(page), true);
        },
        this);
    column->addWidget(form_, 1);
    buildNudgeStrip();
    column->addWidget(nudgeStrip_);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName("divider");
    column->addWidget(divider);
    buildRows();
    column->addWidget(barRow_);
    column->addWidget(sectionRow_);
    observe(owner_.viewModel_);
    observe(*owner_.songModel_);
    observe(*owner_.state_);
    refreshNow();
}

void MarkerEditSheetView::buildNudgeStrip() {
    nudgeStrip_ = new QWidget(this);
    nudgeStrip_->setObjectName("nudgeStrip");
    nudgeStrip_->setFixedHeight(kNudgeStripHeight);
    auto* layout = new QVBoxLayout(nudgeStrip_);
    layout->setContentsMargins(0, 0, 0, 8);
    MarkerEditViewModel& vm = owner_.viewModel_;
    MarkerEditView* sheet = &owner_;
    NudgeRulerView::Inputs inputs;
    inputs.thisBar = vm.marker.binding();
    inputs.previousBar = vm.prevBar.binding();
    inputs.nextBar = vm.nextBar.binding();
    inputs.minBarDuration = 0.5;
    // Asks the sheet for the player's position on every call rather than copying it once.
    inputs.currentPlaybackLocation = [sheet] { return sheet->currentPlaybackTime(); };
    // Tapping a neighbour on the ruler opens that bar in the editor.
    inputs.didTapMarker = [&vm](const std::optional<Marker>& m) { vm.openBar(m); };
    inputs.isPlaying = vm.isPlaying.binding();
    inputs.modifyValue = vm.nudge;
    inputs.secWidth = 70;
    inputs.maxSecs = 20;
    inputs.ticks = NudgeRulerView::editorTicks();
    inputs.cs = {10, 10};
    ruler_ = new NudgeRulerView(std::move(inputs), nudgeStrip_);
    layout->addWidget(ruler_);
    // On top, at the trailing edge, 20 points down.
    speedButton_ =
        new SpeedometerToggleButton(owner_.state_->isShowingSpeedControls.binding(), "", nudgeStrip_);
    speedButton_->raise();
    nudgeStrip_->installEventFilter(this);
}

void MarkerEditSheetView::placeSpeedButton() {
    speedButton_->adjustSize();
    // Pinned to the strip's trailing edge: a 400-wide strip and a 60-wide button give (340, 20).
    speedButton_->move(nudgeStrip_->width() - speedButton_->width(), 20);
}

bool MarkerEditSheetView::eventFilter(QObject* watched, QEvent* event) {
    // Only the strip's resizes are acted on; every event is still passed on.
    if (watched == nudgeStrip_ && event->type() == QEvent::Resize) placeSpeedButton();
    return DeclarativeView::eventFilter(watched, event);
}

// Three equal-stretch slots keep the capsule centred between the neighbour buttons; the capsule
// view ignores the mouse so its whole area opens the menu.
void MarkerEditSheetView::buildRows() {
    MarkerEditViewModel& vm = owner_.viewModel_;
    barRow_ = new QWidget(this);
    auto* bar = new QHBoxLayout(barRow_);
    prevBar_ = neighbourButton("chevron.left.circle", false, barRow_);
    prevBar_->setObjectName("previousBar");
    nextBar_ = neighbourButton("chevron.right.circle", true, barRow_);
    nextBar_->setObjectName("nextBar");
    barMenu_ = new QPushButton(barRow_);
    barMenu_->setObjectName("barMenu");
    barMenu_->setFlat(true);
    barMenu_->setStyleSheet("QPushButton { background: transparent; border: none; }");
    auto* capsuleRow = new QHBoxLayout(barMenu_);
    capsuleRow->setContentsMargins(4, 2, 4, 2);
    selectedBar_ = new SelectedBarView(std::nullopt, kCapsuleWidth, true, barMenu_);
    selectedBar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    capsuleRow->addWidget(selectedBar_);
    barMenu_->setMinimumSize(static_cast<int>(kCapsuleWidth) + 8, 36);
    bar->addWidget(prevBar_, 1, Qt::AlignLeft);
    bar->addWidget(barMenu_, 1, Qt::AlignCenter);
    bar->addWidget(nextBar_, 1, Qt::AlignRight);
    // A missing neighbour is passed on as an empty optional; refresh disables that button.
    connect(prevBar_, &QPushButton::clicked, this, [&vm] { vm.openBar(vm.prevBar.get()); });
    connect(nextBar_, &QPushButton::clicked, this, [&vm] { vm.openBar(vm.nextBar.get()); });
    connect(barMenu_, &QPushButton::clicked, this, [this] {
        QMenu* menu = makeBarMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu is built fresh per click, opens above the button by its own height, and deletes
        // itself once closed.
        menu->popup(barMenu_->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
    });

    sectionRow_ = new QWidget(this);
    auto* section = new QHBoxLayout(sectionRow_);
    prevSection_ = neighbourButton("chevron.left.circle", false, sectionRow_);
    prevSection_->setObjectName("previousSection");
    nextSection_ = neighbourButton("chevron.right.circle", true, sectionRow_);
    nextSection_->setObjectName("nextSection");
    // Stretches on both sides of the play button keep it centred between the section buttons.
    std::shared_ptr<TranscribeModel> model = owner_.songModel_;
    play_ = new MediaButton(
        "play.fill", [model] { model->notifyPlayButtonHandler(); }, sectionRow_);
    section->addWidget(prevSection_);
    section->addStretch();
    section->addWidget(play_);
    section->addStretch();
    section->addWidget(nextSection_);
    connect(prevSection_, &QPushButton::clicked, this, [&vm] { vm.openSection(vm.prevSection.get()); });
    connect(nextSection_, &QPushButton::clicked, this, [&vm] { vm.openSection(vm.nextSection.get()); });
}

// Built from the current marker each time: the bar's title as a header, the toggle only when the
// marker offers it, and always the section entry.
QMenu* MarkerEditSheetView::makeBarMenu(QWidget* parent) {
    MarkerEditViewModel& vm = owner_.viewModel_;
    const Marker& marker = vm.marker.get();
    auto* menu = new QMenu(parent);
    menu->addSection(QString::fromStdString(MarkerEditViewModel::barTitle(marker)));
    if (me::offersToggleSection(marker)) {
        QAction* toggle = menu->addAction(QString::fromStdString(me::toggleSectionTitle(marker)));
        connect(toggle, &QAction::triggered, this, [&vm] { vm.toggleSection(); });
    }
    connect(menu->addAction(me::kViewEditSection), &QAction::triggered, this, [&vm] { vm.editSection(); });
    return menu;
}

// Runs on every change of the editor, the transcribe model or the view flags; bar mode shows the
// strip and the bar row, section mode only the section row.
void MarkerEditSheetView::refresh() {
    MarkerEditViewModel& vm = owner_.viewModel_;
    const bool sectionMode = vm.editingSectionDetails.get();
    owner_.updateNavigationBar();

    nudgeStrip_->setVisible(!sectionMode);
    // The nudge value is handed to the ruler again each time, since the editor's may have changed.
    ruler_->setModifyValue(vm.nudge);
    ruler_->refresh();
    speedButton_->setSpeedSliderDisplay(formatPlaybackSpeed(true, owner_.songModel_->currentSpeed));
    placeSpeedButton();

    barRow_->setVisible(!sectionMode);
    sectionRow_->setVisible(sectionMode);
    if (!sectionMode) {
        setNeighbourText(prevBar_, QString::fromStdString(me::barText(vm.prevBar.get())));
        prevBar_->setEnabled(vm.prevBar.get().has_value());
        setNeighbourText(nextBar_, QString::fromStdString(me::barText(vm.nextBar.get())));
        nextBar_->setEnabled(vm.nextBar.get().has_value());
        selectedBar_->setMarker(vm.marker.get());
    } else {
        // A neighbour with no auto-numbered name, or no neighbour at all, gives an empty label.
        auto name = [](const std::optional<Marker>& m) {
            return QString::fromStdString(m ? m->sectionNameAutoNumbered.value_or("") : "");
        };
        setNeighbourText(prevSection_, name(vm.prevSection.get()));
        prevSection_->setEnabled(vm.prevSection.get().has_value());
        setNeighbourText(nextSection_, name(vm.nextSection.get()));
        nextSection_->setEnabled(vm.nextSection.get().has_value());
        // The play symbol follows the editor's playing state.
        play_->setImageName(vm.isPlaying.get() ? "pause.fill" : "play.fill");
    }
    // The neighbours' names changed their buttons' widths: lay the rows out now.
    barRow_->layout()->activate();
    sectionRow_->layout()->activate();
}

}  // namespace tickora
