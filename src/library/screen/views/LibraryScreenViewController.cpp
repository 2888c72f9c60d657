/*
 * Builds the library screen in code and connects it to the LibraryViewController model that it
 * owns. The screen holds a presets pane, a playlist pane with its eye-notes panel and control
 * strip, the transport and tempo controls, and three action toolbars. Each user action goes to the
 * model, and the model reports back through port methods such as setTempoLabels,
 * setPlaylistControlPanel and showEyeNotesText. Layout is kept as lists of geometry closures
 * (generic, temp, eye-notes and transport), and layoutViews replays them on every resize of the
 * root. viewDidLoad builds the widgets and then runs the set-up steps in a fixed order.
 * viewDidAppear attaches the screen to the enclosing main screen, and the destructor detaches it
 * and clears the model's ports before the views go.
 */
#include "library/screen/views/LibraryScreenViewController.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

#include "app/navigation/CatalystThings.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/LibraryTabAndNavViewController.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/TKLayout.h"
#include "library/screen/views/LibraryFindingView.h"
#include "library/screen/LibraryFinding.h"
#include "library/screen/LibrarySearch.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/views/LibraryTablesView.h"
#include "library/screen/views/TagsToFilterOnViewController.h"
#include "library/screen/views/QuickAccessStripView.h"
#include "library/screen/views/LibraryDetailPages.h"
#include "library/screen/views/LibraryThemeColors.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "ui/TKStyledCustomViews/TextEditView.h"
#include "ui/controls/NumberWheels.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/state/TKState.h"
#include "platform/assets/Assets.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/DevLog.h"
#include "main/state/MenusAndPromptsPort.h"
#include "ui/controls/ProgressDisplays.h"
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"
#include "ui/TKStyledCustomViews/StyledBars.h"
#include "ui/controls/CustomSwitchButton.h"
#include "ui/controls/GroupView.h"
#include "ui/controls/MenuButtons.h"
#include "ui/controls/UIMenuHelpers.h"
#include "preferences/Prefs.h"
#include "platform/ui/Menu.h"
#include "ui/controls/PushButton.h"
#include "ui/controls/TempoTweakButton.h"

namespace tickora {

namespace {

// Pixels left between the bottom of the playlist-and-notes stack and the top of the transport
// controls, used by tallLayout and by the fallback in layoutViews.
constexpr int kTransportGap = 3;
// The total length of the chosen presets, from the action bar's left edge.
constexpr int kTotalLengthInset = 12;
// Side of the square scroll-to-bottom shade, which layoutViews centers on the playlist table and
// sets 3 pixels above the table's bottom edge.
constexpr int kShadeHeight = 40;
// Height of the loaded item name pill, which layoutViews pins to the bottom edge of the transport
// controls.
constexpr int kLoadedNameHeight = 30;
// The help banner over the presets: the tip "knowsAboutWhatIsAPreset", ten showings.
constexpr std::int64_t kWhatIsAPresetTip = 9;
// Passed with kWhatIsAPresetTip to the menus' tip service; the banner is only built when that
// service calls back with the tip's text.
constexpr std::int64_t kWhatIsAPresetTipTimes = 10;
// Seconds given to onMainAfter before the tip service is asked; the callback still checks
// presetsTableStackView_ in case the view has gone meanwhile.
constexpr double kWhatIsTipDelay = 0.1;
// Fixed height of the help banner, which is inserted into the presets stack directly under the
// library selector.
constexpr int kHelpBannerHeight = 80;
// Title shown on the banner's action button.
constexpr const char* kLearnAboutPresets = "Learn About Presets";
// Page key handed unchanged to Coordinator::openHelpPageWithPage when the banner's action button
// is tapped.
constexpr const char* kHelpPresetsPage = "URL_HelpPresets";
// Side of the square finger overlay that remakeTapTempoConstraints places on the play button's
// top-right corner.
constexpr int kFingerOverlaySize = 60;

// Calls back when the watched widget is resized.
class ResizeWatcher : public QObject {
  public:
    // The watcher is parented to the watched widget, so Qt deletes it with that widget; callers
    // can drop the pointer returned by new.
    ResizeWatcher(QWidget* watched, std::function<void()> resized)
        : QObject(watched), resized_(std::move(resized)) {
        // An event filter sees the resize before the widget handles it, so the callback always
        // reads the new size.
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Only Resize events call back; moves, shows and paints pass through untouched.
        if (event->type() == QEvent::Resize) resized_();
        // Returning false lets every event, resizes included, carry on to the widget as usual.
        return false;
    }

  private:
    // Called with no arguments, so each callback reads the current geometry itself.
    std::function<void()> resized_;
};

// Makes a bare child widget with an object name, standing in for each container view an interface
// file would define.
QWidget* plainView(QWidget* parent, const char* name) {
    auto* view = new QWidget(parent);
    view->setObjectName(name);
    return view;
}

// One edge of a view moved, the opposite one kept.
void setLeft(QWidget* v, int x) { QRect r = v->geometry(); r.setLeft(x); v->setGeometry(r); }
// QRect::setRight is inclusive, so x - 1 puts the last pixel just before x: setRight(v, 800) makes
// the widget end at pixel 799, with its exclusive right edge at 800.
void setRight(QWidget* v, int x) { QRect r = v->geometry(); r.setRight(x - 1); v->setGeometry(r); }
// Moves only the top edge, so the height grows or shrinks by the same amount and the bottom edge
// stays where it was.
void setTop(QWidget* v, int y) { QRect r = v->geometry(); r.setTop(y); v->setGeometry(r); }
// Same inclusive rule as setRight: setBottom(v, 600) puts the last row at 599, so the widget fills
// down to y 600.
void setBottom(QWidget* v, int y) { QRect r = v->geometry(); r.setBottom(y - 1); v->setGeometry(r); }
// Exclusive bottom edge, the same kind of value setBottom takes: a widget at y 10 with height 30
// gives 40.
int bottomOf(const QWidget* v) { return v->geometry().y() + v->geometry().height(); }

// Sends the start-stop button's touches to the screen's transport controls.
class StartStopForwarder : public StartStopButtonViewDelegate {
  public:
    // Holds a reference, so the forwarder must not outlive the model; the screen keeps it in
    // startStopDelegate_, beside model_.
    explicit StartStopForwarder(LibraryViewController& model) : model_(model) {}
    // The view only reports which button was touched; the model's transport controls decide what
    // starts or stops.
    void playButtonTouched() override { model_.controls().playButtonTouched(); }
    // A pause touch takes the same path as a play touch, to the model's controls and not to any
    // player directly.
    void pauseButtonTouched() override { model_.controls().pauseButtonTouched(); }

  private:
    LibraryViewController& model_;
};

// The note as rich text: the header underlined, the note in its paragraph
// style, the placeholder in gray; spaces and line breaks kept as written.
QString richTextFor(const EyeNotesText& text) {
    // pre-wrap keeps runs of spaces as typed; without it, rich text would collapse them into one.
    QString html = QStringLiteral("<div style=\"white-space:pre-wrap\">");
    for (const auto& piece : text.pieces) {
        // Escaping each piece first means a note containing < or & shows as text; the tags added
        // below are the only markup in the result.
        QString part = QString::fromStdString(piece.text).toHtmlEscaped();
        // Newlines become <br> only after escaping, so the break tags themselves are not escaped.
        part.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        // A piece that is both underlined and gray ends up as a gray span around the underline
        // tag.
        if (piece.underlined) part = QStringLiteral("<u>") + part + QStringLiteral("</u>");
        // The gray span stands for the placeholder, so an empty note still reads in a muted color.
        if (piece.gray) part = QStringLiteral("<span style=\"color:gray\">") + part + QStringLiteral("</span>");
        // The multiple becomes a whole percent: 1.5 gives line-height:150%, and 1.333 is cut to
        // 133%. Exactly 1.0 adds no span at all.
        if (piece.lineHeightMultiple != 1.0)
            part = QStringLiteral("<span style=\"line-height:%1%\">").arg(int(piece.lineHeightMultiple * 100)) + part +
                   QStringLiteral("</span>");
        // Pieces are joined in order with nothing between them; any spacing has to come from the
        // pieces' own text.
        html += part;
    }
    // The single div closes after the last piece; with no pieces the result is an empty pre-wrap
    // div.
    return html + QStringLiteral("</div>");
}

}  // namespace

// Only the model is built here; the widgets wait for loadView and viewDidLoad, which fill in every
// view pointer that later methods use.
LibraryScreenViewController::LibraryScreenViewController(MainViewController& main, AppData& appData,
                                                         std::unique_ptr<SpeechSynthesizer> voice)
    : model_(std::make_unique<LibraryViewController>(main, appData, std::move(voice))) {
    // Title of the screen as a view controller.
    setTitle("Library");
}

// The teardown order matters. The destroyed connection is cut first so the root's later
// destruction cannot call back into this half-destroyed object. Next the screen leaves the main
// screen, and the tables' delegate is dropped. The finding port is cleared before finding_ is
// freed, so the model never calls a freed view. Last, the model loses its view.
LibraryScreenViewController::~LibraryScreenViewController() {
    QObject::disconnect(viewGone_);
    detachFromMainScreen();
    tables_.reset();
    model_->finding().setPort(nullptr);
    finding_.reset();
    model_->setView(nullptr);
}

// The factory only builds a screen when the request's subject holds a non-null MainViewController
// pointer; in every other case it returns null.
void LibraryScreenViewController::registerPage() {
    ScreenRegistry::registerPage(TickoraPage::Library, [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
        // The pointer form of any_cast returns null on a type mismatch instead of throwing, so a
        // wrong subject ends in the null return below.
        auto* const* main = std::any_cast<MainViewController*>(&request.subject);
        if (!main || !*main) return nullptr;
        // Each request gets a fresh screen that shares the single AppData.
        return std::make_shared<LibraryScreenViewController>(**main, AppData::data());
    });
    // The label screen is the library's; the editors and the practice log open it by name.
    TagsToFilterOnViewController::registerScreen();
}

void LibraryScreenViewController::setupFilterView() {
    // The finding view receives both stack layouts and both tables; the static_casts hold because
    // viewDidLoad gave each stack a QVBoxLayout before this step runs.
    finding_ = std::make_unique<LibraryFindingView>(
        *model_, *this, static_cast<QVBoxLayout*>(presetsTableStackView_->layout()), mTableView_,
        static_cast<QVBoxLayout*>(playlistAndEyenotesStack_->layout()), mTableViewSetlist_, transportControlsView_);
    // The model's finding logic now reports through the finding view; the destructor clears this
    // again before finding_ goes.
    model_->finding().setPort(finding_.get());
    model_->finding().labelFilter().setupFilterView();
    // The presets pane's ellipsis: finding, the sorts, and what the pane's menu adds.
    presetEllipsisButton_ = BarButtonItem::withImage("ellipsis.circle");
    presetEllipsisButton_->setIdentifier("presetEllipsisButton");
    // The menu is rebuilt each time the button opens, so it always shows the current finding state
    // and sort.
    presetEllipsisButton_->setMenuProvider([this] { return presetEllipsisMenu(); });
    // The navigation bar is set up for whichever page TKState says is on screen, playlist or
    // presets.
    model_->navigation().panes().setupNavbarForPage(TKState::isShowingPlaylist() ? LibraryPanes::kPlaylistPage
                                                                                 : LibraryPanes::kPresetsPage);
}

MenuPtr LibraryScreenViewController::presetEllipsisMenu() {
    // Held by reference in the sort callbacks below, which call into the model's finding logic
    // when a sort is picked.
    LibraryFinding& finding = model_->finding();
    // The finding and pane groups have no title of their own: they are
    // sections of this menu, never entries without text.
    const auto section = [](const MenuItem& group) -> MenuElementPtr {
        // A group with a title stays a submenu, as rendered.
        MenuPtr rendered = MenuDescriptionRenderer::menuFromDescription(group);
        if (!group.title.empty()) return rendered;
        // A group without a title is re-wrapped as an inline section that keeps its children and
        // image, so its entries sit directly in this menu.
        return Menu::menuWithTitle("", rendered->children, group.image, Menu::DisplayInline);
    };
    // Finding comes first, then the sorts, then the pane's own group.
    std::vector<MenuElementPtr> children{section(finding.presetsFindingMenu())};
    // The sort menu opens on the saved preference; picking an order calls sortWithIndex with its
    // index, and the direction toggle calls setSortAscending.
    children.push_back(UIMenuHelpers::presetSortMenuWithCurrentSort(
        Prefs::presetSortBy(), Prefs::presetSortAscending(),
        [&finding](std::int64_t order) { finding.sorts().sortWithIndex(order); },
        [&finding](bool ascending) { finding.sorts().setSortAscending(ascending); }));
    // The pane's group is added only when paneMenus returns one for this type.
    if (auto pane = model_->paneMenus().menuForType(5)) children.push_back(section(*pane));
    return Menu::menuWithTitle("", std::move(children));
}

std::string LibraryScreenViewController::presetsSearchText() {
    // Empty string before setupFilterView has run, and after the destructor has freed the finder.
    return finding_ ? finding_->presetsSearchText() : std::string();
}

void LibraryScreenViewController::exitSearch() {
    // Does nothing while there is no finder, so it can be called at any point in the screen's
    // life.
    if (finding_) finding_->exitSearch();
}

// ---------------------------------------------------------------- screen life

void LibraryScreenViewController::loadView() {
    // The root is created without a parent; setView hands it to the view controller.
    auto* root = new QWidget;
    root->setObjectName("libraryView");
    // Every resize of the root lays out the views again. The safe-area spacers and the size step
    // run only once the view counts as loaded; layoutViews has its own guard.
    new ResizeWatcher(root, [this] {
        layoutViews();
        if (!isViewLoaded()) return;
        viewSafeAreaInsetsDidChange();
        // viewWillTransitionToSize ignores sizes it has already seen, so repeated resize events of
        // the same size do not repeat resizeFinished.
        viewWillTransitionToSize(view()->size());
    });
    // The window can go before this screen: from then on the model shows nothing.
    viewGone_ = QObject::connect(root, &QObject::destroyed, [this] { model_->setView(nullptr); });
    setView(root);
}

void LibraryScreenViewController::viewDidLoad() {
    // The base runs first, then the model gets its view before any set-up step, because those
    // steps call back into the port.
    ViewController::viewDidLoad();
    model_->setView(this);
    QWidget* root = view();
    // Turned on again by pullThemeColors, which fills the root with the theme's background.
    root->setAutoFillBackground(false);

    // The views an interface file would hold, built in code.
    presetsLayoutView_ = plainView(root, "presetsLayoutView");
    presetsTableStackView_ = plainView(presetsLayoutView_, "presetsTableStackView");
    // The presets stack has no margins or spacing. Later, the library selector goes in at index 0
    // and the help banner at index 1, above the table.
    auto* presetsStack = new QVBoxLayout(presetsTableStackView_);
    presetsStack->setContentsMargins(0, 0, 0, 0);
    presetsStack->setSpacing(0);
    mTableView_ = new PresetsTableView(TableView::Style::Plain, presetsTableStackView_);
    mTableView_->setObjectName("mTableView");
    // Stretch 1: the table takes all the height left over after the selector and the banner.
    presetsStack->addWidget(mTableView_, 1);
    presetActionToolBar_ = new ToolBarForPresetOrPlaylist(root);
    presetActionToolBar_->setObjectName("presetActionToolBar");
    // Placed over the left end of the preset action bar by placeTotalLengthOfSelected, and shown
    // only while it has text.
    totalLengthOfSelectedLabel_ = new QLabel(root);

    setlistLayoutView_ = plainView(root, "setlistLayoutView");
    playlistAndEyenotesStack_ = plainView(setlistLayoutView_, "playlistAndEyenotesStack");
    // The playlist stack holds the table (stretch 1), the control strip (0) and the eye-notes
    // panel (0); setPlaylistTableHidden gives the notes stretch 1 when the table is hidden.
    auto* playlistStack = new QVBoxLayout(playlistAndEyenotesStack_);
    playlistStack->setContentsMargins(0, 0, 0, 0);
    playlistStack->setSpacing(0);
    mTableViewSetlist_ = new PlaylistTableView(TableView::Style::Plain, playlistAndEyenotesStack_);
    mTableViewSetlist_->setObjectName("mTableViewSetlist");
    playlistStack->addWidget(mTableViewSetlist_, 1);
    playlistControlStrip_ = new PlaylistControlStrip(playlistAndEyenotesStack_);
    playlistStack->addWidget(playlistControlStrip_, 0);
    // The strip's edit-mode control toggles the playlist's edit mode in the model.
    playlistControlStrip_->setEditModeHandler([this] { model_->modes().togglePlaylistEditMode(); });
    // The strip reports which button was clicked. Some buttons go to the model's modes, tips or
    // layout; the rest run operations, which may not be set yet, so run skips empty actions.
    playlistControlStrip_->setClickHandler([this](PlaylistPanelButton which) {
        LibraryScreenOperations& ops = model_->operations();
        auto run = [](const LibraryScreenOperations::Action& action) {
            if (action) action();
        };
        switch (which) {
            case PlaylistPanelButton::playlistSelectModeButton: model_->modes().editTouched(); break;
            case PlaylistPanelButton::addPlaylistItemButton: model_->tips().showAddSongsToSetlist(); break;
            case PlaylistPanelButton::playlistSettingsButton: run(ops.editSetlist); break;
            case PlaylistPanelButton::insertPlaylistItemButton: run(ops.createNewBarInPlaylist); break;
            case PlaylistPanelButton::duplicatePlaylistItemButton: run(ops.duplicateSelectedItems); break;
            case PlaylistPanelButton::trashPlaylistItemButton: run(ops.currentSetlistRemoveSelectedSongs); break;
            case PlaylistPanelButton::scrollToBottomButton: model_->layout().showScrollToBottom(false); break;
            // Asks for the opposite of the current state; the change returns through the panes
            // model as setEyeNotesShown, which updates eyeNotesShown_.
            case PlaylistPanelButton::setNotesButton: showEyeNotes(!eyeNotesShown_); break;
            case PlaylistPanelButton::popupSetlistTimeButton: run(ops.playlistTimingOptions); break;
        }
    });
    eyeNotesDisplay_ = plainView(playlistAndEyenotesStack_, "eyeNotesDisplay");
    // Stretch 0 here, so the notes panel keeps its own height under the table.
    playlistStack->addWidget(eyeNotesDisplay_, 0);
    auto* eyeNotesStack = new QVBoxLayout(eyeNotesDisplay_);
    eyeNotesStack->setContentsMargins(0, 0, 0, 0);
    eyeNotesStack->setSpacing(0);
    // The note sits on a black panel; setupEyeNotes gives the label white text to match.
    notesDisplayMasterView_ = plainView(eyeNotesDisplay_, "notesDisplayMasterView");
    notesDisplayMasterView_->setAutoFillBackground(true);
    QPalette notesPalette = notesDisplayMasterView_->palette();
    notesPalette.setColor(QPalette::Window, Qt::black);
    notesDisplayMasterView_->setPalette(notesPalette);
    eyeNotesStack->addWidget(notesDisplayMasterView_, 1);
    notesDisplayExtendView_ = plainView(eyeNotesDisplay_, "notesDisplayExtendView");
    // As tall as the top safe area, which a desktop window does not have.
    notesDisplayExtendView_->setFixedHeight(0);
    eyeNotesStack->addWidget(notesDisplayExtendView_, 0);
    // The scroll area is a child of the master view with no layout; the resize watcher below makes
    // it fill the view.
    notesDisplayScrollView_ = new QScrollArea(notesDisplayMasterView_);
    notesDisplayScrollView_->setObjectName("notesDisplayScrollView");
    // widgetResizable makes the label follow the area's width so word wrap works; the horizontal
    // bar is off, since wrapped text never needs it.
    notesDisplayScrollView_->setWidgetResizable(true);
    notesDisplayScrollView_->setFrameShape(QFrame::NoFrame);
    notesDisplayScrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The notes show on the black panel; a style sheet on the area reaches its
    // scroll bar too, which then drew a hatched groove, so the bar gets a thin
    // light handle of its own and no groove.
    notesDisplayScrollView_->setStyleSheet(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 90); border-radius: 3px; min-height: 20px; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }");
    notesDisplayLabel_ = new QLabel;
    notesDisplayLabel_->setObjectName("notesDisplayLabel");
    notesDisplayLabel_->setWordWrap(true);
    notesDisplayLabel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    notesDisplayLabel_->setTextFormat(Qt::RichText);
    // The 40-pixel right margin keeps text out from under the 32-pixel ellipsis button, which sits
    // 4 pixels from the right edge.
    notesDisplayLabel_->setContentsMargins(10, 5, 40, 0);
    notesDisplayScrollView_->setWidget(notesDisplayLabel_);
    notesDisplayEllipsisButton_ = new Button(notesDisplayMasterView_);
    notesDisplayEllipsisButton_->setObjectName("notesDisplayEllipsisButton");
    notesDisplayEllipsisButton_->setImage("ellipsis.circle", Qt::white);
    // With the master view 300 wide, the button sits at x 264, which is 300 - 36, and spans 32
    // pixels, ending 4 from the edge. raise keeps it above the scroll area that fills the view.
    new ResizeWatcher(notesDisplayMasterView_, [this] {
        const QRect area = notesDisplayMasterView_->rect();
        notesDisplayScrollView_->setGeometry(area);
        notesDisplayEllipsisButton_->setGeometry(area.width() - 36, 4, 32, 32);
        notesDisplayEllipsisButton_->raise();
    });
    scrollToBottomShadeView_ = plainView(setlistLayoutView_, "scrollToBottomShadeView");
    auto* scrollButton = new Button(scrollToBottomShadeView_);
    scrollButton->setObjectName("scrollToBottomButton");
    scrollButton->setImage("chevron.down");
    // Scrolls to the last row of section 0 and puts it at the top; an empty playlist does nothing.
    QObject::connect(scrollButton, &QToolButton::clicked, scrollButton, [this] {
        const int rows = mTableViewSetlist_->numberOfRowsInSection(0);
        if (rows > 0) mTableViewSetlist_->scrollToRowAtIndexPath(IndexPath::indexPathForRow(rows - 1, 0),
                                                                 TableView::ScrollPosition::Top, true);
    });
    scrollToBottomButton_ = scrollButton;
    // The button owns this opacity effect; setScrollToBottomButtonAlpha reads it back to change
    // the opacity.
    scrollToBottomButton_->setGraphicsEffect(new QGraphicsOpacityEffect(scrollToBottomButton_));
    new ResizeWatcher(scrollToBottomShadeView_, [this] {
        // The button fills its shade view, which layoutViews sizes and places.
        scrollToBottomButton_->setGeometry(scrollToBottomShadeView_->rect());
    });

    transportControlsView_ = plainView(root, "transportControlsView");
    // Never shown; it is handed to the transport layout as views.guideSizeView.
    transportControlsGuideSize_ = plainView(root, "transportControlsGuideSize");
    transportControlsGuideSize_->hide();
    transportOverlayView_ = plainView(transportControlsView_, "transportOverlayView");
    // The overlay passes mouse clicks through to the transport buttons under it.
    transportOverlayView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    startStopButtonView_ = new StartStopButtonView(transportControlsView_);
    startStopButtonView_->setObjectName("startStopButtonView");
    mPreviousButton_ = new PushButton(transportControlsView_);
    mPreviousButton_->setObjectName("mPreviousButton");
    mPreviousButton_->setImageName("backward.end.alt.fill");
    mNextButton_ = new PushButton(transportControlsView_);
    mNextButton_->setObjectName("mNextButton");
    mNextButton_->setImageName("forward.end.alt.fill");
    muteButton_ = new PushButton(transportControlsView_);
    muteButton_->setObjectName("muteButton");
    muteButton_->setImageName("speaker.slash");
    decreaseTempoButton_ = new TempoTweakButton(0, transportControlsView_);
    increaseTempoButton_ = new TempoTweakButton(0, transportControlsView_);
    // Holds the tempo label, slider, percentage label and lock switch; placeTempoControl lays
    // these out by hand.
    tempoControlView_ = GroupView::initWithStyle(0, transportControlsView_);
    tempoControlView_->setObjectName("tempoControlView");
    tempoLabel_ = new QLabel(tempoControlView_);
    tempoLabel_->setObjectName("tempoLabel");
    tempoLabel_->setAlignment(Qt::AlignCenter);
    tempoPercentageSlider_ = new QSlider(Qt::Horizontal, tempoControlView_);
    tempoPercentageSlider_->setObjectName("tempoPercentageSlider");
    // The slider's range comes from TransportControls' minimum and maximum, cut to int.
    tempoPercentageSlider_->setRange(int(TransportControls::kSliderMinimum), int(TransportControls::kSliderMaximum));
    tempoPercentageLabel_ = new QLabel(tempoControlView_);
    tempoPercentageLabel_->setObjectName("tempoPercentageLabel");
    tempoLockSwitch_ = new CustomSwitchButton(tempoControlView_);
    tempoLockSwitch_->setObjectName("tempoLockSwitch");
    // Re-runs the tempo control's layout, including the font size, on every resize of the control.
    new ResizeWatcher(tempoControlView_, [this] { placeTempoControl(); });
    tapTempoGroupView_ = plainView(transportControlsView_, "tapTempoGroupView");
    auto* tapToStart = new PushButton(tapTempoGroupView_);
    tapToStart->setObjectName("tapToStartButton");
    tapToStart->setText("Tap to Start");
    tapToStartButton_ = tapToStart;
    auto* closeTapTempo = new Button(tapTempoGroupView_);
    closeTapTempo->setObjectName("closeTapTempoButton");
    closeTapTempo->setImage("xmark.circle.fill");
    closeTapTempoButton_ = closeTapTempo;
    // The reveal button is a child of the tempo control and covers it while shown; it starts
    // hidden.
    auto* reveal = new PushButton(tempoControlView_);
    reveal->setObjectName("tapToShowTapToStartButton");
    reveal->setText("Tap");
    reveal->hide();
    tapToShowTapToStartButton_ = reveal;
    // The finger overlay sits on the transport view so it can be placed over the play button.
    auto* finger = new Button(transportControlsView_);
    finger->setObjectName("tapTempoFingerButtonForPlayOverlay");
    finger->setImage("hand.tap");
    finger->hide();
    tapTempoFingerButtonForPlayOverlay_ = finger;
    // The reveal button and the finger overlay both call the same model method,
    // tapToShowTapToStartTouched.
    QObject::connect(tapToStart, &QAbstractButton::clicked, tapToStart, [this] { model_->controls().tapToStartButtonTouched(); });
    QObject::connect(closeTapTempo, &QToolButton::clicked, closeTapTempo, [this] { model_->controls().closeTapTempoView(); });
    QObject::connect(reveal, &QAbstractButton::clicked, reveal, [this] { model_->controls().tapToShowTapToStartTouched(); });
    QObject::connect(finger, &QToolButton::clicked, finger, [this] { model_->controls().tapToShowTapToStartTouched(); });
    loadedPlaylistItemName_ = new QLabel(root);
    loadedPlaylistItemName_->setObjectName("loadedPlaylistItemName");

    // The tables answer the screen, as an interface file's outlets would be wired.
    tables_ = std::make_unique<LibraryTablesView>(*model_, *mTableView_, *mTableViewSetlist_);

    // The set-up, in its order.
    setupEyeNotes();
    // The set-up steps below run in this order because later steps read what earlier ones build.
    model_->setupTempoCompletionBlock();
    // Needs tables_, built just above.
    initializeDragAndDropSupport();
    setupMenuButtons();
    // Needs both stacks and both tables from the code above.
    setupFilterView();
    setupTableConfig();
    // Needs tempoLabel_ and loadedPlaylistItemName_, which already exist.
    pullThemeColors();
    // Creates playlistTransportLayout_, which tallLayout, wideLayout, installGenericConstraints
    // and the fallback in layoutViews all dereference.
    setupTempoAndTransportControls();
    setupLoadedPlaylistLabel();
    model_->setupSoundPlayers();
    totalLengthOfSelectedLabel_->hide();
    // Empties the three constraint lists; while tempConstraints_ is empty, layoutViews uses its
    // own fallback placement.
    setupTempConstraints();
    setupEyeNotes();
    configure();
    model_->addListeners();
    model_->showTempoBeingUsed();
    setupActionsBars();
    setupChosenItems();
    setupPlaylistCommands();
    setupLibraryMenus();
    updatePlaylistControlPanel();
    model_->finishLoading();
    // The selector goes in at index 0 of the presets stack, and the tip banner it schedules goes
    // in at index 1.
    setupLibrarySelector();
    // The first full layout, once every view and constraint list exists.
    layoutViews();
    // The title menu's "Text Size": the playlists' popover at the title button,
    // each slider move resizing the rows at once (unless another concern gives its own).
    if (!model_->operations().showPlaylistFontSize)
        model_->operations().showPlaylistFontSize = [this] {
            const auto services = LibraryScreenServices::current();
            // Without a popover factory the menu entry does nothing.
            if (!services->makePlaylistFontSizePopover) return;
            AppData& app = model_->context().appData;
            // The popover starts at the saved font size.
            auto popover = services->makePlaylistFontSizePopover(app.playlistFontSize(), [this](double size) {
                model_->context().appData.setPlaylistFontSize(size);
                // reloadData makes the rows take the new size at once; the table is checked
                // because the window may already be gone.
                if (mTableViewSetlist_) mTableViewSetlist_->reloadData();
            });
            Coordinator::AppropriateWay way;
            way.size = popover->preferredContentSize();
            // Anchored at the title button's widget, or null when the button has no widget yet.
            way.sourceView = playlistTitleMenuButton_ ? playlistTitleMenuButton_->widget() : nullptr;
            way.preferPopover = true;
            way.forcePopoverOniPhone = true;
            way.fromViewController = this;
            Coordinator::shared().pushViewControllerInAppropriateWay(popover, way);
        };
}

void LibraryScreenViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Keeps the add-presets bar above its siblings each time the screen appears.
    if (addPresetsToPlaylistToolbar_) addPresetsToPlaylistToolbar_->raise();
}

void LibraryScreenViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Runs on every appearance, but attachToMainScreen returns at once after its first success.
    attachToMainScreen();
    model_->screenEvents().viewDidAppear();
}

void LibraryScreenViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Each appearance change is passed on to the model's screen events, after the base class has
    // run.
    model_->screenEvents().viewWillDisappear();
}

void LibraryScreenViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    model_->screenEvents().viewDidDisappear();
}

void LibraryScreenViewController::didReceiveMemoryWarning() {
    // Passed to the model without calling the base class.
    model_->screenEvents().didReceiveMemoryWarning();
}

// The main screen holds this screen in its pane (inside the tab container and
// its navigation): it hears the keys and menus through this screen from now on.
void LibraryScreenViewController::attachToMainScreen() {
    // Walks up the parent chain to the nearest MainScreenViewController. With none found, the
    // screen stays detached and tries again on the next appearance.
    if (mainScreen_) return;
    for (ViewController* parent = parentViewController(); parent; parent = parent->parentViewController()) {
        if (auto* main = dynamic_cast<MainScreenViewController*>(parent)) {
            mainScreen_ = main;
            break;
        }
    }
    if (!mainScreen_) return;
    // Both mainScreen_ and mainScreenView_ must be set for detachFromMainScreen to act.
    mainScreenView_ = mainScreen_->view();
    // From here on, the model and the main screen's menus reach each other through these links.
    model_->setMainScreen(&mainScreen_->model());
    mainScreen_->model().setLibrary(this);
    mainScreen_->setMenusLibrary(this);
}

void LibraryScreenViewController::detachFromMainScreen() {
    if (!mainScreen_ || !mainScreenView_) return;
    // The library link is cleared only while it still points at this screen, so a newer library
    // screen that took over keeps its link.
    if (mainScreen_->model().context().library == static_cast<LibraryPaneActions*>(this))
        mainScreen_->model().setLibrary(nullptr);
    mainScreen_->setMenusLibrary(nullptr);
    // The model loses its main-screen link too, so HUDs, quick look and saving become no-ops until
    // the screen attaches again.
    model_->setMainScreen(nullptr);
    mainScreen_ = nullptr;
}

// ---------------------------------------------------------------- set-up steps

void LibraryScreenViewController::setupEyeNotes() {
    // The ellipsis menu is built from the model's description each time it opens.
    wireMenuButton(notesDisplayEllipsisButton_,
                   [this] { return MenuDescriptionRenderer::menuFromDescription(playlistNotesDisplayEllipsisMenu()); });
    // The panel starts hidden, and eyeNotesShown_ is kept in step with that.
    eyeNotesDisplay_->hide();
    eyeNotesShown_ = false;
    QPalette palette = notesDisplayLabel_->palette();
    // White text on the black panel set up in viewDidLoad.
    palette.setColor(QPalette::WindowText, Qt::white);
    notesDisplayLabel_->setPalette(palette);
    model_->eyeNotes().setupEyeNotes();
}

void LibraryScreenViewController::setupTableConfig() {
    // Both tables get a transparent background, 25-pixel section headers, and multiple selection
    // while editing, which is how select mode picks several rows.
    for (TableView* table : {static_cast<TableView*>(mTableView_), static_cast<TableView*>(mTableViewSetlist_)}) {
        table->setBackgroundColor(Qt::transparent);
        table->setSectionHeaderHeight(25.0);
        table->setAllowsMultipleSelectionDuringEditing(true);
    }
    // The playlist then takes the theme's navigation-bar color, replacing the transparent
    // background set above.
    mTableViewSetlist_->setBackgroundColor(LibraryThemeColors::current().navBarMainBackground());
    // Row and header heights are stored in the model's state for the table code that sizes the
    // rows.
    model_->state().mPresetRowHeight = 60.0;
    model_->state().mHeaderHeightWhenButton = 60.0;
    setupRowHighlightViews();
    // The playlist's last rows clear the scroll-to-bottom button.
    QMargins inset = mTableViewSetlist_->contentInset();
    // A 50-pixel bottom inset covers the shade button: 40 pixels tall, set 3 pixels above the
    // table bottom, it reaches 43 pixels up.
    inset.setBottom(50);
    mTableViewSetlist_->setContentInset(inset);
}

void LibraryScreenViewController::setupRowHighlightViews() {
    QWidget* root = view();
    // All three highlights are children of the root so they can be placed over either table;
    // installGenericConstraints sizes them later.
    presetRowHighlight_ = plainView(root, "presetRowHighlight");
    presetRowInfoButtonHighlight_ = plainView(root, "presetRowInfoButtonHighlight");
    setlistRowHighlight_ = plainView(root, "setlistRowHighlight");
    for (QWidget* highlight : {presetRowHighlight_.data(), presetRowInfoButtonHighlight_.data(), setlistRowHighlight_.data()}) {
        highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Clear: they mark where a tip points and must never hide the rows under them.
        highlight->setAttribute(Qt::WA_NoSystemBackground);
        highlight->setStyleSheet("background: transparent;");
        // They start at zero size until the first layout.
        highlight->setGeometry(0, 0, 0, 0);
    }
}

void LibraryScreenViewController::pullThemeColors() {
    const LibraryThemeColors colors = LibraryThemeColors::current();
    QWidget* root = view();
    // The root fills with the theme's navigation-bar background, replacing the unfilled state set
    // in viewDidLoad.
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, colors.navBarMainBackground());
    root->setPalette(palette);
    // buttonColor_ and overriddenColor_ both take the primary button color; setTempoLabels uses
    // overriddenColor_ for an overridden tempo.
    buttonColor_ = colors.buttonPrimaryColor();
    overriddenColor_ = colors.buttonPrimaryColor();
    QPalette labels = tempoLabel_->palette();
    // The tempo label and the loaded item name share a palette with the theme's primary label
    // color.
    labels.setColor(QPalette::WindowText, colors.labelPrimaryColor());
    tempoLabel_->setPalette(labels);
    loadedPlaylistItemName_->setPalette(labels);
}

void LibraryScreenViewController::setupTempoAndTransportControls() {
    // The model decides first whether the reveal button shows, before the tempo buttons get their
    // looks.
    model_->controls().updateTapToShowTapToStartButton();
    decreaseTempoButton_->makeMinusButton();
    increaseTempoButton_->makePlusButton();
    tempoLockSwitch_->makeLockButton();
    tempoLabel_->setText(QString());
    // The forwarder is held in startStopDelegate_, so it lives at least as long as the screen.
    startStopDelegate_ = std::make_shared<StartStopForwarder>(*model_);
    startStopButtonView_->delegate = startStopDelegate_;
    // Previous, next and mute go straight to the model's transport controls.
    QObject::connect(mPreviousButton_, &QAbstractButton::clicked, mPreviousButton_,
                     [this] { model_->controls().previousSongButtonTouched(true); });
    QObject::connect(mNextButton_, &QAbstractButton::clicked, mNextButton_,
                     [this] { model_->controls().nextSongButtonTouched(true); });
    QObject::connect(muteButton_, &QAbstractButton::clicked, muteButton_, [this] { model_->controls().toggleMuting(); });
    // Hooks up the tempo tap controls.
    setupTempoTaps();
    // Holding a transport button opens the button picker.
    for (QWidget* button : {static_cast<QWidget*>(startStopButtonView_), static_cast<QWidget*>(mPreviousButton_),
                            static_cast<QWidget*>(mNextButton_), static_cast<QWidget*>(muteButton_)}) {
        // A long press on any of the four buttons reports true when the press begins and false for
        // every later state, so the picker prefs open once per hold.
        auto* hold = new LongPressGestureRecognizer([this](GestureRecognizer& gesture) {
            model_->layout().showButtonVisibilityPrefs(gesture.state() == GestureRecognizer::State::Began);
        });
        // Each button gets its own recognizer.
        hold->addToView(button);
    }
    // An ignored size policy stops long tempo text from growing the label; placeTempoControl sets
    // its size and font instead.
    tempoLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    configureDynamicPlaylistTransportControls();
}

void LibraryScreenViewController::configureDynamicPlaylistTransportControls() {
    // Raised so the transport stays above both panes.
    transportControlsView_->raise();
    PlaylistTransportViews views;
    views.parentView = transportControlsView_;
    views.guideSizeView = transportControlsGuideSize_;
    views.prev = mPreviousButton_;
    views.play = startStopButtonView_;
    views.next = mNextButton_;
    views.dec = decreaseTempoButton_;
    views.tempo = tempoControlView_;
    views.inc = increaseTempoButton_;
    views.mute = muteButton_;
    views.overlayView = transportOverlayView_;
    // The layout object gets every transport view and calls buttonPickerFinished when the user
    // closes the button picker.
    playlistTransportLayout_ = LibraryTransportServices::makeLayout(views, [this] { buttonPickerFinished(); });
    installTempoControlConstraints();
}

void LibraryScreenViewController::installTempoControlConstraints() {
    // One closure, replayed by layoutViews: the overlay and the tap group fill the transport view,
    // tap-to-start fills the group, and the close button sits in a 36-pixel square at its top
    // right.
    transportControlsConstraints_.clear();
    transportControlsConstraints_.push_back([this] {
        const QRect area = transportControlsView_->rect();
        transportOverlayView_->setGeometry(area);
        tapTempoGroupView_->setGeometry(area);
        const QRect group = tapTempoGroupView_->rect();
        tapToStartButton_->setGeometry(group);
        closeTapTempoButton_->setGeometry(group.width() - 36, 0, 36, 36);
        closeTapTempoButton_->raise();
        remakeTapTempoConstraints();
    });
    // The tap group stays hidden until setTapTempoGroupVisible(true).
    tapTempoGroupView_->hide();
    // Places the reveal and finger buttons once now; the closure places them again on each layout.
    remakeTapTempoConstraints();
}

void LibraryScreenViewController::placeTempoControl() {
    // Example: a 200x100 control, offset 0, slider hint height 22. The slider goes at x 10, y 78,
    // width 180, and the label from y 7 with height 71. The font is min(71 * 0.6, 200 * 0.3),
    // which is 42.6, and never below 12.
    const QRect area = tempoControlView_->rect();
    const int sliderHeight = tempoPercentageSlider_->sizeHint().height();
    // A negative offset raises the slider: -10 puts its bottom at 90 in a 100-tall control.
    const int sliderBottom = area.height() + int(tempoPercentageSliderBottomOffset_);
    // std::max keeps the width at 0 or more when the control is narrower than the 20 pixels of
    // side margin.
    tempoPercentageSlider_->setGeometry(10, sliderBottom - sliderHeight, std::max(0, area.width() - 20), sliderHeight);
    const int labelTop = 7;
    tempoLabel_->setGeometry(0, labelTop, area.width(), std::max(0, sliderBottom - sliderHeight - labelTop));
    // The percentage label keeps its natural size and sits 7 pixels in from the right edge.
    const QSize percentage = tempoPercentageLabel_->sizeHint();
    tempoPercentageLabel_->setGeometry(area.width() - 7 - percentage.width(), labelTop - 5 + 5, percentage.width(),
                                       percentage.height());
    // The lock switch is a fixed 30-pixel square at the top left.
    tempoLockSwitch_->setGeometry(4, 4, 30, 30);
    // A tempo too tall for the label shrinks to fit it.
    QFont font = assets::font("HelveticaNeue", std::max(12.0, std::min(tempoLabel_->height() * 0.6, area.width() * 0.3)));
    tempoLabel_->setFont(font);
}

void LibraryScreenViewController::setupLoadedPlaylistLabel() {
    loadedPlaylistItemName_->setAlignment(Qt::AlignCenter);
    // The pill is black at alpha 102 of 255, about 40 percent, with rounded corners and side
    // padding.
    loadedPlaylistItemName_->setStyleSheet(
        "color: lightgray; background-color: rgba(0, 0, 0, 102); border-radius: 8px; padding: 0 8px;");
    // Hidden until setLoadedPlaylistItemNameShown(true), and only then if it has text.
    loadedPlaylistItemName_->hide();
}

void LibraryScreenViewController::setupTempConstraints() {
    // An empty tempConstraints_ is what makes layoutViews use its fallback until tallLayout or
    // wideLayout runs.
    tempConstraints_.clear();
    tempConstraintsForEyeNotes_.clear();
    tempConstraintsForLibraryBar_.clear();
}

void LibraryScreenViewController::setupActionsBars() {
    QWidget* root = view();
    LibraryScreenOperations& ops = model_->operations();
    // The actions button opens its menu while items are chosen, else selects all.
    presetActionsButton_ = BarButtonItem::withTitle(LibraryRowSelection::configureActionButtonForSelectedCount(0).title,
                                                    BarButtonItem::Style::Plain, [this] {
                                                        if (model_->operations().selectAll) model_->operations().selectAll();
                                                    });
    // Done leaves select mode; it stays hidden until showActionToolBar(true).
    presetActionsDoneButton_ = BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [this] {
        if (model_->operations().exitSelectMode) model_->operations().exitSelectMode();
    });
    presetActionsDoneButton_->setHidden(true);
    presetActionToolBar_->setItems({BarButtonItem::flexibleSpace(), presetActionsButton_, BarButtonItem::flexibleSpace(),
                                    presetActionsDoneButton_});
    // The playlist's bar takes the preset bar's geometry in layoutViews and shows only while the
    // action bar is on and the playlist is showing.
    playlistActionToolBar_ = new ToolBarForPresetOrPlaylist(root);
    playlistActionToolBar_->setObjectName("playlistActionToolBar");
    playlistActionsButton_ = BarButtonItem::withTitle("Actions");
    // No menu while the model has set no playlistMenu operation.
    playlistActionsButton_->setMenuProvider([this]() -> MenuPtr {
        if (!model_->operations().playlistMenu) return nullptr;
        return MenuDescriptionRenderer::menuFromDescription(model_->operations().playlistMenu());
    });
    // Every bar action checks that its operation is set before calling it, since
    // LibraryScreenOperations' actions may be empty.
    auto loop = BarButtonItem::withImage("repeat", BarButtonItem::Style::Plain, [this] {
        if (model_->operations().playlistSoloButtonTouched) model_->operations().playlistSoloButtonTouched();
    });
    loopButton_ = loop;
    // The practice log of the selected items' presets.
    playlistPracticeLogButton_ = BarButtonItem::withImage("book", BarButtonItem::Style::Plain, [this] {
        if (model_->operations().practiceLogButtonTouched) model_->operations().practiceLogButtonTouched();
    });
    playlistPracticeLogButton_->setIdentifier("playlistPracticeLogButton");
    playlistActionToolBar_->setItems({loop, playlistPracticeLogButton_, BarButtonItem::flexibleSpace(), playlistActionsButton_,
                                      BarButtonItem::flexibleSpace(),
                                      BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [this] {
                                          if (model_->operations().exitSelectMode) model_->operations().exitSelectMode();
                                      })});
    playlistActionToolBar_->hide();
    // The add-presets bar sits along the top; showAddPresetsToPlaylistActionBar shows it, and the
    // presets stack then starts below it.
    addPresetsToPlaylistToolbar_ = new ToolBarForPresetOrPlaylist(root);
    addPresetsToPlaylistToolbar_->setObjectName("addPresetsToPlaylistToolbar");
    // Its title starts empty and is filled in by setAddPresetsToPlaylistTitle.
    addPresetsToPlaylistButton_ = BarButtonItem::withTitle("");
    addPresetsToPlaylistToolbar_->setItems({addPresetsToPlaylistButton_, BarButtonItem::flexibleSpace(),
                                            BarButtonItem::withTitle("Done", BarButtonItem::Style::Plain, [this] {
                                                if (model_->operations().hideAddSongsToSetlist)
                                                    model_->operations().hideAddSongsToSetlist();
                                            })});
    addPresetsToPlaylistToolbar_->hide();
    (void)ops;
}

void LibraryScreenViewController::setupLibrarySelector() {
    librarySelector_ = SegmentedControlFactory::createLibrarySegmentedControl(
        0, [](SegmentedControl& control) { presetsPlaylistSelectorChanged(control); });
    librarySelector_->setObjectName("librarySelector");
    // Index 0 puts the selector at the top of the presets stack, above the table and any help
    // banner.
    static_cast<QVBoxLayout*>(presetsTableStackView_->layout())->insertWidget(0, librarySelector_);
    // Runs after the selector is in place, so the banner goes in at index 1, under it.
    configureWhatIsTip();
}

// The selector stands for the library's pages: another page is the
// coordinator's to open, and this pane's selector goes back to "Presets" at
// once, so it reads right when the user comes back.
void LibraryScreenViewController::presetsPlaylistSelectorChanged(SegmentedControl& control) {
    // Index 0 is Presets. A higher index is cast straight to LibraryTabPage and goes to the
    // coordinator; 0 and -1 (no selection) return early.
    const int index = control.selectedSegmentIndex();
    if (index <= 0) return;
    Coordinator::shared().libraryTabSelected(static_cast<LibraryTabPage>(index), {}, {});
    // If resetting the index calls back again, that call sees 0 and returns early.
    control.setSelectedSegmentIndex(0);
}

void LibraryScreenViewController::initializeDragAndDropSupport() {
    // Rows cannot be dragged out of the playlist, but both tables accept drops through tables_;
    // setDropSupportEnabled switches the drops on and off later.
    mTableViewSetlist_->setDragInteractionEnabled(false);
    mTableView_->setDropDelegate(tables_.get());
    mTableViewSetlist_->setDropDelegate(tables_.get());
}

void LibraryScreenViewController::configure() {
    // The label filters, the editing look of the playlist, the sort and the
    // playlist's length belong to the panes, the presets list and the filter.
    // Following a playlist link makes its target the active playlist, until the
    // panes' owner loads playlists its own way.
    if (!model_->operations().loadSetlistAndMakeActive)
        model_->operations().loadSetlistAndMakeActive = [this](const std::shared_ptr<Setlist>& setlist) {
            loadSetlistAndMakeActive(setlist, true);
        };
    // The screen starts on the presets pane.
    showPresetsTable();
    model_->selection().updateActionToolbarButtonTitle();
}

void LibraryScreenViewController::configureWhatIsTip() {
    // The banner's callback can come long after this; each step checks the presets stack again,
    // and a banner that is already shown stops a second one.
    model_->context().onMainAfter(kWhatIsTipDelay, [this] {
        auto menus = MenusServices::current();
        // With no tip service, or with the stack gone, no banner is made.
        if (!menus->tip || !presetsTableStackView_) return;
        menus->tip(kWhatIsAPresetTip, kWhatIsAPresetTipTimes, [this](const std::string& text) {
            if (!presetsTableStackView_ || helpBanner_) return;
            auto* banner = new TopOfTableHelpView(kLearnAboutPresets, text);
            banner->setObjectName("whatIsAPresetBanner");
            banner->setFixedHeight(kHelpBannerHeight);
            // The action button opens the presets help page.
            banner->setOnActionButtonTapped([] { Coordinator::shared().openHelpPageWithPage(kHelpPresetsPage); });
            banner->setOnCloseButtonTapped([this] {
                if (helpBanner_) {
                    // Gone from the stack at once; the widget itself goes once its button's click is over.
                    helpBanner_->hide();
                    // Taken out of the stack's layout at once, so the table moves up before the
                    // widget is deleted.
                    presetsTableStackView_->layout()->removeWidget(helpBanner_);
                    helpBanner_->deleteLater();
                }
                // The tip is marked as known so the service can stop offering it.
                if (auto current = MenusServices::current(); current->knowsAboutTip) current->knowsAboutTip(kWhatIsAPresetTip);
            });
            static_cast<QVBoxLayout*>(presetsTableStackView_->layout())->insertWidget(1, banner);
            helpBanner_ = banner;
        });
    });
}

QWidget* LibraryScreenViewController::safeAreaSpacer(QPointer<QWidget>& spacer, const char* name) {
    // Made once per spacer. A QPointer becomes null when its widget is destroyed, so a deleted
    // spacer is made again on the next call.
    if (!spacer) {
        spacer = plainView(view(), name);
        // Spacers never take clicks.
        spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return spacer;
}

// A desktop window has no notch or rounded corners: the spacers keep zero width
// and the top one zero height, so the panes reach the window's edges.
void LibraryScreenViewController::viewSafeAreaInsetsDidChange() {
    // The left spacer is zero wide at x 0, the right one zero wide at x = width, and the top one
    // zero tall, each spanning the root.
    safeAreaSpacer(libraryParentViewLeftSideSafeArea_, "libraryParentViewLeftSideSafeArea")->setGeometry(0, 0, 0, view()->height());
    safeAreaSpacer(libraryParentViewRightSideSafeArea_, "libraryParentViewRightSideSafeArea")
        ->setGeometry(view()->width(), 0, 0, view()->height());
    safeAreaSpacer(libraryParentViewTopSafeArea_, "libraryParentViewTopSafeArea")->setGeometry(0, 0, view()->width(), 0);
}

void LibraryScreenViewController::viewWillTransitionToSize(QSize size) {
    // An unchanged size returns early, so duplicate resize events do nothing.
    if (size == previousSize_) return;
    previousSize_ = size;
    // The log line reads, for example, 1024x768.
    DevLog::write("LibraryView: ViewWillTransitionToSize " + std::to_string(size.width()) + "x" +
                  std::to_string(size.height()));
    resizeFinished();
}

void LibraryScreenViewController::resizeFinished() {
    // The transport height is applied again first, then the model's dimensions operation runs if
    // one is set.
    if (playlistTransportLayout_) playlistTransportLayout_->reapplyTransportControlsHeight();
    if (model_->operations().libraryDimensionsChanged) model_->operations().libraryDimensionsChanged();
}

// ---------------------------------------------------------------- layout

void LibraryScreenViewController::installGenericConstraints() {
    // Rebuilt from scratch. The first closure pins the preset bar to the bottom at tab-bar height
    // and stretches both panes from y 0 to the root's bottom, the playlist pane across the full
    // width.
    genericConstraints_.clear();
    playlistTransportLayout_->reapplyTransportControlsHeight();
    genericConstraints_.push_back([this] {
        const QRect area = view()->rect();
        const int toolbarHeight = int(TKLayout::tabBarHeight);
        presetActionToolBar_->setGeometry(0, area.height() - toolbarHeight, area.width(), toolbarHeight);
        setTop(presetsLayoutView_, 0);
        setBottom(presetsLayoutView_, area.height());
        setTop(setlistLayoutView_, 0);
        setBottom(setlistLayoutView_, area.height());
        setLeft(setlistLayoutView_, 0);
        setRight(setlistLayoutView_, area.width());
    });
    // The tips' row highlights: over the second preset row and its buttons, and a playlist row.
    genericConstraints_.push_back([this] {
        // The tables are mapped into root coordinates because the highlights are children of the
        // root.
        const QRect presets(mTableView_->mapTo(view(), QPoint(0, 0)), mTableView_->size());
        presetRowHighlight_->setGeometry(presets.left(), presets.top() + 60, presets.width(), 304);
        // right() is inclusive, so right() + 1 is the table's exclusive edge: a table at x 0 that
        // is 400 wide gives x 365 and a 35-pixel strip covering 365 to 399.
        presetRowInfoButtonHighlight_->setGeometry(presets.right() + 1 - 35, presets.top() + 60, 35, 220);
        const QRect playlist(mTableViewSetlist_->mapTo(view(), QPoint(0, 0)), mTableViewSetlist_->size());
        // The playlist highlight starts 50 pixels below the playlist table's top and is 88 tall.
        setlistRowHighlight_->setGeometry(playlist.left(), playlist.top() + 50, playlist.width(), 88);
    });
}

void LibraryScreenViewController::tallLayout() {
    // tallLayout and wideLayout each clear tempConstraints_ with removeMyConstraints, push one
    // closure, set the portrait flag on the transport layout and lay out again.
    removeMyConstraints(tempConstraints_);
    isTallLayout_ = true;
    playlistTransportLayout_->setIsPortrait(true);
    tempConstraints_.push_back([this] {
        setLeft(presetsLayoutView_, 0);
        setRight(presetsLayoutView_, view()->width());
        // The playlist and its notes fill the pane above the transport.
        const int guide = int(playlistTransportLayout_->transportControlsHeight());
        const int toolbarTop = presetActionToolBar_->geometry().top();
        const QRect pane = setlistLayoutView_->geometry();
        // std::max keeps the transport top at 0 or below it when the guide is taller than the
        // space above the toolbar.
        const int transportTop = std::max(0, toolbarTop - guide);
        playlistAndEyenotesStack_->setGeometry(0, 0, pane.width(), std::max(0, transportTop - kTransportGap));
        transportControlsView_->setGeometry(pane.left(), transportTop, pane.width(), toolbarTop - transportTop);
    });
    layoutViews();
}

void LibraryScreenViewController::wideLayout() {
    removeMyConstraints(tempConstraints_);
    isTallLayout_ = false;
    playlistTransportLayout_->setIsPortrait(false);
    tempConstraints_.push_back([this] {
        setLeft(presetsLayoutView_, 0);
        setRight(presetsLayoutView_, view()->width());
        const QRect pane = setlistLayoutView_->geometry();
        // The transport is kControlsWidth wide against the pane's right edge, running from
        // kWideTransportTop down to the toolbar top; the playlist stack takes the rest of the
        // width at full pane height.
        const int width = int(LibraryLayoutModel::kControlsWidth);
        const int top = int(LibraryLayoutModel::kWideTransportTop);
        const int toolbarTop = presetActionToolBar_->geometry().top();
        transportControlsView_->setGeometry(pane.left() + pane.width() - width, top, width, toolbarTop - top);
        // std::max keeps the stack's width at 0 or more when the pane is narrower than the
        // controls.
        playlistAndEyenotesStack_->setGeometry(0, 0, std::max(0, pane.width() - width), pane.height());
    });
    layoutViews();
}

void LibraryScreenViewController::layoutViews() {
    // Returns while the view is not loaded or the toolbar is not built yet; the root's resize
    // watcher can fire that early.
    if (!isViewLoaded() || !presetActionToolBar_) return;
    const QRect area = view()->rect();
    // The toolbar is placed first, because every later step reads its top.
    presetActionToolBar_->setGeometry(0, area.height() - int(TKLayout::tabBarHeight), area.width(),
                                      int(TKLayout::tabBarHeight));
    presetsLayoutView_->setGeometry(area);
    setlistLayoutView_->setGeometry(area);
    // Generic closures run before temp ones, since the temp closures read the pane and toolbar
    // geometry that the generic ones set.
    for (const auto& constraint : genericConstraints_) constraint();
    for (const auto& constraint : tempConstraints_) constraint();
    // Until a layout pass comes, the playlist takes the pane above the transport.
    if (tempConstraints_.empty()) {
        const int guide = int(playlistTransportLayout_->transportControlsHeight());
        const int toolbarTop = presetActionToolBar_->geometry().top();
        playlistAndEyenotesStack_->setGeometry(0, 0, area.width(), std::max(0, toolbarTop - guide - kTransportGap));
        transportControlsView_->setGeometry(0, std::max(0, toolbarTop - guide), area.width(), guide);
    }
    // Eye-notes and transport closures run after the panes are placed, so they see the final
    // transport rect.
    for (const auto& constraint : tempConstraintsForEyeNotes_) constraint();
    for (const auto& constraint : transportControlsConstraints_) constraint();
    // The picking bar sits over the presets, the playlist's action bar over the presets' one.
    const int barHeight = int(TKLayout::tabBarHeight);
    // With the add-presets bar shown, the presets stack starts one bar height down and ends at the
    // toolbar top.
    const int presetsTop = addPresetsBarShown_ ? barHeight : 0;
    if (addPresetsToPlaylistToolbar_) {
        addPresetsToPlaylistToolbar_->setGeometry(0, 0, area.width(), barHeight);
        addPresetsToPlaylistToolbar_->setVisible(addPresetsBarShown_);
        if (addPresetsBarShown_) addPresetsToPlaylistToolbar_->raise();
    }
    if (playlistActionToolBar_) {
        playlistActionToolBar_->setGeometry(presetActionToolBar_->geometry());
        // Copies the preset bar's rect, so the playlist's bar covers it exactly when shown.
        playlistActionToolBar_->setVisible(actionToolBarShown_ && TKState::isShowingPlaylist());
        if (playlistActionToolBar_->isVisible()) playlistActionToolBar_->raise();
    }
    placeTotalLengthOfSelected();
    presetsTableStackView_->setGeometry(0, presetsTop, presetsLayoutView_->width(),
                                        std::max(0, presetActionToolBar_->geometry().top() - presetsTop));
    const QRect table = mTableViewSetlist_->geometry();
    // Example: a table at x 0, 400 wide, bottom 600. Its center x is 199, so the shade sits at x
    // 179 and y 557 (600 - 3 - 40).
    scrollToBottomShadeView_->setGeometry(table.center().x() - kShadeHeight / 2, bottomOf(mTableViewSetlist_) - 3 - kShadeHeight,
                                          kShadeHeight, kShadeHeight);
    scrollToBottomShadeView_->raise();
    const QRect transport = transportControlsView_->geometry();
    // The name's width is its natural width, capped at the transport's width; it is centered and
    // sits on the transport's bottom edge.
    const int nameWidth = std::min(transport.width(), loadedPlaylistItemName_->sizeHint().width());
    loadedPlaylistItemName_->setGeometry(transport.center().x() - nameWidth / 2,
                                         bottomOf(transportControlsView_) - kLoadedNameHeight,
                                         nameWidth, kLoadedNameHeight);
    placeTempoControl();
    // The tempo control and the cancel-loop button are placed last, once the transport has its
    // final size.
    placeCancelLoopButton();
}

void LibraryScreenViewController::placeTotalLengthOfSelected() {
    // qobject_cast returns null for a missing widget or one that is not a QLabel, which ends the
    // method.
    auto* label = qobject_cast<QLabel*>(totalLengthOfSelectedLabel_.data());
    if (!label || !presetActionToolBar_) return;
    // The chosen presets' total length reads at the left end of the action bar,
    // and only while there is a length to read.
    const QRect bar = presetActionToolBar_->geometry();
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Example: a bar at x 0 that is 800 wide gives a label at x 12 with width 200, one quarter of
    // the bar, across the bar's full height.
    label->setGeometry(bar.left() + kTotalLengthInset, bar.top(), std::max(0, bar.width() / 4), bar.height());
    // Shown only while the panel allows it and the label has text.
    label->setVisible(totalLengthOfSelectedShown_ && !label->text().isEmpty());
    if (label->isVisible()) label->raise();
}

void LibraryScreenViewController::showTempoPercentageSlider(bool visible, double bottomOffset) {
    // The offset is stored for placeTempoControl, which reads it on each layout; the slider and
    // its label show and hide together.
    tempoPercentageSliderBottomOffset_ = bottomOffset;
    tempoPercentageSlider_->setVisible(visible);
    tempoPercentageLabel_->setVisible(visible);
    placeTempoControl();
}

void LibraryScreenViewController::updateTransportLayoutForCurrentOrientation() {
    // The transport layout updates for the orientation first, then the screen lays out around it.
    playlistTransportLayout_->updateLayoutForCurrentOrientation();
    layoutViews();
}

void LibraryScreenViewController::remakeTapTempoConstraints() {
    // The reveal button covers the tempo control; the finger sits on the play button's top right.
    if (tapToShowTapToStartButton_) tapToShowTapToStartButton_->setGeometry(tempoControlView_->rect());
    if (tapTempoFingerButtonForPlayOverlay_) {
        // The play button and the finger overlay share the transport view as parent, so their
        // coordinates match.
        const QRect play = startStopButtonView_->geometry();
        // Example: a play button at x 100 that is 120 wide has right() 219, so the finger goes at
        // x 160, a 60-pixel square level with the button's top.
        tapTempoFingerButtonForPlayOverlay_->setGeometry(play.right() + 1 - kFingerOverlaySize, play.top(),
                                                         kFingerOverlaySize, kFingerOverlaySize);
        tapTempoFingerButtonForPlayOverlay_->raise();
    }
}

void LibraryScreenViewController::setTapToStartButtons(bool revealButton, bool fingerOverlay) {
    tapToShowTapToStartButton_->setVisible(revealButton);
    // Raised so the reveal button covers the slider and labels inside the tempo control.
    if (revealButton) tapToShowTapToStartButton_->raise();
    tapTempoFingerButtonForPlayOverlay_->setVisible(fingerOverlay);
    // Both buttons are placed again, because the play button may have moved since they were last
    // shown.
    remakeTapTempoConstraints();
}

void LibraryScreenViewController::setTapTempoGroupVisible(bool visible) {
    tapTempoGroupView_->setVisible(visible);
    // Raised over the transport buttons while shown.
    if (visible) tapTempoGroupView_->raise();
}

void LibraryScreenViewController::flashTapToStartButton() {
    // Shows a pressed look for 0.15 seconds; the delayed step casts again, so a button deleted
    // meanwhile is skipped.
    if (auto* button = qobject_cast<PushButton*>(tapToStartButton_.data())) button->setDown(true);
    model_->context().onMainAfter(0.15, [this] {
        if (auto* button = qobject_cast<PushButton*>(tapToStartButton_.data())) button->setDown(false);
    });
}

bool LibraryScreenViewController::isTempoPercentageSliderVisible() {
    // False until the transport layout exists.
    return playlistTransportLayout_ && playlistTransportLayout_->isPercentageVisible();
}

bool LibraryScreenViewController::isTempoControlVisible() {
    // True until the transport layout exists, so the tempo counts as visible by default.
    return !playlistTransportLayout_ || playlistTransportLayout_->isTempoVisible();
}

bool LibraryScreenViewController::isTempoLockOn() {
    // Off when the switch does not exist.
    return tempoLockSwitch_ && tempoLockSwitch_->isOn();
}

void LibraryScreenViewController::setTempoLockOn(bool on) {
    if (tempoLockSwitch_) tempoLockSwitch_->setIsOn(on);
}

void LibraryScreenViewController::unhighlightTransportButtons() {
    // Clears the pressed look on the five transport push buttons, skipping any that are gone.
    for (PushButton* button : {static_cast<PushButton*>(increaseTempoButton_), static_cast<PushButton*>(decreaseTempoButton_),
                               mPreviousButton_.data(), mNextButton_.data(), muteButton_.data()})
        if (button) button->setDown(false);
}

void LibraryScreenViewController::presentButtonPicker(double width, double height) {
    // The layout makes the picker; with none, nothing is shown.
    buttonPicker_ = playlistTransportLayout_->makeButtonPicker();
    if (!buttonPicker_) return;
    Coordinator::AppropriateWay way;
    way.size = QSize(int(width), int(height));
    way.sourceView = transportControlsView_;
    // The popover points at the tempo control; its geometry is in transport coordinates, matching
    // the source view.
    way.sourceRect = tempoControlView_->geometry();
    way.preferPopover = true;
    way.forcePopoverOniPhone = true;
    way.fromViewController = this;
    Coordinator::shared().pushViewControllerInAppropriateWay(buttonPicker_, way);
}

void LibraryScreenViewController::buttonPickerFinished() {
    // The model gets the layout's button settings as a dictionary, together with the transport
    // size.
    model_->layout().buttonPickerFinished(playlistTransportLayout_->asDictionary(),
                                          playlistTransportLayout_->transportSize());
}

void LibraryScreenViewController::setScrollToBottomButtonAlpha(double alpha) {
    // The alpha is stored, then set on the opacity effect that viewDidLoad gave the button; a
    // button with no effect changes only the stored value.
    scrollToBottomAlpha_ = alpha;
    if (auto* effect = static_cast<QGraphicsOpacityEffect*>(scrollToBottomButton_->graphicsEffect()))
        effect->setOpacity(alpha);
}

// ---------------------------------------------------------------- panes

void LibraryScreenViewController::showPresetsTable() {
    // The panes model is told first, then the presets pane shows while the playlist, transport and
    // item name hide.
    model_->navigation().panes().showingPlaylist(false);
    model_->navigation().panes().setupNavbarForPage(LibraryPanes::kPresetsPage);
    presetsLayoutView_->show();
    setlistLayoutView_->hide();
    transportControlsView_->hide();
    loadedPlaylistItemName_->hide();
    mTableView_->reloadData();
}

void LibraryScreenViewController::showSetlistTable() {
    // A presets search ends with its pane.
    if (!TKState::isShowingPlaylist() && model_->state().presetsSearchActive) model_->finding().search().exitSearch();
    model_->navigation().panes().showingPlaylist(true);
    model_->navigation().panes().setupNavbarForPage(LibraryPanes::kPlaylistPage);
    presetsLayoutView_->hide();
    setlistLayoutView_->show();
    // The transport stays hidden while presets are being added to the playlist.
    transportControlsView_->setVisible(!TKState::isAddingPresetsToPlaylist());
    mTableViewSetlist_->reloadData();
    // The notes panel takes the size saved in the model's state.
    model_->eyeNotes().resizeEyeNotesToType(model_->state().mEyeNotesSize);
}

void LibraryScreenViewController::loadSetlistAndMakeActive(const std::shared_ptr<Setlist>& setlist, bool active) {
    model_->playlistLoading().loadSetlistAndMakeActive(setlist, active);
    // The reload is queued through onMain, so it runs after the load returns.
    reloadSetlistTableView();
}

void LibraryScreenViewController::updateTransportLayoutWithSetlistConfig(const std::shared_ptr<Setlist>& setlist) {
    // A null setlist changes nothing.
    if (!setlist) return;
    // Button visibility and transport height come from the setlist's saved settings.
    playlistTransportLayout_->updateButtonVisibilityWithDictionary(setlist->playlistButtonVisibility(),
                                                                   setlist->transportHeightSlider());
    // A playlist that changes its tempo by percentage on each loop needs the slider and the tempo.
    if (setlist->shouldUsePercentageChange() && setlist->autoAdvanceLoopingEnabledValue() &&
        setlist->bpmChangeEnabledValue())
        playlistTransportLayout_->showPercentageBecausePlaylistUsesIt();
    // The model refreshes the transport layout after the setlist's settings are in.
    model_->layout().refreshTransportLayout();
}

// ---------------------------------------------------------------- modes, bars and tips

QWidget* LibraryScreenViewController::anchorView(LibraryTipAnchor anchor) const {
    // Strip-based anchors give null without a strip. The back and add anchors fall back to their
    // table when the button's widget is missing or hidden. Two anchors go straight to the playlist
    // table.
    PlaylistControlStrip* strip = playlistControlStrip_;
    switch (anchor) {
        case LibraryTipAnchor::startStopButton: return startStopButtonView_;
        case LibraryTipAnchor::playlistEditModeButton: return strip ? strip->playlistEditModeButton() : nullptr;
        case LibraryTipAnchor::addPlaylistItemButton:
            return strip ? strip->button(PlaylistPanelButton::addPlaylistItemButton) : nullptr;
        case LibraryTipAnchor::insertPlaylistItemButton:
            return strip ? strip->button(PlaylistPanelButton::insertPlaylistItemButton) : nullptr;
        case LibraryTipAnchor::playlistControlsStackView: return strip ? strip->playlistControlsStackView() : nullptr;
        case LibraryTipAnchor::backButton:
            if (backButton_ && backButton_->widget() && backButton_->widget()->isVisible()) return backButton_->widget();
            return mTableViewSetlist_;
        case LibraryTipAnchor::presetAddButton:
            if (presetAddButton_ && presetAddButton_->widget() && presetAddButton_->widget()->isVisible())
                return presetAddButton_->widget();
            return mTableView_;
        case LibraryTipAnchor::editQuickAccessButton:
        case LibraryTipAnchor::playlistSettingsRow: return mTableViewSetlist_;
    }
    // Reached only for a value outside the enum's listed cases.
    return nullptr;
}

void LibraryScreenViewController::showToolTip(const std::string& text, LibraryTipAnchor anchor, double seconds) {
    // Only one tip at a time: the old tip goes even when the new one cannot show.
    dismissToolTip();
    QWidget* target = anchorView(anchor);
    if (!target || !isViewLoaded()) return;
    tooltip_ = new MyPopTipView(text, view());
    tooltip_->setObjectName("libraryToolTip");
    tooltip_->setDismissTapAnywhere(false);
    // Zero or fewer seconds leaves the tip up until code dismisses it, since tapping elsewhere
    // does not close it.
    if (seconds > 0) tooltip_->autoDismissAnimated(true, seconds);
    tooltip_->presentPointingAtView(target, view(), true);
}

void LibraryScreenViewController::dismissToolTip() {
    if (!tooltip_) return;
    // Dismissed without animation, and the pointer is cleared so the next call starts fresh.
    tooltip_->dismissAnimated(false);
    tooltip_ = nullptr;
}

void LibraryScreenViewController::showInfoHUD(const std::string& title, const std::string& description,
                                              double displayTime, double afterDelay) {
    // Shown only while attached to a main screen; when detached the HUD is dropped.
    if (mainScreen_)
        mainScreen_->model().menus().huds().showInfoHUDwithTitle(title, description, displayTime, afterDelay, false,
                                                                 true);
}

void LibraryScreenViewController::showMessage(const std::string& message) {
    // The message is the alert's title; it has no body and a single cancel-style OK.
    presentStyledAlert(message, std::nullopt, {{"OK", LibraryAlertAction::Style::cancel, nullptr}});
}

void LibraryScreenViewController::presentAlert(const std::string& title, const std::string& message,
                                               std::vector<AlertChoice> actions) {
    std::vector<LibraryAlertAction> styled;
    // Plain choices all get the normal style.
    for (auto& action : actions) styled.push_back({action.title, LibraryAlertAction::Style::normal, action.handler});
    // An empty message becomes no message rather than an empty line.
    presentStyledAlert(title, message.empty() ? std::nullopt : std::optional<std::string>(message), std::move(styled));
}

void LibraryScreenViewController::presentNameAlert(const std::string& title, const std::string& prefill,
                                                   std::function<void(const std::string&)> save) {
    auto alert = AlertController::alertControllerWithTitle(title, std::nullopt, AlertController::Style::Alert);
    // The field is filled with the prefill and takes focus.
    alert->addTextFieldWithConfigurationHandler([prefill](QLineEdit* field) {
        field->setPlaceholderText("Name");
        field->setClearButtonEnabled(true);
        // Typed names are shown as they are, never read as markup.
        field->setText(QString::fromStdString(prefill));
        field->setFocus();
    });
    AlertController* raw = alert.get();
    alert->addAction(AlertAction::actionWithTitle("Save", AlertAction::Style::Default, [raw, save](AlertAction&) {
        const auto fields = raw->textFields();
        // Save hands the first field's text to save, or an empty string when the field is missing;
        // a null save does nothing.
        if (save) save(fields.empty() || !fields[0] ? std::string() : fields[0]->text().toStdString());
    }));
    // Cancel closes the alert and does nothing else.
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel, [](AlertAction&) {}));
    ViewController* presenter = frontPresenter();
    presenter->present(alert, true);
}

// The strips and strip cells in the playlist table. Neither class has its own
// meta-object, so `findChildren<T>` would match every scroll area or cell (the
// item strip's collection view among them): the type is checked with
// dynamic_cast instead.
std::vector<QuickAccessStripView*> LibraryScreenViewController::quickAccessStrips() const {
    // Strips come back in findChildren order; with the table gone the list is empty.
    std::vector<QuickAccessStripView*> strips;
    if (!mTableViewSetlist_) return strips;
    for (QScrollArea* area : mTableViewSetlist_->findChildren<QScrollArea*>())
        if (auto* strip = dynamic_cast<QuickAccessStripView*>(area)) strips.push_back(strip);
    return strips;
}

std::vector<QuickAccessStripCell*> LibraryScreenViewController::quickAccessStripCells() const {
    // Same search for cells; each cell holds its own strip.
    std::vector<QuickAccessStripCell*> cells;
    if (!mTableViewSetlist_) return cells;
    for (TableViewCell* cell : mTableViewSetlist_->findChildren<TableViewCell*>())
        if (auto* strip = dynamic_cast<QuickAccessStripCell*>(cell)) cells.push_back(strip);
    return cells;
}

void LibraryScreenViewController::reloadQuickAccessStrip() {
    if (!mTableViewSetlist_) return;
    // Both forms are reloaded: strips found directly in the table, and strips held in cells.
    for (auto* strip : quickAccessStrips()) strip->reloadData();
    for (auto* cell : quickAccessStripCells()) cell->reloadStrip();
}

void LibraryScreenViewController::scrollQuickAccessStripTo(std::int64_t card) {
    if (!mTableViewSetlist_) return;
    // The same card index goes to every strip and cell.
    for (auto* strip : quickAccessStrips()) strip->scrollToCard(card);
    for (auto* cell : quickAccessStripCells()) cell->scrollStripToCard(card);
}

void LibraryScreenViewController::setupMenuButtons() {
    // Plus saves a new preset through the main screen and does nothing while detached.
    presetAddButton_ = BarButtonItem::withImage("plus", BarButtonItem::Style::Plain, [this] {
        if (mainScreen_) mainScreen_->model().menus().saving().saveNewPreset();
    });
    quickAccessButton_ = BarButtonItem::withImage("bolt.fill");
    // The quick-access and title menus are built from the model's descriptions each time they
    // open.
    quickAccessButton_->setMenuProvider([this]() -> MenuPtr {
        return MenuDescriptionRenderer::menuFromDescription(model_->quickAccess().quickAccessMenu());
    });
    playlistTitleMenuButton_ = BarButtonItem::withTitle("");
    playlistTitleMenuButton_->setMenuProvider([this]() -> MenuPtr {
        return MenuDescriptionRenderer::menuFromDescription(model_->paneMenus().playlistTitleMenu());
    });
    // The title starts from the loaded playlist, if there is one.
    if (auto playlist = model_->context().loadedPlaylist()) setPlaylistTitle(playlist->name());
    setupPaneBarButtons();
}

void LibraryScreenViewController::setPlaylistTitle(const std::string& title) {
    // Without a title button only the back button is rebuilt.
    if (playlistTitleMenuButton_) playlistTitleMenuButton_->setTitle(title);
    // Each loaded playlist may have links to go back through.
    rebuildPlaylistBackButton();
}

void LibraryScreenViewController::setDropSupportEnabled(bool enabled) {
    // A null delegate turns drops off on both tables.
    mTableView_->setDropDelegate(enabled ? tables_.get() : nullptr);
    mTableViewSetlist_->setDropDelegate(enabled ? tables_.get() : nullptr);
}

void LibraryScreenViewController::setTableEditing(LibraryTable table, bool editing) {
    // Select mode is the table's editing state: each click adds a row to the
    // selection or takes it out, so several items can be chosen.
    TableView* view = table == LibraryTable::presets ? static_cast<TableView*>(mTableView_)
                                                     : static_cast<TableView*>(mTableViewSetlist_);
    view->setEditing(editing);
    // Reloaded so every cell redraws in or out of the editing look.
    view->reloadData();
}

void LibraryScreenViewController::showActionToolBar(bool show) {
    // The flag is read by layoutViews to show the playlist's action bar.
    actionToolBarShown_ = show;
    // The presets' bar stays in place on the desktop; its Done is there only
    // while there is a select mode to leave.
    if (presetActionsDoneButton_) presetActionsDoneButton_->setHidden(!show);
    layoutViews();
}

void LibraryScreenViewController::showAddPresetsToPlaylistActionBar(bool show) {
    // The title is cleared on every show or hide; setAddPresetsToPlaylistTitle fills it in
    // afterwards.
    addPresetsBarShown_ = show;
    if (addPresetsToPlaylistButton_) addPresetsToPlaylistButton_->setTitle("");
    layoutViews();
}

void LibraryScreenViewController::setAddPresetsToPlaylistTitle(const std::string& title) {
    if (addPresetsToPlaylistButton_) addPresetsToPlaylistButton_->setTitle(title);
}

void LibraryScreenViewController::setPlaylistControlPanel(const PlaylistControlPanel& panel) {
    // The strip, the total-length flag and the add button all follow the same panel.
    if (playlistControlStrip_) playlistControlStrip_->setPanel(panel);
    totalLengthOfSelectedShown_ = panel.totalLengthOfSelectedShown;
    placeTotalLengthOfSelected();
    if (presetAddButton_) presetAddButton_->setEnabled(panel.presetAddButtonEnabled);
    // The action bars take the tab bar's place while a mode is on.
    LibraryTabAndNavViewController::shouldHideTabBar(panel.tabBarHidden);
}

// ---------------------------------------------------------------- what the model shows

void LibraryScreenViewController::updatePlayButtonImage() {
    // Reads the playing state from TKState, not from the button.
    startStopButtonView_->setIsPlaying(TKState::isPlaying());
}

void LibraryScreenViewController::setTempoLabels(const std::string& text, bool overridden) {
    tempoLabel_->setText(QString::fromStdString(text));
    QPalette palette = tempoLabel_->palette();
    // An overridden tempo uses overriddenColor_; otherwise the theme's label color is read again
    // on each call.
    palette.setColor(QPalette::WindowText,
                     overridden ? overriddenColor_ : LibraryThemeColors::current().labelPrimaryColor());
    tempoLabel_->setPalette(palette);
}

void LibraryScreenViewController::setTempoPercentageSliderValue(float value) {
    // QSignalBlocker stops the value set by the model from coming back as a user move; the float
    // is cut, so 87.9 becomes 87.
    const QSignalBlocker quiet(tempoPercentageSlider_);
    tempoPercentageSlider_->setValue(int(value));
}

void LibraryScreenViewController::setTempoPercentageLabel(const std::string& text) {
    tempoPercentageLabel_->setText(QString::fromStdString(text));
    // Placed again, because the label's natural width follows its text.
    placeTempoControl();
}

void LibraryScreenViewController::setLoadedPlaylistItemName(const std::string& text) {
    loadedPlaylistItemName_->setText(QString::fromStdString(text));
    // A full layout, because the name pill's width follows its text.
    layoutViews();
}

void LibraryScreenViewController::reloadSetlistTableView() {
    // The window may close before the queue gets here.
    model_->context().onMain([this] {
        if (!mTableViewSetlist_) return;
        mTableViewSetlist_->reloadData();
        // Rows chosen before the reload are selected again.
        reSelectRowsForSelectedSetlistSongs();
    });
}

void LibraryScreenViewController::reloadPresetTableView() {
    model_->context().onMain([this] {
        if (!mTableView_) return;
        mTableView_->reloadData();
        // The finder re-selects the chosen presets after the reload.
        model_->finding().search().reSelectRowsForSelectedPresets();
    });
}

// ---------------------------------------------------------------- the eye-notes panel

void LibraryScreenViewController::showEyeNotes(bool show) { model_->navigation().panes().setEyeNotesIsVisible(show); }

void LibraryScreenViewController::setEyeNotesShown(bool shown) {
    // Called back by the panes model. The flag, the panel's visibility and its size are updated
    // together.
    eyeNotesShown_ = shown;
    eyeNotesDisplay_->setVisible(shown);
    model_->eyeNotes().resizeEyeNotesToType(model_->state().mEyeNotesSize);
}

MenuItem LibraryScreenViewController::playlistNotesDisplayEllipsisMenu() {
    return model_->menus().playlistMenus().playlistNotesDisplayEllipsisMenu();
}

// Answers from eyeNotesShown_, which setupEyeNotes and setEyeNotesShown keep in step with the
// panel.
bool LibraryScreenViewController::isEyeNotesDisplayShown() { return eyeNotesShown_; }

void LibraryScreenViewController::setLoadedPlaylistItemNameShown(bool shown) {
    // A name with no text is never shown, even when asked for.
    loadedPlaylistItemName_->setVisible(shown && !loadedPlaylistItemName_->text().isEmpty());
    if (shown) loadedPlaylistItemName_->raise();
}

void LibraryScreenViewController::setPlaylistTableHidden(bool hidden) {
    playlistTableHidden_ = hidden;
    // The table and its shade button hide together.
    mTableViewSetlist_->setVisible(!hidden);
    scrollToBottomShadeView_->setVisible(!hidden);
    // Maximized, the note takes the whole stack.
    static_cast<QVBoxLayout*>(playlistAndEyenotesStack_->layout())->setStretchFactor(eyeNotesDisplay_, hidden ? 1 : 0);
    // activate applies the new stretch at once, before layoutViews reads the sizes.
    playlistAndEyenotesStack_->layout()->activate();
    layoutViews();
}

void LibraryScreenViewController::setEyeNotesMinimizedHeight(std::optional<double> height) {
    // A height fixes the panel at that height; no height lifts both limits so the layout sizes it.
    removeMyConstraints(tempConstraintsForEyeNotes_);
    eyeNotesMinimizedHeight_ = height;
    if (height) {
        eyeNotesDisplay_->setFixedHeight(int(*height));
        tempConstraintsForEyeNotes_.push_back([] {});
    } else {
        eyeNotesDisplay_->setMinimumHeight(0);
        eyeNotesDisplay_->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    // The layout is applied at once so layoutViews sees the panel's new height.
    playlistAndEyenotesStack_->layout()->activate();
    layoutViews();
}

void LibraryScreenViewController::showEyeNotesText(const EyeNotesText& text) {
    // The font comes from the note's own name and size; the pieces then become rich text.
    notesDisplayLabel_->setFont(assets::font(text.fontName, text.fontSize));
    notesDisplayLabel_->setText(richTextFor(text));
}

void LibraryScreenViewController::scrollEyeNotesToTop() {
    // Jumps to the top of the note at once.
    notesDisplayScrollView_->verticalScrollBar()->setValue(0);
}

std::string LibraryScreenViewController::replaceTapWithClickIfNeeded(const std::string& text) {
    // Left to CatalystThings, which decides whether the text needs changing.
    return CatalystThings::replaceTapWithClickIfNeededFor(text);
}

// ---------------------------------------------------------------- the tables

namespace {

TableView* tableFor(LibraryScreenViewController& screen, LibraryTable table) {
    // The playlist value picks the playlist table; every other value picks the presets table.
    return table == LibraryTable::playlist ? static_cast<TableView*>(screen.mTableViewSetlist())
                                           : static_cast<TableView*>(screen.mTableView());
}

}  // namespace

void LibraryScreenViewController::selectSetlistRow(std::int64_t row) {
    // Rows outside 0 to count - 1 of section 0 are ignored.
    if (row >= 0 && row < mTableViewSetlist_->numberOfRowsInSection(0))
        mTableViewSetlist_->selectRowAtIndexPath(IndexPath::indexPathForRow(int(row), 0), false);
}

void LibraryScreenViewController::scrollSetlistRowIntoPlace(std::int64_t row, std::int64_t rowsAbove, bool animated) {
    // Example: row 10 with 3 rows above scrolls row 7 to the top; row 2 clamps to 0. A top past
    // the end is ignored.
    const std::int64_t top = std::max<std::int64_t>(0, row - rowsAbove);
    if (top < mTableViewSetlist_->numberOfRowsInSection(0))
        mTableViewSetlist_->scrollToRowAtIndexPath(IndexPath::indexPathForRow(int(top), 0),
                                                   TableView::ScrollPosition::Top, animated);
}

void LibraryScreenViewController::scrollPresetRowIntoPlace(int section, int row, std::int64_t rowsAbove,
                                                           bool animated) {
    // Same clamp as the playlist; the section and row are checked before scrolling.
    const int top = int(std::max<std::int64_t>(0, row - rowsAbove));
    if (section < mTableView_->numberOfSections() && top < mTableView_->numberOfRowsInSection(section))
        mTableView_->scrollToRowAtIndexPath(IndexPath::indexPathForRow(top, section), TableView::ScrollPosition::Top,
                                            animated);
}

bool LibraryScreenViewController::isTableEditing(LibraryTable table) {
    TableView* view = tableFor(*this, table);
    // Counts as editing when the table edits or when the table's select mode counts as editing.
    return view ? view->isEditing() || LibraryViewPort::tableEditsInSelectMode(table) : LibraryViewPort::tableEditsInSelectMode(table);
}

void LibraryScreenViewController::selectRow(LibraryTable table, int section, int row, bool animated) {
    // Selecting and deselecting act on the table that tableFor picks.
    tableFor(*this, table)->selectRowAtIndexPath(IndexPath::indexPathForRow(row, section), animated);
}

void LibraryScreenViewController::deselectRow(LibraryTable table, int section, int row, bool animated) {
    tableFor(*this, table)->deselectRowAtIndexPath(IndexPath::indexPathForRow(row, section), animated);
}

bool LibraryScreenViewController::isRowSelected(LibraryTable table, int section, int row) {
    // Looks the index path up among the selected rows.
    const auto selected = tableFor(*this, table)->indexPathsForSelectedRows();
    return std::find(selected.begin(), selected.end(), IndexPath::indexPathForRow(row, section)) != selected.end();
}

void LibraryScreenViewController::reloadRow(LibraryTable table, int section, int row) {
    TableView* view = tableFor(*this, table);
    // Only rows inside the table are reloaded, with a fade.
    if (section < view->numberOfSections() && row < view->numberOfRowsInSection(section))
        view->reloadRowsAtIndexPaths({IndexPath::indexPathForRow(row, section)}, TableView::RowAnimation::Fade);
}

void LibraryScreenViewController::highlightDropRow(LibraryTable table, int section, int row, bool on) {
    // A row that is off screen has no cell, so nothing is highlighted.
    if (TableViewCell* cell = tableFor(*this, table)->cellForRowAtIndexPath(IndexPath::indexPathForRow(row, section)))
        cell->setHighlighted(on, true);
}

void LibraryScreenViewController::flashCellsForSetlistSongs(const std::vector<SetlistSong::Ptr>&) {
    // Redraws the whole playlist table.
    mTableViewSetlist_->reloadData();
}

void LibraryScreenViewController::showBanner(const LibraryBanner& banner) {
    // Shown only when a banner service is set.
    if (auto services = LibraryScreenServices::current(); services->showBanner)
        services->showBanner(banner.presetName, banner.suffixText, banner.systemImageName, banner.tapAction);
}

void LibraryScreenViewController::presentStyledAlert(const std::string& title, const std::optional<std::string>& message,
                                                     std::vector<LibraryAlertAction> actions) {
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    for (auto& action : actions) {
        // Cancel maps to Cancel and destructive to Destructive; every other style becomes Default.
        const auto style = action.style == LibraryAlertAction::Style::cancel        ? AlertAction::Style::Cancel
                           : action.style == LibraryAlertAction::Style::destructive ? AlertAction::Style::Destructive
                                                                                   : AlertAction::Style::Default;
        // Each action holds its own copy of its handler; a null handler just closes the alert.
        alert->addAction(AlertAction::actionWithTitle(action.title, style, [handler = action.handler](AlertAction&) {
            if (handler) handler();
        }));
    }
    // The screen's parent presents it: the library sits inside the tab container.
    ViewController* presenter = frontPresenter();
    presenter->present(alert, true);
}

// Help pages, web pages and videos all open through the shared coordinator.
void LibraryScreenViewController::openHelpPage(const std::string& page) { Coordinator::shared().openHelpPageWithPage(page); }

bool LibraryScreenViewController::isGettingStartedURL(const std::string& address) {
    return Coordinator::isGettingStartedURL(address);
}

void LibraryScreenViewController::openGettingStartedWebpage() {
    Coordinator::shared().openGettingStartedWebpageInSafari(false);
}

void LibraryScreenViewController::showWebsite(const std::string& address) {
    Coordinator::shared().showWebsiteWithUrlString(address, {});
}

void LibraryScreenViewController::showYouTubeVideo(const std::string& code) {
    Coordinator::shared().showYouTubeVideoWithSource(code);
}

void LibraryScreenViewController::quickLookAttachedFile(const std::string& fileName) {
    // Only while attached to a main screen.
    if (mainScreen_) mainScreen_->model().navigation().quicklookAttachedFile(fileName);
}

void LibraryScreenViewController::showQuickLook(bool show, const std::string& fileName) {
    // Showing opens the file; hiding closes the main screen's quick look, and does nothing while
    // detached.
    if (show)
        quickLookAttachedFile(fileName);
    else if (mainScreen_)
        mainScreen_->model().navigation().showQuickLook(false);
}

std::function<void()> LibraryScreenViewController::itemEditorDidFinish() {
    // The page may outlive the screen (it closes after the window is gone).
    std::weak_ptr<ViewController> screen = weak_from_this();
    return [screen, this] {
        if (!screen.lock()) return;
        model_->modes().editSetlistSongDidFinish();
        // The edited item need not be the loaded one: its row is drawn again either way.
        refreshPlaylistView();
    };
}

void LibraryScreenViewController::presetDetailPages(const Preset::Ptr& preset, const SetlistSong::Ptr& item) {
    Coordinator::WrapOptions options;
    // The title is the preset's name, or empty without a preset.
    options.title = preset ? preset->name() : std::string();
    Coordinator::shared().presentModallyWrappedInNavControllerWithCloseButton(
        std::make_shared<LibraryDetailPages>(preset, item, itemEditorDidFinish()), options);
}

void LibraryScreenViewController::showSetlistSongEditPage(const SetlistSong::Ptr& item, int row) {
    Coordinator::AppropriateWay way;
    way.title = "Edit Playlist Preset";
    way.size = QSize(320, 480);
    // Example: a root 800 wide and a row top of 120 give QRect(760, 120, 1, 40), a thin strip
    // beside the row.
    way.sourceRect = QRect(view()->width() - 40, mTableViewSetlist_->rectForRowAtIndexPath(IndexPath::indexPathForRow(row, 0)).top(), 1, 40);
    way.sourceView = mTableViewSetlist_;
    way.fromViewController = this;
    Coordinator::shared().pushViewControllerInAppropriateWay(
        LibraryDetailPages::editSetlistSongController(item, itemEditorDidFinish()), way);
}

void LibraryScreenViewController::showRepeatPicker(const std::vector<SetlistSong::Ptr>& items, int row) {
    // An empty list shows nothing; the picker starts at the first item's repeats, and the picked
    // count goes to all items.
    if (items.empty()) return;
    auto picker = PickerViewControllerInterface().makePickerViewControllerWithAction(
        [this, items](std::int64_t repeats) { model_->rowButtons().repeatsPicked(items, repeats); }, "Reps",
        items.front()->overrideRepeatsValue());
    Coordinator::AppropriateWay way;
    way.size = QSize(80, 100);
    way.sourceRect = QRect(view()->width() - 40, mTableViewSetlist_->rectForRowAtIndexPath(IndexPath::indexPathForRow(row, 0)).top(), 1, 40);
    way.preferPopover = true;
    way.forcePopoverOniPhone = true;
    // Always a popover, anchored beside the row the same way as the edit page.
    way.style = ModalPresentationStyle::Popover;
    way.sourceView = mTableViewSetlist_;
    way.fromViewController = this;
    Coordinator::shared().pushViewControllerInAppropriateWay(picker, way);
}

void LibraryScreenViewController::showTextEditor(const std::string& title, const std::string& text,
                                                 const std::optional<std::string>& overriddenText,
                                                 const std::string& placeholder,
                                                 std::function<void(const std::string&, std::int64_t)> completion) {
    auto editor = TextEditViewInterface::makeViewControllerWithText(text, overriddenText, placeholder, std::move(completion));
    Coordinator::WrapOptions options;
    options.closeButtonTitle = "Done";
    options.title = title;
    // The editor opens in a navigation wrapper whose close button reads Done.
    Coordinator::shared().presentModallyWrappedInNavControllerWithCloseButton(editor, options);
}

void LibraryScreenViewController::setActionButton(const std::string& title, bool opensMenu, const std::string& totalLength) {
    // The label's text is updated even when the button is missing, and placed again.
    if (auto* label = qobject_cast<QLabel*>(totalLengthOfSelectedLabel_.data()))
        label->setText(QString::fromStdString(totalLength));
    placeTotalLengthOfSelected();
    actionButtonTitle_ = title;
    if (!presetActionsButton_) return;
    presetActionsButton_->setTitle(title);
    // With items chosen a tap opens the menu; with none it selects them all.
    if (opensMenu) {
        presetActionsButton_->setAction({});
        presetActionsButton_->setMenuProvider([this]() -> MenuPtr {
            if (!model_->operations().presetsMenu) return nullptr;
            return MenuDescriptionRenderer::menuFromDescription(model_->operations().presetsMenu());
        });
    } else {
        presetActionsButton_->setMenuProvider({});
        presetActionsButton_->setAction([this] {
            if (model_->operations().selectAll) model_->operations().selectAll();
        });
    }
}

}  // namespace tickora
