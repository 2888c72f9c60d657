#include "main/screen/MainScreenMenusGlue.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>

#include "main/screen/MainScreenSounds.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/screen/MetronomeView.h"
#include "platform/ui/LongPressGestureRecognizer.h"

namespace tickora {

namespace {

// The menu types of the buttons, as the menus model numbers them.
constexpr std::int64_t kPresetTitleMenu = 0;
constexpr std::int64_t kToolsMenu = 1;
constexpr std::int64_t kRhythm1Menu = 2;
constexpr std::int64_t kRhythm2Menu = 3;
constexpr std::int64_t kPolyrhythmMenu = 4;

// A clear button over a title: the title stays readable, a click opens the menu.
// It shows nothing but the keyboard's focus, and lies under the pendulum's
// sweep, so it takes no painter on the frames that have nothing of it to show.
class ClearButton : public Button {
  public:
    using Button::Button;

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (hasFocus()) Button::paintEvent(event);
    }
};

Button* invisibleButton(QWidget* parent, const char* name) {
    auto* button = new ClearButton(parent);
    button->setObjectName(name);
    button->setStyleSheet("QToolButton { background: transparent; border: none; }");
    button->raise();
    return button;
}

}  // namespace

MainScreenMenusGlue::MainScreenMenusGlue(MainScreenViewController& screen, MainScreenSounds& sounds,
                                         QWidget* iconRow, QWidget* presetTitle,
                                         std::array<QWidget*, 2> panels)
    : screen_(screen), sounds_(sounds), panels_(panels), presetTitle_(presetTitle) {
    MenusAndPrompts& menus = screen.model().menus();
    presenter_ = std::make_unique<MenusAndPromptsPresenter>(screen, menus);
    // Centred in the metronome's pane: the library beside it is not the
    // metronome's to cover ("Paused" over the library would read as its own).
    presenter_->setHeadsUpHost(screen.metronomePane());
    presenter_->setStaticRefresh([&screen] { screen.updateStaticUI(); });
    presenter_->setMultiplierRefresh([&screen] { screen.updateMultiplierImage(); });

    presetTitleButton_ = invisibleButton(presetTitle, "presetTitleMenuButton");
    presenter_->configureMenuButton(presetTitleButton_, kPresetTitleMenu);
    // A click that reaches the title itself (Space on the focused title, or
    // where the clear button does not lie yet) opens the same menu.
    if (auto* title = qobject_cast<QAbstractButton*>(presetTitle))
        QObject::connect(title, &QAbstractButton::clicked, presetTitleButton_,
                         [button = presetTitleButton_] { button->click(); });
    presetTitle->installEventFilter(this);
    const char* titleNames[] = {"invisibleMet0SeqMenuButton", "invisibleMet1SeqMenuButton"};
    for (std::size_t line = 0; line < 2; ++line) {
        titleButtons_[line] = invisibleButton(panels_[line], titleNames[line]);
        presenter_->configureMenuButton(titleButtons_[line], line == 0 ? kRhythm1Menu : kRhythm2Menu);
        // A tip pointing at a rhythm's title (how to edit it) has done its job
        // once the user clicks there.
        titleButtons_[line]->addMenuProvider([&menus]() -> MenuPtr {
            menus.tips().hideToolTip();
            return nullptr;
        });
        panels_[line]->installEventFilter(this);
    }

    auto* row = new QHBoxLayout(iconRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    Button* tools = addButton(iconRow, "mainMenuButton", "ellipsis.circle", "Tools");
    row->addWidget(tools);
    presenter_->configureMenuButton(tools, kToolsMenu);
    Button* quick = addButton(iconRow, "metronomeSettingsButton", "metronome", "Metronome settings");
    row->addWidget(quick);
    quick->addAction([&menus] {
        menus.menus().showMetronomeSettings();
        menus.menus().knowsAboutQuickMetronomeButton();
    });
    Button* poly = addButton(iconRow, "polyrhythmSettingsButton", "music.quarternote.3", "Polyrhythm");
    row->addWidget(poly);
    presenter_->configureMenuButton(poly, kPolyrhythmMenu);
    poly->addMenuProvider([&menus]() -> MenuPtr {
        menus.menus().knowsAboutPolyrhythmButton();
        return nullptr;
    });
    mixerButton_ = addButton(iconRow, "mixerButton", "slider.vertical.3", "Mixer");
    mixerButton_->setCheckable(true);
    row->addWidget(mixerButton_);
    mixerButton_->addAction([this, &screen] {
        screen.model().menus().tips().hideToolTip();
        sounds_.setMixerButtonOn(mixerButton_->isChecked());
        screen.loadMixer();
    });
    // Where the shuffle and lock buttons of the playlist stand.
    auto* shuffleLock = new QWidget(iconRow);
    shuffleLock->setObjectName("shuffleLockStackView");
    auto* shuffleRow = new QHBoxLayout(shuffleLock);
    shuffleRow->setContentsMargins(0, 0, 0, 0);
    row->addWidget(shuffleLock);
    // The eye stands in rhythm 2's own slot, at its bottom left, while that
    // rhythm is hidden (placed with the panels).
    QWidget* rhythmArea = screen.metronomeParentView();
    showSeq2Button_ = addButton(rhythmArea ? rhythmArea : iconRow, "showSeq2Button", "eye", "Show Rhythm 2");
    showSeq2Button_->addAction([&menus] { menus.menus().showSeq2Pushed(); });
    row->addStretch(1);
    attachLibrarySizeMenu();
    refresh();
}

// The tablet's side-bar button: a tap shows or hides the library, a long press
// offers the library pane's sizes.
void MainScreenMenusGlue::attachLibrarySizeMenu() {
    auto* sideBar = screen_.view()->findChild<Button*>("sideBarButton");
    if (!sideBar) return;
    MenusAndPrompts* menus = &screen_.model().menus();
    auto* press = new LongPressGestureRecognizer([this, menus, sideBar](GestureRecognizer& gesture) {
        if (gesture.state() != GestureRecognizer::State::Began) return;
        if (librarySizeMenu_) librarySizeMenu_->close();
        QMenu* menu = MenuDescriptionRenderer::makeQMenu(menus->menus().libraryPaneSizeMenu(), sideBar);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        librarySizeMenu_ = menu;
        menu->popup(sideBar->mapToGlobal(QPoint(0, sideBar->height())));
    });
    press->addToView(sideBar);
}

MainScreenMenusGlue::~MainScreenMenusGlue() = default;

Button* MainScreenMenusGlue::addButton(QWidget* parent, const char* name, const char* symbol,
                                       const char* tip) {
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setImage(symbol);
    button->setToolTip(QObject::tr(tip));
    button->setIconSize(QSize(24, 24));
    return button;
}

Button* MainScreenMenusGlue::button(const char* objectName) const {
    return screen_.view()->findChild<Button*>(objectName);
}

void MainScreenMenusGlue::refresh() {
    mixerButton_->setChecked(sounds_.mixerButtonOn());
    showSeq2Button_->setVisible(screen_.model().layout().mShouldHideSeq2);
    if (showSeq2Button_->isVisible()) showSeq2Button_->raise();
}

void MainScreenMenusGlue::placeShowSeq2Button(const QRect& slotInScreen) {
    constexpr int kSide = 44;
    constexpr int kInset = 10;
    QWidget* parent = showSeq2Button_->parentWidget();
    const QPoint origin = parent->mapTo(screen_.view(), QPoint(0, 0));
    const QRect frame(slotInScreen.left() + kInset, slotInScreen.bottom() + 1 - kSide, kSide, kSide);
    showSeq2Button_->setGeometry(frame.translated(-origin));
}

void MainScreenMenusGlue::placeTitleButtons() {
    for (std::size_t line = 0; line < 2; ++line) {
        titleButtons_[line]->setGeometry(0, 1, panels_[line]->width(), MetronomeView::kTitleHeight);
        titleButtons_[line]->raise();
    }
    presetTitleButton_->setGeometry(presetTitle_->rect());
    presetTitleButton_->raise();
}

bool MainScreenMenusGlue::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) placeTitleButtons();
    return QObject::eventFilter(watched, event);
}

}  // namespace tickora
