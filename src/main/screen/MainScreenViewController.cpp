/*
 * Builds the main screen's widget tree by hand, lays it out from frames the model computes, and
 * passes the controls' actions on to the transport and the model. loadView installs a root that
 * reports resizes. viewDidLoad builds the navigation bar, the two rhythm panels, the controls and
 * the overlays, then attaches the menus and sounds helpers, the key filter, a play-state observer
 * and the library screen. applyLayout receives MainLayoutFrames in the root's coordinates, places
 * each widget relative to its parent, parents first, and then restacks the covers. The model,
 * transport and engine side call the remaining methods to refresh tempo, repeats, timer, panels,
 * bars and overlays. The destructor tears down the helpers, which hold references to this screen,
 * before clearing the model's pointer to it.
 */
#include "main/screen/MainScreenViewController.h"

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

#include "engine/views/BigNumbersDisplayView.h"
#include "main/screen/LEDdisplay.h"
#include "main/screen/MainScreenDisplays.h"
#include "app/navigation/PracticeEventStripSlot.h"
#include "app/shell/HelpPages.h"
#include "main/state/MainScreenHelpPages.h"
#include "main/state/MixerLayout.h"
#include "main/screen/MainScreenKeyFilter.h"
#include "main/screen/MainScreenMenusGlue.h"
#include "main/screen/MainScreenSounds.h"
#include "main/screen/MetronomeView.h"
#include "main/screen/PendulumAndProgressViews.h"
#include "main/screen/RatesDisplayView.h"
#include "main/screen/RhythmPanelsDelegate.h"
#include "main/screen/TempoEntryViewController.h"
#include "main/state/AppData.h"
#include "main/state/TKState.h"
#include "main/state/TempoSetter.h"
#include "platform/DevLog.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/HUD.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "rhythm/lines/views/RhythmDisplayView.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/FittableFontLabel.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/PresetTitleScrollButton.h"
#include "ui/TKStyledCustomViews/StartStopButtonView.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"
#include "ui/controls/FlashingNumber.h"
#include "ui/controls/GroupView.h"
#include "ui/controls/TKIconFactory.h"
#include "ui/controls/TempoControl.h"
#include "ui/controls/TempoTweakButton.h"

namespace tickora {

namespace {

// The screen's root view: it tells the screen when the window changes size.
class MainRootView : public QWidget {
  public:
    // The callback reaches the screen's windowResized.
    explicit MainRootView(std::function<void()> onResize) : onResize_(std::move(onResize)) {
        setAutoFillBackground(true);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        // The base handler runs first, so the callback already reads the new size through view().
        QWidget::resizeEvent(event);
        if (onResize_) onResize_();
    }

  private:
    std::function<void()> onResize_;
};

// The bar over the rhythm area, in the application's bar colour, under which the
// preset's name reads in white. It covers what lies beneath it whole, and says
// so: the pendulum sweeps across it on every frame while playing, and a bar
// Qt took for see-through had the screen's views beneath it repainted at each
// step too.
class MainNavBar : public NavigationBar {
  public:
    explicit MainNavBar(QWidget* parent) : NavigationBar(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor bar = ColorResource::navBarMainBackground().color();
        // A see-through bar colour lies over the window's own background.
        if (bar.alpha() < 255) painter.fillRect(rect(), window()->palette().color(QPalette::Window));
        painter.fillRect(rect(), bar);
    }
};

// With the default transparent colour no background is filled, so the view shows its parent
// through it; any colour with alpha above zero is filled.
QWidget* plainView(QWidget* parent, const char* name, const QColor& background = Qt::transparent) {
    auto* view = new QWidget(parent);
    view->setObjectName(name);
    if (background.alpha() > 0) {
        view->setAutoFillBackground(true);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, background);
        view->setPalette(palette);
    }
    return view;
}

// The attached-document panel: the file services' preview is made in it.
class QuickLookPanelView : public QWidget, public QuickLookPanel {
  public:
    // The panel fills itself with black behind whatever preview is shown in it.
    explicit QuickLookPanelView(QWidget* parent) : QWidget(parent) {
        setObjectName("quickLookView");
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::black);
        setPalette(palette);
    }
};

// A container that shows, centred, what will stand in it once its owner builds it.
QLabel* placeholderLabel(QWidget* parent, const QString& text) {
    // The text is grey, centred and wrapped inside its container.
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(150, 150, 150));
    label->setPalette(palette);
    return label;
}

// A host keeps its one layout: a library screen given later takes the place the
// placeholder left in it (a second layout would not be installed, and the
// screen would float outside the window).
void fillWith(QWidget* host, QWidget* child) {
    QLayout* layout = host->layout();
    // The first child creates a zero-margin vertical layout, and later children stack in that same
    // layout.
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(child);
}

// The pause cover's symbol, in pixels.
constexpr int kPauseSymbolSide = 160;

QRect toRect(const LayoutRect& r) {
    // The left and right edges are rounded separately and the width is their difference, so
    // neighbouring frames keep shared edges. For example, x 10.4 with width 10.4 gives left 10 and
    // right lround(20.8) = 21, so width 11 rather than 10.
    const int left = int(std::lround(r.x));
    const int top = int(std::lround(r.y));
    return QRect(left, top, int(std::lround(r.right())) - left, int(std::lround(r.bottom())) - top);
}

}  // namespace

// The play button holds its delegate weakly; the screen keeps this one alive.
class MainScreenViewController::PlayButtonDelegate : public StartStopButtonViewDelegate {
  public:
    explicit PlayButtonDelegate(MainScreenViewController& screen) : screen_(screen) {}
    void playButtonTouched() override {
        // The button is refreshed at once instead of waiting for the play-state notification.
        screen_.transport_->toggleStartStop();
        screen_.refreshStartStopButton();
    }
    // The pause cover's click sends the same function number.
    void pauseButtonTouched() override { screen_.transport_->executeFunction(8); }

  private:
    MainScreenViewController& screen_;
};

// A null model is replaced by a new default one. The play delegate is a shared_ptr member because
// the play button holds it only weakly.
MainScreenViewController::MainScreenViewController(std::shared_ptr<MainScreenModel> model)
    : model_(model ? std::move(model) : std::make_shared<MainScreenModel>()),
      playDelegate_(std::make_shared<PlayButtonDelegate>(*this)) {
    setTitle("Metronome");
    model_->setView(this);
}

// Each helper was built with references to this screen, and the menus glue also with a reference
// to the sounds, so the glue goes first, then the sounds, and all of them go before the model
// loses its view.
MainScreenViewController::~MainScreenViewController() {
    menusGlue_.reset();
    sounds_.reset();
    keyFilter_.reset();
    displays_.reset();
    model_->setView(nullptr);
}

void MainScreenViewController::setTransport(MainScreenTransport* transport) {
    // A null transport is replaced by MainScreenContext::noTransport, so transport_ is never null
    // in the calls below, while the model is still given the pointer as passed.
    transport_ = transport ? transport : &MainScreenContext::noTransport;
    model_->setTransport(transport);
}

void MainScreenViewController::setEngineSide(engine::EngineState& state, MainViewProperties* properties,
                                             Pendulum* pendulum) {
    engineState_ = &state;
    properties_ = properties;
    pendulum_ = pendulum;
    // The engine side is stored first, so whichever of this call and buildOverlays comes second
    // does the attaching.
    attachEngineSide();
}

void MainScreenViewController::attachEngineSide() {
    // Nothing is attached until both the displays and the engine state exist; the pendulum is set
    // up only when one was given.
    if (!displays_ || !engineState_) return;
    displays_->attachEngine(*engineState_, properties_, pendulum_);
    if (pendulum_) pendulum_->setupPendulum();
}

RhythmDisplayView* MainScreenViewController::rhythmDisplay(int line) const {
    MetronomeView* panel = metronomeView(line);
    return panel ? panel->rhythmDisplayView() : nullptr;
}

QWidget* MainScreenViewController::bigNumbersDisplay() const {
    return displays_ ? displays_->bigNumbersDisplay() : nullptr;
}

void MainScreenViewController::setLibraryScreen(std::shared_ptr<ViewController> library, bool announcesItsLoad) {
    // The previous library screen is removed before the new one is stored. Before the view loads,
    // the screen is only stored, and viewDidLoad attaches it.
    if (libraryScreen_) libraryScreen_->remove();
    libraryScreen_ = std::move(library);
    libraryAnnouncesItsLoad_ = announcesItsLoad;
    if (!libraryScreen_ || !isViewLoaded()) return;
    // Steps follow the child-controller order: add it as a child, give it its host, put its view
    // in the pane's one layout, then report the move.
    addChildViewController(libraryScreen_);
    libraryScreen_->setViewHost(libraryPane_);
    fillWith(libraryPane_, libraryScreen_->view());
    libraryScreen_->didMoveToParentViewController(this);
    // A library that announces its load calls libraryViewDidLoad itself; for any other library it
    // is called here.
    if (!libraryAnnouncesItsLoad_) libraryViewDidLoad();
}

// ---------------------------------------------------------------- screen life

void MainScreenViewController::loadView() {
    // The root's colour comes from the main view background resource.
    auto* root = new MainRootView([this] { windowResized(); });
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ColorResource::mainViewBackground().color());
    root->setPalette(palette);
    setView(root);
}

void MainScreenViewController::viewDidLoad() {
    // The views come first, because the menus and sounds helpers are built into the panels, the
    // icon row and the sequencer that buildViews makes.
    buildViews();
    attachMenusAndSounds();
    keyFilter_ = std::make_unique<MainScreenKeyFilter>(view(), model_->keyCommands());
    // The observer's token is kept in observers_ for as long as the screen lives.
    observers_.push_back(
        observe(kNC_playStateChanged, [this](const Notification&) { refreshStartStopButton(); }));
    // The engine takes the audio preferences before the first layout.
    model_->hooks().updateAudioSettingPrefs();
    model_->setUp().viewDidLoad();
    // Until the library registers its own screen, its pane says it is not there yet.
    if (!libraryScreen_)
        setLibraryScreen(std::make_shared<PageNotAvailableScreen>("Library"));
    else
        setLibraryScreen(libraryScreen_, libraryAnnouncesItsLoad_);
    updateStaticUI();
}

void MainScreenViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    DevLog::write("--> viewDidAppear");
    // This lets the sounds run a mixer build deferred during launch.
    if (sounds_) sounds_->screenDidAppear();
}

void MainScreenViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Each appearance refreshes the title, tempo, both panels and the play button from the loaded
    // preset.
    updateStaticUI();
}

void MainScreenViewController::buildViews() {
    QWidget* main = view();
    // The nesting is root, then anchor, then content, which holds the library pane and the
    // sequencer. applyLayout places them in that order.
    anchor_ = plainView(main, "seqAndLibraryAnchorView");
    content_ = plainView(anchor_, "seqAndLibraryParentView");
    libraryPane_ = plainView(content_, "librarySideView", ColorResource::mainViewBackground().color());
    sequencer_ = plainView(content_, "sequencerParentView");

    buildNavBar();
    metronomeParent_ = plainView(sequencer_, "metronomeParentView");
    met0Guide_ = plainView(metronomeParent_, "met0guideView");
    met1Guide_ = plainView(metronomeParent_, "met1guideView");
    separator_ = plainView(metronomeParent_, "separatorImageHorizontal", QColor(128, 128, 128, 120));
    // Each panel: the line's title (its time signature while stopped, the bar
    // and beat while playing), its swing label and its rhythm display.
    for (int line = 0; line < 2; ++line) {
        QWidget* guide = line == 0 ? met0Guide_ : met1Guide_;
        // Each panel lives in its guide's layout; moveRhythmPanelsToFullScreen moves it between
        // hosts.
        panels_[line] = new MetronomeView(line, guide);
        panels_[line]->rhythmDisplayView()->setObjectName(line == 0 ? "metronome0" : "metronome1");
        panels_[line]->rhythmDisplayView()->setUpForDisplay();
        fillWith(guide, panels_[line]);
    }

    fullScreenMetParent_ =
        plainView(sequencer_, "fullScreenMetParentView", ColorResource::mainViewBackground().color());
    met0FullScreenGuide_ = plainView(fullScreenMetParent_, "met0FullScreenGuideView");
    met1FullScreenGuide_ = plainView(fullScreenMetParent_, "met1FullScreenGuideView");
    new QVBoxLayout(met0FullScreenGuide_);
    new QVBoxLayout(met1FullScreenGuide_);
    fullScreenMetParent_->hide();

    buildControls();
    buildLineControls();
    practiceEventEditor_ = plainView(sequencer_, "practiceEventEditor");
    // Without an installed maker the strip stays null, and the practice-event methods below then
    // do nothing.
    if (const auto& makeStrip = PracticeEventStripSlot::installed()) {
        practiceEventStrip_ = makeStrip(practiceEventEditor_, *model_, *this);
        // The editor counts as shown only when a strip was made and the stored preference asks for
        // it.
        model_->layout().practiceEventEditorShown =
            practiceEventStrip_ && MixerLayout::shouldDisplayPracticeEventEditor();
    }
    transcribeParent_ = plainView(sequencer_, "transcribeParentView");
    transcribeParent_->hide();
    // Qt stacks later children above earlier siblings, so the overlays, built last, start on top.
    buildOverlays();
}

void MainScreenViewController::buildNavBar() {
    navBar_ = new MainNavBar(sequencer_);
    navBar_->setObjectName("navBar");
    presetLabel_ = new PresetTitleScrollButton(ColorResource::navBarMainBackground().color());
    presetLabel_->setObjectName("presetLabelButton");
    // The minimum size keeps the title usable as a button even for a short name.
    presetLabel_->setMinimumWidth(200);
    presetLabel_->setMinimumHeight(32);
    // The name reads in white on the application's colour.
    presetLabel_->setBackgroundColor(ColorResource::main());
    // The label's layer gets rounded corners.
    ViewLayer::of(presetLabel_)->setCornerRadius(8);
    auto& item = navItem_;
    std::vector<BarButtonItemPtr> left;
    // Tablets get a side-bar button and other devices a back chevron, each routed to the model's
    // navigation.
    if (MainScreenContext::tablet()) {
        left.push_back(BarButtonItem::withImage("sidebar.left", BarButtonItem::Style::Plain,
                                                [this] { model_->navigation().ipadSideBarButtonTouched(); }));
        left.back()->setIdentifier("sideBarButton");
    } else {
        left.push_back(BarButtonItem::withImage("chevron.left", BarButtonItem::Style::Plain,
                                                [this] { model_->navigation().backButtonTouched(); }));
    }
    // The preset title sits as a custom view right after that button.
    left.push_back(BarButtonItem::withCustomView(presetLabel_));
    item.setLeftBarButtonItems(std::move(left));
    // The right items are kept in a member, so the help button can be hidden later.
    rightItems_ = {BarButtonItem::withImage("gear", BarButtonItem::Style::Plain,
                                            [this] { model_->navigation().showPreferences(); }),
                   BarButtonItem::withImage("questionmark.circle", BarButtonItem::Style::Plain,
                                            [this] { model_->menus().help().helpTouched(); })};
    rightItems_[0]->setIdentifier("settingsButton");
    rightItems_[1]->setIdentifier("helpButton");
    // The help button's visibility is decided before the items go into the bar.
    showHelpButtonWhenItHasAPage();
    item.setRightBarButtonItems(rightItems_);
    navBar_->setItem(&item);
}

// The help pages are on the maker's website (or where the settings move them):
// a build that names none has no page to open, so no button that opens nothing.
void MainScreenViewController::showHelpButtonWhenItHasAPage() {
    bool hasPage = false;
    for (auto page : {kHelpActivePreset, kHelpAudioFile})
        if (const auto key = MainScreenHelpPages::keyFor(page)) hasPage = hasPage || HelpPages::hasPage(*key);
    rightItems_[1]->setHidden(!hasPage);
}

void MainScreenViewController::buildControls() {
    controlButtonParent_ = plainView(sequencer_, "controlButtonParentView");
    repeats_ = RepeatsControl::initWithDelegate(this, controlButtonParent_);
    repeats_->setObjectName("repeatsControl");
    tempoControl_ = new TempoControl(controlButtonParent_);
    tempoControl_->setObjectName("tempoControl");
    tempoControl_->setDelegate(this);

    tweakGroup_ = new GroupView(controlButtonParent_);
    tweakGroup_->setObjectName("tweakButtonGroup");
    tempoTweakDec_ = new TempoTweakButton(1, tweakGroup_);
    tempoTweakInc_ = new TempoTweakButton(2, tweakGroup_);
    tempoTweakDec_->makeMinusButton();
    tempoTweakInc_->makePlusButton();
    tempoTweakDec_->setDelegate(this);
    tempoTweakInc_->setDelegate(this);
    // The previous and next item buttons share the tweak group and take the tweak buttons' frames
    // in applyLayout; showPrevNextItemButtons shows one pair or the other.
    prevItemButton_ = new QPushButton("\u25C0", tweakGroup_);
    nextItemButton_ = new QPushButton("\u25B6", tweakGroup_);
    // Each press goes to the library in the model's context.
    QObject::connect(prevItemButton_, &QPushButton::clicked,
                     [this] { model_->context().library->previousItem(); });
    QObject::connect(nextItemButton_, &QPushButton::clicked,
                     [this] { model_->context().library->nextItem(); });
    prevItemButton_->hide();
    nextItemButton_->hide();

    timerGroup_ = new GroupView(controlButtonParent_);
    timerGroup_->setObjectName("timerGroupView");
    // A long time ("1:23:45") takes a smaller font rather than being cut.
    countDownTimerLabel_ = new FittableFontLabel(timerGroup_);
    // The largest size is the label's starting size, so fitting only ever shrinks the text.
    countDownTimerLabel_->maxFontSize = countDownTimerLabel_->font().pointSizeF();
    countDownTimerLabel_->setObjectName("countDownTimerLabel2");
    countDownTimerLabel_->setAlignment(Qt::AlignCenter);
    fillWith(timerGroup_, countDownTimerLabel_);

    startStop_ = new StartStopButtonView(controlButtonParent_);
    startStop_->setObjectName("startStopButtonView");
    // The play button's delegate is the shared member the constructor made.
    startStop_->delegate = playDelegate_;
    iconButtons_ = new GroupView(controlButtonParent_);
    iconButtons_->setObjectName("iconButtonParentView");
}

void MainScreenViewController::buildOverlays() {
    QWidget* main = view();
    bottomBar_ = plainView(main, "bottomBar", ColorResource::main().color());
    // A flat button behind the label takes clicks on the whole bar; it is 4000 pixels wide so any
    // bar width is covered, and it is lowered beneath the label and the close button.
    auto* barButton = new QPushButton(bottomBar_);
    barButton->setFlat(true);
    QObject::connect(barButton, &QPushButton::clicked, [this] { model_->bottomBar().bottomBarTouched(); });
    bottomBarLabel_ = new QLabel(bottomBar_);
    bottomBarLabel_->setAlignment(Qt::AlignCenter);
    // The label lets mouse events pass through to the bar's button.
    bottomBarLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette labelPalette = bottomBarLabel_->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    bottomBarLabel_->setPalette(labelPalette);
    auto* close = new QPushButton("\u2715", bottomBar_);
    close->setObjectName("bottomBarCloseButton");
    close->setFlat(true);
    close->setFixedSize(36, 36);
    QObject::connect(close, &QPushButton::clicked,
                     [this] { model_->bottomBar().bottomBarCloseButtonTouched(); });
    auto* barLayout = new QHBoxLayout(bottomBar_);
    // The 36-pixel left margin roughly balances the 36-pixel close button on the right, so the
    // centred text sits near the bar's middle.
    barLayout->setContentsMargins(36, 2, 5, 2);
    barLayout->addWidget(bottomBarLabel_, 1);
    barLayout->addWidget(close);
    barButton->setGeometry(0, 0, 4000, int(BottomBarModel::kHeight));
    barButton->lower();
    // The bar stays hidden until animateBottomBar shows it.
    bottomBar_->hide();

    // The attached document's panel; its viewer comes with the file services
    // and covers the placeholder, which shows only without them.
    quickLook_ = new QuickLookPanelView(main);
    auto* document = placeholderLabel(quickLook_, "No attached document");
    fillWith(quickLook_, document);
    quickLook_->hide();

    // The displays need the panels built above. The engine state may still be null here, since it
    // was given to the constructor as it stands.
    displays_ =
        std::make_unique<MainScreenDisplays>(*this, anchor_, std::array{panels_[0], panels_[1]}, engineState_);
    // This attaches the engine now if setEngineSide came before the view loaded.
    attachEngineSide();
    flashingNumber_ = new FlashingNumber(main);
    // Clicks pass through the flashing number to the controls beneath it.
    flashingNumber_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lockButton_ = plainView(main, "lockButton", QColor(64, 64, 64));
    // The lock view stays hidden here; setLockButtonOn only sets its "on" property.
    lockButton_->hide();
    verticalDivider_ = plainView(main, "verticalDivider", QColor(128, 128, 128, 128));
    // Paused: the metronome's pane dimmed under a large pause symbol; a click
    // resumes. It lies in the pane, so the library beside it stays usable, and
    // the "Paused" notice shows over it.
    auto* pause = new QPushButton(sequencer_);
    pause->setObjectName("pauseIconButton");
    pause->setFlat(true);
    // The pause symbol is drawn in white at 160 pixels square.
    pause->setIcon(TKIconFactory::pauseImage()->icon(Qt::white));
    pause->setIconSize(QSize(kPauseSymbolSide, kPauseSymbolSide));
    // The pane is dimmed with translucent black and no border.
    pause->setStyleSheet("QPushButton { background: rgba(0, 0, 0, 90); border: none; }");
    QObject::connect(pause, &QPushButton::clicked, [this] { transport_->executeFunction(8); });
    pauseIcon_ = pause;
    pauseIcon_->hide();
    // The alarm of a finished timer: a dark overlay that a click closes.
    auto* tapToStop = new QPushButton(
        QString::fromStdString(AppShellPort::replaceTapWithClickIfNeeded("Timer Finished\n[Tap to Close]")),
        main);
    tapToStop->setObjectName("tapToStopDarkView");
    tapToStop->setStyleSheet("background: black; color: white; font-size: 16px; border: none;");
    QObject::connect(tapToStop, &QPushButton::clicked, [this] {
        // Without a dismissal callback the click does nothing.
        if (dismissTimerSound_) dismissTimerSound_();
    });
    tapToStop_ = tapToStop;
    tapToStop_->hide();
    // A logo cover fills the root until fadeCoverAllView deletes it, and applyLayout raises it
    // above everything each pass.
    coverAll_ = plainView(main, "coverAllView", ColorResource::mainViewBackground().color());
    auto* logo = placeholderLabel(coverAll_, "Tickora");
    QFont font = logo->font();
    font.setPixelSize(48);
    logo->setFont(font);
    fillWith(coverAll_, logo);
    coverAll_->raise();
}

// ---------------------------------------------------------------- layout

double MainScreenViewController::windowWidth() const {
    // Before the view loads the width reads as 0; const_cast is needed because view() is not
    // const.
    return isViewLoaded() ? const_cast<MainScreenViewController*>(this)->view()->width() : 0;
}

double MainScreenViewController::windowHeight() const {
    return isViewLoaded() ? const_cast<MainScreenViewController*>(this)->view()->height() : 0;
}

double MainScreenViewController::navBarHeight() const {
    return NavigationBar::kHeight;
}

void MainScreenViewController::windowResized() {
    // Before buildViews there is nothing to lay out.
    if (!anchor_) return;
    // The first resize after the views load runs the set-up model's loaded step, and every later
    // one recalculates sizes.
    if (model_->layout().didSetGenericConstraints)
        model_->layout().recalcSizeAfterChange();
    else
        model_->setUp().mainAndLibraryViewsLoaded();
}

void MainScreenViewController::showNewPracticeEvent() {
    if (practiceEventStrip_) practiceEventStrip_->showNewEvent();
}

void MainScreenViewController::practiceEventEditorLayoutChanged() {
    if (practiceEventStrip_) practiceEventStrip_->layoutChanged();
}

void MainScreenViewController::setPracticeEventEditorShown(bool on) {
    // The editor is shown only when a strip exists, whatever is asked.
    model_->layout().practiceEventEditorShown = practiceEventStrip_ && on;
    if (practiceEventEditor_) {
        practiceEventEditor_->setVisible(model_->layout().practiceEventEditorShown);
        practiceEventEditor_->raise();
    }
}

double MainScreenViewController::practiceEventEditorAlpha() const {
    // Alpha is 1 only while the strip exists and is shown; in every other case it is 0.
    return practiceEventStrip_ && model_->layout().practiceEventEditorShown ? 1.0 : 0.0;
}

void MainScreenViewController::place(QWidget* widget, const LayoutRect& frame) {
    QWidget* parent = widget->parentWidget();
    // Frames are in the root's coordinates, so the parent's origin in the root is subtracted. With
    // the parent at (0, 44), a frame at y 100 lands at local y 56; a missing parent or the root
    // itself gives origin (0, 0).
    const QPoint origin = parent && parent != view() ? parent->mapTo(view(), QPoint(0, 0)) : QPoint(0, 0);
    widget->setGeometry(toRect(frame).translated(-origin));
}

void MainScreenViewController::applyLayout(const MainLayoutFrames& given, bool /*animated*/) {
    if (!anchor_) return;
    // The mixer, while shown, takes its room from the rhythm panels.
    const MainLayoutFrames f = sounds_ ? sounds_->framesWithMixer(given) : given;
    // Parents before children: a child's place is measured from its parent's.
    place(anchor_, f.anchor);
    place(content_, f.content);
    place(libraryPane_, f.library);
    place(sequencer_, f.sequencer);
    place(navBar_, f.navBar);
    place(metronomeParent_, f.metronomeParent);
    place(met0Guide_, f.met0Guide);
    place(met1Guide_, f.met1Guide);
    place(separator_, f.separator);
    // While rhythm 2 is hidden, its guide and the separator are placed but not shown.
    met1Guide_->setVisible(!model_->layout().mShouldHideSeq2);
    separator_->setVisible(!model_->layout().mShouldHideSeq2);
    place(fullScreenMetParent_, f.fullScreenMetParent);
    place(met0FullScreenGuide_, f.met0FullScreenGuide);
    place(met1FullScreenGuide_, f.met1FullScreenGuide);
    place(controlButtonParent_, f.controlButtonParent);
    place(repeats_, f.repeats);
    place(tempoControl_, f.tempo);
    place(tweakGroup_, f.tweakGroup);
    place(tempoTweakDec_, f.tempoTweakDec);
    place(tempoTweakInc_, f.tempoTweakInc);
    // The item buttons use the tweak buttons' frames, since only one pair is visible at a time.
    place(prevItemButton_, f.tempoTweakDec);
    place(nextItemButton_, f.tempoTweakInc);
    place(timerGroup_, f.timerGroup);
    place(startStop_, f.startStop);
    place(iconButtons_, f.iconButtons);
    place(practiceEventEditor_, f.practiceEventEditor);
    place(transcribeParent_, f.transcribe);
    place(bottomBar_, f.bottomBar);
    // The stored flag stops a layout pass from showing a bar that was put away.
    bottomBar_->setVisible(bottomBarShown_);
    place(quickLook_, f.quickLook);
    quickLook_->setVisible(model_->navigation().quickLookShown);
    // A shown document panel is raised over the rhythm area.
    if (quickLook_->isVisible()) quickLook_->raise();
    place(flashingNumber_, f.flashingTapTempoNumber);
    place(lockButton_, f.lockButton);
    // The divider is placed only on tablets, and shown only there with the split layout.
    if (MainScreenContext::tablet()) place(verticalDivider_, f.verticalDivider);
    verticalDivider_->setVisible(MainScreenContext::tablet() &&
                                 MainScreenServices::layout() == kScreenLayoutSplit);
    displays_->applyLayout(f);
    placeLineControls(f);
    // The mixer is placed after the sequencer, because placeMixer maps from its host's parent's
    // new position.
    if (sounds_) sounds_->placeMixer();
    if (menusGlue_) {
        // The eye button sits at rhythm 2's guide frame, and the glue refreshes the mixer and
        // rhythm 2 buttons.
        menusGlue_->placeShowSeq2Button(toRect(f.met1Guide));
        menusGlue_->refresh();
    }
    flashingNumber_->raise();
    // The pause cover belongs to the metronome: the library pane beside it stays usable.
    place(pauseIcon_, f.sequencer);
    // The timer cover spans the whole root.
    tapToStop_->setGeometry(view()->rect());
    // What covers the screen stays over the displays; a notice stays over the pause cover.
    for (QWidget* cover : {pauseIcon_, tapToStop_})
        if (cover->isVisible()) cover->raise();
    // The notice on the sequencer goes above both covers.
    if (HUD* notice = HUD::HUDForView(sequencer_)) notice->raise();
    if (coverAll_) {
        // The logo cover is raised last, so until it fades it stays above everything placed in
        // this pass.
        coverAll_->setGeometry(view()->rect());
        coverAll_->raise();
    }
}

void MainScreenViewController::fadeCoverAllView() {
    // Once faded, the cover is null and later layout passes skip it; deleteLater defers its
    // deletion to the event loop.
    if (!coverAll_) return;
    coverAll_->hide();
    coverAll_->deleteLater();
    coverAll_ = nullptr;
}

void MainScreenViewController::layoutChanged() {
    // Each panel rebuilds its calculated line views before the displays follow the new layout.
    for (MetronomeView* panel : panels_)
        if (panel) panel->rebuildCalculatedLineViews();
    if (displays_) displays_->layoutChanged();
}

void MainScreenViewController::setVerticalDividerAlpha(double alpha) {
    // Any alpha above 0 shows the divider fully, and only on tablets.
    if (verticalDivider_) verticalDivider_->setVisible(alpha > 0 && MainScreenContext::tablet());
}

QuickLookPanel* MainScreenViewController::quickLookPanel() {
    // The panel widget also derives from QuickLookPanel, so the cast reaches that base.
    return dynamic_cast<QuickLookPanel*>(quickLook_);
}

void MainScreenViewController::makeFirstResponder() {
    if (isViewLoaded()) view()->setFocus();
}

// ---------------------------------------------------------------- bottom bar

void MainScreenViewController::setUpBottomBar(const std::string& text) {
    // "Tap" in the text becomes "Click" where that applies.
    bottomBarLabel_->setText(QString::fromStdString(AppShellPort::replaceTapWithClickIfNeeded(text)));
}

void MainScreenViewController::animateBottomBar(bool shown) {
    // The state is stored so that applyLayout keeps the bar as it was last set.
    bottomBarShown_ = shown;
    if (bottomBar_) bottomBar_->setVisible(shown);
}

// ---------------------------------------------------------------- notation placement and messages

void MainScreenViewController::moveRhythmPanelsToFullScreen(bool on) {
    fullScreen_ = on;
    QWidget* host0 = on ? met0FullScreenGuide_ : met0Guide_;
    QWidget* host1 = on ? met1FullScreenGuide_ : met1Guide_;
    // Moved at once, not on the next pass of the event loop: the panels keep
    // drawing the play position while they move.
    for (auto [host, panel] : {std::pair{host0, panels_[0]}, std::pair{host1, panels_[1]}}) {
        // addWidget takes each panel out of the host it was in and into the new one.
        host->layout()->setContentsMargins(0, 0, 0, 0);
        host->layout()->addWidget(panel);
        panel->show();
        // Activating applies the new geometry at once rather than on a later layout pass.
        host->layout()->activate();
    }
}

void MainScreenViewController::setFullScreenMetParentHidden(bool hidden) {
    fullScreenMetParent_->setVisible(!hidden);
    // Shown, the parent is raised over the normal rhythm area.
    if (!hidden) fullScreenMetParent_->raise();
}

void MainScreenViewController::setTranscribeViewHidden(bool hidden) {
    transcribeParent_->setVisible(!hidden);
    if (!hidden) transcribeParent_->raise();
}

// ---------------------------------------------------------------- chrome

void MainScreenViewController::presentAlert(const std::string& title, const std::string& message,
                                            std::vector<AlertChoice> buttons) {
    std::vector<AlertActionPtr> actions;
    for (auto& button : buttons) {
        // A button titled exactly "Cancel" gets the cancel style; any other title gets the default
        // style.
        const auto style =
            button.title == "Cancel" ? AlertAction::Style::Cancel : AlertAction::Style::Default;
        actions.push_back(
            AlertAction::actionWithTitle(button.title, style, [handler = button.handler](AlertAction&) {
                if (handler) handler();
            }));
    }
    // An empty title or message becomes nullopt, so the alert leaves that part out.
    InfoAlert::alertFromVC(sharedFromThis(), title.empty() ? std::nullopt : std::optional(title),
                           message.empty() ? std::nullopt : std::optional(message), std::move(actions), false);
}

void MainScreenViewController::showPrevNextItemButtons(bool show) {
    prevItemButton_->setVisible(show);
    nextItemButton_->setVisible(show);
    // The item buttons and the tweak buttons share frames, so exactly one pair is visible.
    tempoTweakDec_->setVisible(!show);
    tempoTweakInc_->setVisible(!show);
}

void MainScreenViewController::setLockButtonOn(bool on) {
    lockButton_->setProperty("on", on);
}

void MainScreenViewController::setBigNumbersAlpha(double alpha) {
    if (displays_) displays_->bigNumbersAlpha(alpha);
}

void MainScreenViewController::toggleBigNumbers() {
    if (displays_) displays_->toggleBigNumbers();
}

void MainScreenViewController::setTempoAndPlayButtonAlpha(double alpha) {
    // Only a full alpha of 1.0 enables the controls; 0.5, for example, disables them rather than
    // dimming them.
    tempoControl_->setEnabled(alpha >= 1.0);
    startStop_->setEnabled(alpha >= 1.0);
}

void MainScreenViewController::updateStaticUI() {
    if (!anchor_) return;
    AppData& app = AppData::data();
    // Without a managed object context or a loaded preset, nothing is updated.
    Preset::Ptr preset = app.managedObjectContext() ? app.currentlyLoadedPreset() : nullptr;
    if (!preset) return;
    presetLabel_->updateTitle(Preset::cleanedPresetName(app.name()));
    // A positive tempo in use is preferred; 0 falls back to the stored tempo.
    tempoControl_->setTempo(app.tempoBeingUsed > 0 ? app.tempoBeingUsed : app.tempo());
    tempoControl_->setDecimalPortion(app.tempoBeingUsedDecimalPortion);
    tempoControl_->updateTempoLabel();
    showLine(0);
    showLine(1);
    refreshStartStopButton();
}

void MainScreenViewController::flashTapTempoNumber(const std::string& text, double decay) {
    flashingNumber_->flashWithText(QString::fromStdString(text), decay);
}

void MainScreenViewController::showTextPage(const std::string& title, const std::string& text) {
    presentAlert(title, text, {{"Done", {}}});
}

// ---------------------------------------------------------------- what a load refreshes

void MainScreenViewController::showLine(std::int64_t line) {
    Preset::Ptr preset = AppData::data().currentlyLoadedPreset();
    if (!preset) return;
    auto metronome = line == 0 ? preset->met0() : preset->met1();
    MetronomeView* panel = metronomeView(int(line));
    if (!metronome || !panel) return;
    panel->updateCurrentMetronome(metronome);
    // The line is given to the display before it is built. The panels delegate and the line's
    // buttons follow only after the reset.
    panel->rhythmDisplayView()->setLine(*metronome);
    panel->rhythmDisplayView()->buildRhythmDisplay();
    panel->reset();
    if (panelsDelegate_) panelsDelegate_->panelReloaded(line);
    refreshLineButtons(line);
}

void MainScreenViewController::reloadMetronomeView(std::int64_t line) {
    showLine(line);
}

// The panel's title shows the line's signature, from the line it was given.
void MainScreenViewController::setTimeSignatureLabels(std::int64_t line, const std::string& /*top*/,
                                                      const std::string& /*bottom*/) {
    if (MetronomeView* panel = line == 0 || line == 1 ? metronomeView(int(line)) : nullptr)
        panel->refreshViews();
}

void MainScreenViewController::updateTempoUI(std::int64_t tempo, std::int64_t decimalPortion) {
    tempoControl_->setTempo(tempo);
    tempoControl_->setDecimalPortion(decimalPortion);
    tempoControl_->updateTempoLabel();
}

void MainScreenViewController::resetRepeats(std::int64_t repeats, bool usingTimer, bool usingPlaylist) {
    repeats_->setUsingTimer(usingTimer);
    repeats_->setIsUsingPlaylist(usingPlaylist);
    repeats_->resetRepeats(repeats);
}

void MainScreenViewController::updateCountDownTimerLabel(std::int64_t seconds) {
    countDownTimerLabel_->setText(
        seconds > 0 ? QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0')) : QString());
}

// ---------------------------------------------------------------- what the transport shows

void MainScreenViewController::refreshStartStopButton() {
    if (!startStop_) return;
    // Both states are read fresh from the transport, which is never null.
    startStop_->setIsPlaying(transport_->engineIsPlaying());
    startStop_->setRecordEnabled(transport_->recordEnabled());
}

void MainScreenViewController::setStartStopButtonPlaying(bool playing) {
    if (startStop_) startStop_->setIsPlaying(playing);
}

void MainScreenViewController::showPauseIcon(bool paused) {
    if (!pauseIcon_) return;
    pauseIcon_->setVisible(paused);
    // Hiding needs no restacking, so it returns at once.
    if (!paused) return;
    pauseIcon_->raise();
    // The "Paused" notice is kept over the cover.
    if (HUD* notice = HUD::HUDForView(sequencer_)) notice->raise();
}

void MainScreenViewController::setTapToStopOverlayAlpha(double alpha) {
    if (!tapToStop_) return;
    // Any positive alpha shows the cover fully; 0 or below hides it.
    tapToStop_->setVisible(alpha > 0);
    if (alpha > 0) tapToStop_->raise();
}

void MainScreenViewController::flashTapTempoNumberWithNumber(int bar, int /*beat*/) {
    // Only the bar reaches the set-up model; the beat is dropped.
    model_->setUp().flashTapTempoNumberWithNumber(bar);
}

void MainScreenViewController::updateRepeatsWithRepeatsRemainingValue(std::int64_t remaining) {
    repeats_->updateRepeatsWithRepeatsRemainingValue(remaining);
}

void MainScreenViewController::setCountDownTimerText(const std::string& text) {
    countDownTimerLabel_->setText(QString::fromStdString(text));
}

void MainScreenViewController::listenerForPresetWasLoaded() {
    // The screen refreshes from the new preset before the model's hook runs.
    updateStaticUI();
    model_->hooks().listenerForPresetWasLoaded();
}

// ---------------------------------------------------------------- controls' delegates

// A tap is a tap-tempo tap (the control sends it only where the settings allow).
void MainScreenViewController::tempoControlTapped() {
    transport_->executeFunction(6);
}

void MainScreenViewController::tempoControlLongPressed() {
    // The model picks the tempo entry, started with the digit 0.
    model_->showAppropriateTempoControllerWithFirstDigit(0);
}

void MainScreenViewController::tempoControlSwipeEndedWithTempo(std::int64_t tempo) {
    // A swipe's final tempo goes straight to the transport.
    transport_->setTempoWithValue(tempo);
}

// The tweak buttons step as the remote tempo actions do (a loaded playlist
// item's tempo belongs to the library).
void MainScreenViewController::tempoTweakStepWithDirectionUp(bool up) {
    // Up and down send two different function numbers to the transport.
    transport_->executeFunction(up ? 4 : 5);
}

void MainScreenViewController::tempoTweakJumpWithDirectionUp(bool up) {
    // Jumps go to the transport's own method, not to a function number.
    transport_->tempoTweakJumpWithDirectionUp(up);
}

// ---------------------------------------------------------------- placeholder page

PageNotAvailableScreen::PageNotAvailableScreen(std::string title) {
    setTitle(std::move(title));
}

void PageNotAvailableScreen::loadView() {
    ViewController::loadView();
    // The page's text is its title, a blank line and then kMessage, centred in its view.
    auto* label = placeholderLabel(view(), QString::fromStdString(title() + "\n\n" + kMessage));
    label->setObjectName("pageNotAvailable");
    fillWith(view(), label);
}

}  // namespace tickora
