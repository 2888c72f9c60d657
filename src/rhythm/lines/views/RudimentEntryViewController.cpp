/*
 * Runs the pattern editor for a rhythm, its accent line and its sticking lines. The editor puts
 * the rhythm display at the top and a body below it. The body holds a control row and an input
 * column, whose stacked area pages between the sound buttons and the child panels.
 * RudimentEntryModel keeps the rules. This controller turns buttons, menus and keys into model
 * calls, and implements the view and screen methods the model calls back to show state or present
 * pickers. Small adapter objects owned here forward display reads, sound assignment, time
 * signature and tip callbacks into the model. Setup runs in order: the constructor wires services,
 * model, tools and key commands; loadView builds the widgets; viewDidLoad adds the panels, hands
 * the model this view and installs the key filter.
 */
#include "rhythm/lines/views/RudimentEntryViewController.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PresentationController.h"
#include "platform/ui/SegmentedControl.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Prefs.h"
#include "rhythm/lines/views/AccentEditViewController.h"
#include "rhythm/lines/views/KeyboardViewController.h"
#include "rhythm/lines/views/KonnakolViewController.h"
#include "rhythm/lines/views/RhythmRestEditViewController.h"
#include "rhythm/lines/views/SavedRhythmsViewController.h"
#include "rhythm/lines/views/SwapStickingsTableViewController.h"
#include "rhythm/tools/MetronomeEntityLine.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "rhythm/tools/views/CirclePushButton.h"
#include "rhythm/tools/views/CountingViewController.h"
#include "rhythm/tools/views/LayoutPassWatcher.h"
#include "rhythm/tools/views/PullStickingLettersViewController.h"
#include "rhythm/tools/views/ResetTypePickerViewInterface.h"
#include "rhythm/tools/views/RhythmPaletteViewController.h"
#include "rhythm/tools/views/TimeSignaturePickerViewController.h"
#include "sounds/SoundAssignmentModel.h"
#include "sounds/SoundDetailsWrapper.h"
#include "sounds/TKSounds.h"
#include "sounds/views/SingleSoundPickerView.h"
#include "sounds/views/SoundAssignmentViewController.h"
#include "sounds/views/SoundPickerHelpView.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/controls/KeyCommandRule.h"
#include "ui/controls/TwoOptionPushButton.h"

namespace tickora {

namespace {

// Rows of the sound buttons: 7 1 2 8 over 5 3 4 6 with eight, 1 2 over 3 4
// with four, the rest button between them.
constexpr std::size_t kTopRow[] = {7, 1, 2, 8};
constexpr std::size_t kBottomRow[] = {5, 3, 4, 6};
// Indices into soundButtons_, where 0 is the rest button; with four buttons shown,
// soundButtonLayoutIsWide hides buttons 5 and up instead of removing them.
constexpr std::size_t kTopRowOfFour[] = {1, 2};
constexpr std::size_t kBottomRowOfFour[] = {3, 4};

enum InputPage : int { kSoundsPage = 0, kAccentsPage = 1, kRhythmsPage = 2, kCountingPage = 3 };

// One renderer for the whole process, empty until setMenuRenderer stores one. Every menu provider
// looks it up when its menu opens and yields no menu while it is empty.
RudimentEntryViewController::MenuRenderer& menuRenderer() {
    static RudimentEntryViewController::MenuRenderer renderer;
    return renderer;
}

// The button is parented to the row, so Qt deletes it with the row; 64 × 44 is its smallest size,
// and some callers widen it afterwards.
PushButton* rudimentControlButton(QWidget* parent, const char* name, const char* title) {
    auto* button = new PushButton(parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setMinimumSize(64, 44);
    return button;
}

}  // namespace

// The editor's model reads and drives the widget's own display model.
class RudimentEntryViewController::DisplayAdapter final : public RudimentEntryDisplay {
  public:
    // Set by loadView; displayModel dereferences it unchecked, so the model must not read the
    // display before the view is built.
    RhythmDisplayView* view = nullptr;
    const RhythmDisplayModel& displayModel() const override { return view->model(); }
    // Changes go through the view's perform instead of the const reference displayModel hands out.
    void perform(const std::function<void(RhythmDisplayModel&)>& operation) override {
        view->perform(operation);
    }
};

// The sound assignment screen holds its delegate weakly; this small object,
// owned by the editor, forwards to the editor's model while both live.
class RudimentEntryViewController::SoundAssignmentAdapter final
    : public sounds::SoundAssignmentViewControllerDelegate {
  public:
    // The reference holds because the editor owns both the model and this adapter, and the model
    // is built before the adapter is created lazily.
    explicit SoundAssignmentAdapter(RudimentEntryModel& model) : model_(model) {}
    // The third argument is ignored; only the sticking number and its new system index reach the
    // model.
    void soundNumber(std::int64_t stickingNumber, std::int64_t systemIndex, int) override {
        model_.soundNumberChangedToSystemIndex(stickingNumber, systemIndex);
    }
    // The returned sound sets are dropped; finishing and cancelling both end in the same model
    // call.
    void soundAssignmentViewControllerDidFinishWithSoundsets(
        const std::vector<std::shared_ptr<sounds::SoundSet>>&) override {
        model_.soundAssignmentViewControllerDidFinish();
    }
    void soundAssignmentViewControllerDidCancel() override {
        model_.soundAssignmentViewControllerDidFinish();
    }

  private:
    RudimentEntryModel& model_;
};

// Builds the default services around the app singletons (AppData, UserDefaults, TKSounds, Prefs).
// Each lambda reads those singletons when it is called, not when it is built.
RudimentEntryServices RudimentEntryViewController::applicationServices() {
    RudimentEntryServices services;
    services.playSound = [](std::int64_t systemIndex, double volume) {
        // The volume reaches TKSounds as an integer, through static_cast.
        sounds::TKSounds::shared().playSoundWithIndex(systemIndex, static_cast<std::int64_t>(volume));
    };
    services.openHelpPage = [](const std::string& key) {
        const auto menus = MenusServices::current();
        if (menus->openHelpPage) menus->openHelpPage(key);
    };
    // Copies the app's konnakol table onto the daily-log preset when one exists, then clears the
    // app's table even when there was no preset.
    services.saveKonnakolChains = [] {
        AppData& app = AppData::data();
        if (auto log = app.dailyLogPreset()) log->setKonnakolChains(app.konnakolTableArray());
        app.setKonnakolTableArray(std::nullopt);
    };
    // A nullopt component list and an empty one both count as not nested.
    services.isNestedTuplet = [] {
        const auto& components = AppData::data().currentlyLoadedPresetTupletMultiplierComponents;
        return components && !components->empty();
    };
    // The preset is reset only when one is loaded, but the app's copy is always set to an empty
    // array. That makes isNestedTuplet report false afterwards either way.
    services.disableNestedTuplet = [] {
        AppData& app = AppData::data();
        if (auto preset = app.currentlyLoadedPreset()) {
            preset->updateCustomMultiplierComponentsTo(Array{});
            preset->updateTempoMultiplierToType(0);
        }
        app.currentlyLoadedPresetTupletMultiplierComponents = Array{};
    };
    services.boolSetting = [](const std::string& key) {
        return UserDefaults::standardUserDefaults().boolForKey(key);
    };
    services.setBoolSetting = [](const std::string& key, bool value) {
        UserDefaults::standardUserDefaults().setBool(value, key);
    };
    services.after = [](double seconds, std::function<void()> task) {
        // Runs the task on the main queue after the delay, so it shares a thread with the widgets.
        DispatchQueue::main().asyncAfter(seconds, std::move(task));
    };
    services.integerSetting = [](const std::string& key) {
        return UserDefaults::standardUserDefaults().integerForKey(key);
    };
    services.setIntegerSetting = [](const std::string& key, std::int64_t value) {
        UserDefaults::standardUserDefaults().setInteger(value, key);
    };
    services.isShowing4SoundButtons = [] { return Prefs::isShowing4SoundButtons(); };
    services.setIsShowing4SoundButtons = [](bool on) { Prefs::setIsShowing4SoundButtons(on); };
    services.playSoundNamed = [](const std::string& name, double volume) {
        sounds::TKSounds::shared().playSoundWithName(name, static_cast<std::int64_t>(volume));
    };
    // A plain function pointer, not a lambda, so nothing is captured.
    services.voiceSampleForSymbol = sounds::SoundDetailsWrapper::voiceSampleNameForSymbol;
    services.logEvent = [](const std::string& name) {
        const auto app = AppDataServices::current();
        if (app->logEvent) app->logEvent(name, {});
    };
    services.markThatUserHasCompletedActionForKey = [](const std::string& key) {
        AppData::data().markThatUserHasCompletedActionForKey(key);
    };
    // Does nothing without a loaded preset; otherwise it stores the key and scale for the given
    // metronome.
    services.storeScale = [](std::int64_t met, std::int64_t key, std::int64_t scale) {
        auto preset = AppData::data().currentlyLoadedPreset();
        if (!preset) return;
        preset->setScaleForMet(met, key, scale);
    };
    return services;
}

// Replaces the shared renderer. Because providers look it up only when a menu opens, editors that
// are already open pick up the new one too.
void RudimentEntryViewController::setMenuRenderer(MenuRenderer renderer) {
    menuRenderer() = std::move(renderer);
}

RudimentEntryViewController::RudimentEntryViewController(RudimentEntryInputs inputs,
                                                         RudimentEntryServices services)
    : services_(std::move(services)), displayAdapter_(std::make_unique<DisplayAdapter>()) {
    // A group saved from the editor goes into its own saved-rhythms panel, which
    // shows it at once and stores the list. The panel exists once the view is
    // loaded, before any group can be highlighted for saving.
    if (!services_.saveRhythm) {
        // Captures this, so it must not outlive the editor. Until viewDidLoad creates
        // savedRhythms_, a save does nothing.
        services_.saveRhythm = [this](const Value& input, std::int64_t overNum16ths) {
            if (savedRhythms_) savedRhythms_->panelSaveRhythmToFav(input, overNum16ths);
        };
    }
    // Order matters here: the model keeps a reference to the display adapter made in the
    // initializer list. The tools take the model, and the key commands take both, so each is built
    // after what it refers to.
    model_ = std::make_unique<RudimentEntryModel>(std::move(inputs), *displayAdapter_);
    model_->setServices(services_);
    tools_ = std::make_unique<RudimentEntryTools>(*model_);
    // The tools reach this controller's screen methods, such as pushSwapStickings and
    // presentPullStickingLetters, through this pointer.
    tools_->setScreens(this);
    model_->setLineTools(tools_.get());
    keys_ = std::make_unique<RudimentEntryKeyCommands>(*model_, *tools_);
}

RudimentEntryViewController::~RudimentEntryViewController() {
    // The application-wide key filter goes first, so that no key event can reach the editor while
    // it is being torn down.
    keyFilter_.reset();
    // The tip delegate is destroyed with the editor, so the bubble must stop calling it.
    if (tooltip_) tooltip_->setDelegate(nullptr);
    // The swap table and the mover report to the tools, which go with the editor.
    if (auto table = swapTable_.lock()) table->model().setDelegate(nullptr);
    if (auto mover = mover_.lock()) mover->setDelegate(nullptr);
    // The display widget is deleted with the view; clearing its delegate stops calls into the
    // model meanwhile.
    if (display_) display_->setDelegate(nullptr);
    for (const auto& child : std::vector<std::shared_ptr<ViewController>>{
             accentPalette_, rhythmPalette_, savedRhythms_, counting_, keyboard_, konnakol_}) {
        // Each loaded child panel is detached from this controller; panels that were never created
        // stay null and are skipped.
        if (child) child->remove();
    }
}

// ---------------------------------------------------------------- building

void RudimentEntryViewController::loadView() {
    // Every widget made here is parented under root, so Qt owns them. The members keep only raw
    // pointers, which are valid while the view exists.
    auto* root = new QWidget();
    root->setObjectName("mainParentView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(10, 6, 10, 10);
    column->setSpacing(8);

    display_ = new RhythmDisplayView(root);
    display_->setObjectName("rhythmDisplayView");
    display_->setMinimumHeight(kDisplayHeight);
    display_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // From here on the model can read the display through the adapter.
    displayAdapter_->view = display_;
    column->addWidget(display_);

    // Below the display: the control row and the input column, one over the
    // other (tall) or side by side (wide).
    body_ = new QWidget(root);
    body_->setObjectName("section3");
    // The body's direction is set again by tallLayout and wideLayout; it starts top to bottom.
    bodyLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, body_);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(8);
    controls_ = makeControlRow(body_);
    bodyLayout_->addWidget(controls_);
    inputColumn_ = new QWidget(body_);
    inputColumn_->setObjectName("inputColumn");
    auto* inputLayout = new QVBoxLayout(inputColumn_);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->setSpacing(8);
    // Stretch factor 1 gives the input column whatever height the control row leaves.
    bodyLayout_->addWidget(inputColumn_, 1);
    column->addWidget(body_, 1);

    // The input-mode row: the mode menu, the konnakol syllables/chains selector
    // and the sounds ellipsis menu, shown on the sticking lines.
    auto* modeRow = new QWidget(inputColumn_);
    modeRow->setObjectName("inputModeStackView");
    auto* modeLayout = new QHBoxLayout(modeRow);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    // The title is a placeholder; the model later sets the current mode's name through
    // setInputButtonTitle.
    inputModeButton_ = new Button("Sound Buttons", modeRow);
    inputModeButton_->setObjectName("inputModeButton");
    inputModeButton_->setShowsMenuAsPrimaryAction(true);
    // The menu is built each time it opens, from the model's current soundButtonMenu, so it shows
    // current state; there is no menu while no renderer is set.
    inputModeButton_->addMenuProvider(
        [this]() -> MenuPtr { return menuRenderer() ? menuRenderer()(model_->soundButtonMenu()) : nullptr; });
    // Hidden at first; the model shows it through setKonnakolSelectorsHidden, and every segment
    // change goes to the model as an index (0 syllables, 1 chains).
    konnakolSelector_ = new SegmentedControl({"Syllables", "Chains"}, modeRow);
    konnakolSelector_->setObjectName("konnakolSelector");
    konnakolSelector_->setSelectedSegmentIndex(0);
    konnakolSelector_->setHidden(true);
    konnakolSelector_->addAction([this](SegmentedControl& c) {
        model_->konnakolSoundsOrChainsSelectorChanged(c.selectedSegmentIndex());
    });
    ellipsisButton_ = new Button("\u2026", modeRow);
    ellipsisButton_->setObjectName("soundsEllipsisButton");
    ellipsisButton_->setShowsMenuAsPrimaryAction(true);
    // Built on opening from the model's soundButtonEllipsisMenu, in the same way as the mode menu.
    ellipsisButton_->addMenuProvider([this]() -> MenuPtr {
        return menuRenderer() ? menuRenderer()(model_->soundButtonEllipsisMenu()) : nullptr;
    });
    modeLayout->addWidget(inputModeButton_);
    modeLayout->addWidget(konnakolSelector_);
    modeLayout->addStretch(1);
    modeLayout->addWidget(ellipsisButton_);
    inputLayout->addWidget(modeRow);

    // The stack's first page is the sound buttons. viewDidLoad adds the accent palette, the rhythm
    // panels, counting, keyboard and konnakol, in that order. Pages are always chosen by widget,
    // never by index.
    inputArea_ = new QStackedWidget(inputColumn_);
    inputArea_->setObjectName("inputArea");
    soundButtonParentView_ = makeSoundButtons(inputArea_);
    inputArea_->addWidget(soundButtonParentView_);
    inputLayout->addWidget(inputArea_, 1);
    // Hands the built tree to the base controller as this controller's view.
    setView(root);
}

QWidget* RudimentEntryViewController::makeControlRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName("rhythmEntryControls");
    // Fixed height for the tall layout; tallLayout sets it again, and wideLayout lifts the height
    // limits and fixes the width instead.
    row->setFixedHeight(kControlRowHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    accentModeDebugLabel_ = new QLabel(row);
    accentModeDebugLabel_->setObjectName("accentModeDebugLabel");
    // Created hidden; setAccentModeDebugText changes only its text, so it stays invisible unless
    // something shows it.
    accentModeDebugLabel_->setVisible(false);
    titleLabel_ = new QLabel(row);
    titleLabel_->setObjectName("accentEditTitleLabel");
    // Plain text, so a line title is never read as rich text markup.
    titleLabel_->setTextFormat(Qt::PlainText);
    barLabel_ = new QLabel(row);
    barLabel_->setObjectName("barPercentageLabel");
    barLabel_->setTextFormat(Qt::PlainText);
    barLabel_->setMinimumWidth(110);
    timeSigButton_ = rudimentControlButton(row, "timeSigButton", "4/4");
    resetButton_ = rudimentControlButton(row, "rudimentResetButton", "Reset OFF");
    resetButton_->setMinimumWidth(150);
    // Active means replace and inactive means insert; setReplaceModeActive switches it to the
    // model's state.
    replaceButton_ = new TwoOptionPushButton(row);
    replaceButton_->setObjectName("replaceOrInsertButton");
    replaceButton_->onStateLabel()->setText("Replace");
    replaceButton_->offStateLabel()->setText("Insert");
    replaceButton_->setMinimumSize(110, 44);
    editButton_ = rudimentControlButton(row, "editNoteGroupButton", "Edit");
    accentButton_ = rudimentControlButton(row, "accentButton", ">");
    accentButton_->setTitleFont(assets::font(kStickingFont, 24));
    backSpaceButton_ = rudimentControlButton(row, "backSpaceButton", "\u21E6");
    delButton_ = rudimentControlButton(row, "delClearButton", "CLEAR");

    layout->addWidget(titleLabel_);
    layout->addWidget(barLabel_);
    layout->addStretch(1);
    // These buttons follow the stretch, so they sit at the right end of the row, in this order.
    for (QWidget* w :
         std::initializer_list<QWidget*>{timeSigButton_, resetButton_, replaceButton_, editButton_,
                                         accentButton_, backSpaceButton_, delButton_}) {
        layout->addWidget(w);
    }

    // Every control row button acts on TouchUpInside, the platform's click.
    const auto on = [](PushButton* button, std::function<void()> action) {
        button->addAction(PushButton::ControlEvent::TouchUpInside, std::move(action));
    };
    on(timeSigButton_, [this] { model_->timeSigButtonTouched(); });
    // currentLine_ is read when the click happens, so one button resets accents on the accent line
    // and stickings on any other line.
    on(resetButton_, [this] {
        if (currentLine_ == kAccentLine) {
            model_->accentResetButtonTouched();
        } else {
            model_->rudimentResetButtonTouched();
        }
    });
    on(replaceButton_, [this] { model_->toggleReplaceMode(); });
    on(editButton_, [this] { model_->editNoteGroupTouched(); });
    on(accentButton_, [this] { model_->editorAccentButtonTouched(); });
    on(backSpaceButton_, [this] { model_->backSpace(); });
    on(delButton_, [this] { model_->del(); });
    return row;
}

// Index 0 is the rest button; every other index is a numbered sound. Each button's tag is
// kSoundButtonTagBase plus its index, and the click handler passes the index on as the button
// number.
QWidget* RudimentEntryViewController::makeSoundButtons(QWidget* parent) {
    auto* area = new QWidget(parent);
    area->setObjectName("soundButtonParentView");
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(12);
    for (std::size_t i = 0; i < soundButtons_.size(); ++i) {
        auto* button =
            new CirclePushButton(static_cast<int>(RudimentEntryModel::kSoundButtonTagBase + i), area);
        button->setObjectName(QString("button%1").arg(i));
        // Sound buttons get the sticking font at 42 and a square size; the rest button gets a
        // rectangle, which putRestButtonBackIsWide resizes later.
        if (i > 0) {
            button->setTitleFont(assets::font(kStickingFont, 42));
            button->setFixedSize(kSoundButtonSize, kSoundButtonSize);
        } else {
            button->setFixedSize(kRestButtonWidth, kRestButtonHeight);
            button->setTitle("REST");
        }
        button->addAction(PushButton::ControlEvent::TouchUpInside, [this, i] {
            // Whether an accent is armed is read at click time and passed with the button number.
            model_->soundButtonClickedWithButtonNum(static_cast<std::int64_t>(i), model_->accentArmed());
        });
        if (i > 0) {
            // A long press offers "Change Sound".
            QPointer<CirclePushButton> guarded(button);
            auto* hold = new LongPressGestureRecognizer([this, guarded, i](GestureRecognizer& gesture) {
                // Acts only when the press begins, so one hold opens one menu; it also does
                // nothing without a renderer.
                if (gesture.state() != GestureRecognizer::State::Began || !guarded || !menuRenderer()) return;
                guarded->setHighlighted(false);
                QMenu* menu = menuRenderer()(model_->menuForSoundButton(std::int64_t(i)))->makeQMenu(guarded);
                // The menu deletes itself when closed, so repeated holds do not pile up menus.
                menu->setAttribute(Qt::WA_DeleteOnClose);
                // The menu opens at the button's bottom-left corner, in global coordinates.
                menu->popup(guarded->mapToGlobal(QPoint(0, guarded->height())));
            });
            addGestureRecognizer(button, hold);
        }
        soundButtons_[i] = button;
    }
    // Creates the empty row widgets; soundButtonLayoutIsWide fills them later, when viewDidLoad's
    // updateViewConstraints reaches tallLayout.
    const auto row = [area](const char* name) {
        auto* stack = new QWidget(area);
        stack->setObjectName(name);
        auto* layout = new QHBoxLayout(stack);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(24);
        return stack;
    };
    soundButtonStackViewTop_ = row("soundButtonStackViewTop");
    soundButtonStackViewBottom_ = row("soundButtonStackViewBottom");
    // Stretches above and below keep the top row, the rest button and the bottom row centred
    // vertically.
    column->addStretch(1);
    column->addWidget(soundButtonStackViewTop_, 0, Qt::AlignHCenter);
    column->addWidget(soundButtons_[0], 0, Qt::AlignHCenter);
    column->addWidget(soundButtonStackViewBottom_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return area;
}

// Follows the containment order: add the child, put its view on a stack page, then announce the
// move. A null panel is skipped.
void RudimentEntryViewController::addInputPanel(const std::shared_ptr<ViewController>& panel) {
    if (!panel) return;
    addChildViewController(panel);
    inputArea_->addWidget(panel->view());
    panel->didMoveToParentViewController(this);
}

void RudimentEntryViewController::viewDidLoad() {
    // Navigation: Cancel on the left; Done and the help page on the right.
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Cancel, [this] { model_->cancel(); }));
    // Opens the edit-pattern help page only when a help service was supplied.
    auto help = BarButtonItem::withImage("questionmark.circle", BarButtonItem::Style::Plain, [this] {
        if (services_.openHelpPage) services_.openHelpPage(RudimentEntryModel::kEditPatternHelpKey);
    });
    navigationItem().setRightBarButtonItems(
        {BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [this] { model_->done(); }),
         BarButtonItem::flexibleSpace(), help});

    // The accent palette reports to the model and opens help through the same service as the
    // navigation button.
    accentPalette_ = AccentEditViewController::instantiateFromStoryboard();
    accentPalette_->setDelegate(model_.get());
    accentPalette_->setHelpOpener(services_.openHelpPage);
    addInputPanel(accentPalette_);

    enterRhythmsParentStackView_ = new QWidget(inputArea_);
    enterRhythmsParentStackView_->setObjectName("enterRhythmsParentStackView");
    auto* stack = new QHBoxLayout(enterRhythmsParentStackView_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    rhythmPalette_ = RhythmPaletteViewController::instantiateObjc();
    savedRhythms_ = SavedRhythmsViewController::instantiateFromStoryboard();
    // The rhythm palette and the saved rhythms sit side by side with equal stretch on one stack
    // page.
    for (const auto& panel : std::vector<std::shared_ptr<ViewController>>{rhythmPalette_, savedRhythms_}) {
        addChildViewController(panel);
        stack->addWidget(panel->view(), 1);
        panel->didMoveToParentViewController(this);
    }
    rhythmPalette_->setDelegate(model_.get());
    savedRhythms_->setDelegate(model_.get());
    // A window made wider or narrower than room for both panels is the
    // desktop's turn of the device: the panels are decided again.
    new LayoutPassWatcher(enterRhythmsParentStackView_, [this] {
        const bool room = model_->roomForSideBySideRhythmPanels();
        if (room == hadRoomForBothPanels_ || !enterRhythmsParentStackView_->isVisible()) return;
        hadRoomForBothPanels_ = room;
        model_->decideWhetherToShowSavedPanel();
    });
    inputArea_->addWidget(enterRhythmsParentStackView_);

    counting_ = CountingViewController::instantiateObjc();
    counting_->setDelegate(model_.get());
    addInputPanel(counting_);
    // Adds the keyboard and konnakol panels after counting.
    makeInputPanels();
    // The display's sequencer menu is also built on opening, from the model's sequencerMenu.
    display_->setSequencerMenuProvider([this]() -> std::shared_ptr<Menu> {
        return menuRenderer() ? menuRenderer()(model_->sequencerMenu()) : nullptr;
    });

    display_->setDelegate(model_.get());
    display_->setUpForRudiment();
    // The model gets this view before its viewDidLoad, so whatever that call shows has somewhere
    // to go.
    model_->setView(this);
    model_->viewDidLoad();
    // The letters and sound names come from the model's metronome and sounds, so they are read
    // after the model has loaded.
    changeButtonLetters();
    updateSoundNames();
    // Built once: a change of the shortcut setting counts from the next editor.
    keys_->setupKeyCommands(
        UserDefaults::standardUserDefaults().boolForKey(kDefault_keyboardShortcutsEnabled));
    // Installed last, once keys_ holds its commands, because the filter asks keys_ about every key
    // it sees.
    keyFilter_ = std::make_unique<KeyFilter>(*this);
    // Lays out the body, which also fills the sound button rows for the first time.
    updateViewConstraints();
}

void RudimentEntryViewController::makeInputPanels() {
    keyboard_ = KeyboardViewController::instantiateFromStoryboard();
    // With a loaded preset, the keyboard starts at the stored scale of the metronome that opened
    // the editor (1 means met1, any other value met0); without one it keeps its own defaults.
    const auto preset = AppData::data().currentlyLoadedPreset();
    if (preset) {
        const auto [key, scale] = KeyboardModel::scaleFromStored(
            model_->inputs().initiatingMetronome == 1 ? preset->met1Scale() : preset->met0Scale());
        keyboard_->setKeyIndex(key);
        keyboard_->setScaleIndex(scale);
    }
    keyboard_->setDelegate(model_.get());
    addInputPanel(keyboard_);
    konnakol_ = KonnakolViewController::instantiateFromStoryboard();
    konnakol_->setDelegate(model_.get());
    addInputPanel(konnakol_);
}

void RudimentEntryViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Runs on each appearance, so letters changed on a pushed sound screen show when the editor
    // returns.
    changeButtonLetters();
}

void RudimentEntryViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Decided after appearing, when the rhythm panels' width is known.
    model_->decideWhetherToShowSavedPanel();
}

// Skips index 0 (REST); every other button takes its label from the model's metronome for its
// number.
void RudimentEntryViewController::changeButtonLetters() {
    MetronomeEntityLine line(model_->metronome());
    for (std::size_t i = 1; i < soundButtons_.size(); ++i) {
        soundButtons_[i]->setTitle(MetronomeHelpers::getSoundButtonLabelWithMet(&line, std::int64_t(i)));
    }
}

void RudimentEntryViewController::updateSoundNames() {
    const Array& sounds = model_->localSounds();
    for (std::size_t i = 1; i < soundButtons_.size(); ++i) {
        // Row i's first element is the system index. A missing row or a non-integer gives -1: with
        // five rows, buttons 5 and up get -1. A name TKSounds does not know becomes an empty
        // string.
        const std::int64_t index = i < sounds.size() ? sounds[i].at(0).toInt(-1) : -1;
        soundButtons_[i]->updateSoundName(
            sounds::TKSounds::shared().nameForSoundWithSystemIndex(index).value_or(""));
    }
}

// ---------------------------------------------------------------- what the model shows

void RudimentEntryViewController::setTitle(const std::string& title) {
    ViewController::setTitle(title);
}

void RudimentEntryViewController::presentAlert(const EntryAlert& alert) {
    // The alert's action sheet flag picks both the controller style and, below, whether it needs
    // an anchor.
    auto controller = AlertController::alertControllerWithTitle(
        alert.title, alert.message,
        alert.actionSheet ? AlertController::Style::ActionSheet : AlertController::Style::Alert);
    for (const auto& action : alert.actions) {
        // Cancel and Destructive map across; every other style becomes Default.
        const auto style = action.style == EntryAlertAction::Style::Cancel ? AlertAction::Style::Cancel
                           : action.style == EntryAlertAction::Style::Destructive
                               ? AlertAction::Style::Destructive
                               : AlertAction::Style::Default;
        AlertAction::Handler handler;
        // A handler is wrapped only when the action has one, so the other actions just close the
        // alert.
        if (action.handler) handler = [run = action.handler](AlertAction&) { run(); };
        controller->addAction(AlertAction::actionWithTitle(action.title, style, std::move(handler)));
    }
    if (alert.actionSheet) {
        // The action sheet is anchored at the clear button when the platform presents it as a
        // popover.
        if (auto* popover = controller->popoverPresentationController()) popover->setSourceView(delButton_);
    }
    ViewController* presenter = this;
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController().get();
    presenter->present(controller, true);
}

void RudimentEntryViewController::setBarPercentageText(const std::string& text) {
    barLabel_->setText(QString::fromStdString(text));
}

void RudimentEntryViewController::setTimeSigTitle(const std::string& title) {
    timeSigButton_->setTitle(title);
}

void RudimentEntryViewController::setReplaceModeActive(bool replace) {
    replaceButton_->setIsActive(replace);
}

void RudimentEntryViewController::setDelButtonTitle(const std::string& title) {
    delButton_->setTitle(title);
}

void RudimentEntryViewController::setBackSpaceEnabled(bool enabled) {
    backSpaceButton_->setEnabled(enabled);
}

void RudimentEntryViewController::setBackSpaceTitle(const std::string& title) {
    backSpaceButton_->setTitle(title);
}

void RudimentEntryViewController::setPaletteSelections(const PaletteSelections& s) {
    // Before the palette's view exists its buttons are null, so the selections are dropped; once
    // the accent button exists, the other three are taken to exist too.
    if (!accentPalette_ || !accentPalette_->accentButton()) return;
    accentPalette_->accentButton()->setSelectedIndex(s.accent);
    accentPalette_->tieButton()->setSelectedIndex(s.tie);
    accentPalette_->diddleButton()->setSelectedIndex(s.diddle);
    accentPalette_->flamDragButton()->setSelectedIndex(s.flamDrag);
}

void RudimentEntryViewController::setAccentsDetached(bool detached) {
    if (accentPalette_) accentPalette_->setAccentsDetached(detached);
}

void RudimentEntryViewController::setAccentArmed(bool armed) {
    // Arming lights every sound button but never the rest button; disarming also clears any
    // highlight left on the accent button.
    for (std::size_t i = 1; i < soundButtons_.size(); ++i) soundButtons_[i]->setIsLit(armed);
    soundButtons_[0]->setIsLit(false);
    accentButton_->setIsLit(armed);
    if (konnakol_) konnakol_->toggleAccentStateOn(armed);
    if (!armed) accentButton_->setHighlighted(false);
}

void RudimentEntryViewController::flashSoundButton(std::int64_t index) {
    // Indices outside the button array are ignored.
    if (index >= 0 && index < static_cast<std::int64_t>(soundButtons_.size()))
        soundButtons_[std::size_t(index)]->flashButton();
}

// Records the line first, because the reset button and the key and menu handlers later read
// currentLine_.
void RudimentEntryViewController::showControlsForLine(int lineType, const std::string& titleLabel) {
    currentLine_ = lineType;
    titleLabel_->setText(QString::fromStdString(titleLabel));
    // The rhythm line shows edit, replace, bar percentage and time signature, and hides clear,
    // accent and reset. Every other line shows the opposite set.
    const bool rhythm = lineType == kRhythmLine;
    delButton_->setHidden(rhythm);
    editButton_->setVisible(rhythm);
    accentButton_->setHidden(rhythm);
    replaceButton_->setVisible(rhythm);
    barLabel_->setVisible(rhythm);
    timeSigButton_->setVisible(rhythm);
    resetButton_->setVisible(!rhythm);
    if (rhythm) {
        inputArea_->setCurrentWidget(enterRhythmsParentStackView_);
    } else if (lineType == kAccentLine) {
        inputArea_->setCurrentWidget(accentPalette_->view());
    } else {
        inputArea_->setCurrentWidget(soundButtonParentView_);
        // Any line other than rhythm and accent gets the sound buttons, and the remembered panel
        // goes back to 0.
        shownPanel_ = 0;
    }
    const bool sticking = lineType == kStickingLine1 || lineType == kStickingLine2;
    // The mode row (mode menu, konnakol selector, ellipsis) shows only on the two sticking lines.
    if (inputModeButton_) inputModeButton_->parentWidget()->setVisible(sticking);
    const auto* met = &model_->metronome();
    setResetButtonTitles(ResetTypePickerModel::titleForType(met->rudimentResetTypeValue()),
                         ResetTypePickerModel::titleForType(met->accentResetTypeValue()));
}

void RudimentEntryViewController::setResetButtonTitles(const std::string& stickings,
                                                       const std::string& accents) {
    // Which title the reset button shows depends on currentLine_, so this must run after the line
    // is recorded; the palette's own reset button always shows the accent title.
    resetButton_->setTitle(currentLine_ == kAccentLine ? accents : stickings);
    if (accentPalette_ && accentPalette_->accentResetButton())
        accentPalette_->accentResetButton()->setTitle(accents);
}

// ---------------------------------------------------------------- input modes

void RudimentEntryViewController::showInputPanel(std::int64_t mode) {
    // Panels are switched only on sticking lines. Mode 1 is the keyboard, 2 konnakol and 3
    // counting. Any other mode, or a panel that is missing, falls back to 0 and the sound buttons:
    // mode 2 with no konnakol panel is stored as 0.
    if (currentLine_ != kStickingLine1 && currentLine_ != kStickingLine2) return;
    QWidget* panel = soundButtonParentView_;
    if (mode == 1 && keyboard_) {
        // Each panel does its heavy loading just before it is first shown, not at editor load.
        keyboard_->doHeavyLoading();
        panel = keyboard_->view();
    } else if (mode == 2 && konnakol_) {
        konnakol_->doHeavyLoading();
        panel = konnakol_->view();
    } else if (mode == 3 && counting_) {
        counting_->doHeavyLoading();
        panel = counting_->view();
    } else {
        mode = 0;
    }
    shownPanel_ = mode;
    inputArea_->setCurrentWidget(panel);
}

void RudimentEntryViewController::setInputButtonTitle(const std::string& title) {
    if (inputModeButton_) inputModeButton_->setTitle(title);
}

// The input mode that hides the sound input takes the sound buttons away.
void RudimentEntryViewController::setSoundInputHidden(bool hidden) {
    if (soundButtonParentView_) soundButtonParentView_->setHidden(hidden);
}

void RudimentEntryViewController::setSoundsEllipsisHidden(bool hidden) {
    if (ellipsisButton_) ellipsisButton_->setHidden(hidden);
}

void RudimentEntryViewController::setKonnakolSelectorsHidden(bool hidden) {
    if (konnakolSelector_) konnakolSelector_->setHidden(hidden);
}

void RudimentEntryViewController::setKonnakolSelectorsEnabled(bool enabled) {
    if (konnakolSelector_) konnakolSelector_->setEnabled(enabled);
}

void RudimentEntryViewController::setKonnakolSelectorSegment(std::int64_t segment) {
    // Set only when it differs from the current segment.
    if (konnakolSelector_ && konnakolSelector_->selectedSegmentIndex() != int(segment))
        konnakolSelector_->setSelectedSegmentIndex(int(segment));
}

void RudimentEntryViewController::relayoutSoundButtons() {
    // Rebuilds the rows in the current tall or wide arrangement, for example after the number of
    // buttons shown changes.
    soundButtonLayoutIsWide(wide_);
}

void RudimentEntryViewController::flashKeyboardButton(std::int64_t soundNum, bool play, bool scroll) {
    if (keyboard_) keyboard_->flashKeyboardButtonWithSoundNum(soundNum, play, scroll);
}

void RudimentEntryViewController::flashKonnakolButton(std::int64_t soundNum, bool play) {
    if (konnakol_) konnakol_->flashKonnakolButtonWithSoundNum(soundNum, play);
}

void RudimentEntryViewController::flashCountingButton(std::int64_t soundNum, bool play) {
    if (counting_) counting_->flashCountingButtonWithSoundNum(soundNum, play);
}

void RudimentEntryViewController::konnakolSelectorChanged(std::int64_t segment) {
    if (konnakol_) konnakol_->singleOrChainSelectorChanged(segment);
}

void RudimentEntryViewController::tappedOnLine(int lineType, std::int64_t noteNumber) {
    // The model switches its editing line before the display highlights the tapped note.
    model_->editingLine(lineType);
    display_->perform([noteNumber](RhythmDisplayModel& m) { m.highlightNoteNumber(noteNumber); });
}

void RudimentEntryViewController::pushSoundAssignment(std::int64_t calledByType,
                                                      std::int64_t stickingNumber) {
    if (!navigationController()) return;
    // Made once and reused for later pushes; the editor keeps it alive because the screen holds it
    // weakly.
    if (!soundAssignmentAdapter_) soundAssignmentAdapter_ = std::make_shared<SoundAssignmentAdapter>(*model_);
    auto screen = sounds::SoundAssignmentViewController::makeForLine(AppData::data().currentlyLoadedPreset(),
                                                                     calledByType == 2 ? 1 : 0,
                                                                     soundAssignmentAdapter_, stickingNumber);
    screen->setCallingFromEditPatternPage(true);
    navigationController()->pushViewController(screen, true);
}

void RudimentEntryViewController::pushSingleSoundPicker(std::int64_t stickingNumber) {
    if (!navigationController()) return;
    // The picker's callback checks this weak token, so a choice made after the editor is gone, or
    // with no sound, is ignored.
    std::weak_ptr<bool> alive = alive_;
    auto picker = sounds::SingleSoundPickerViewInterface::makeViewControllerWithSoundChosen(
        [this, alive, stickingNumber](const sounds::TKSoundPtr& sound) {
            if (!alive.lock() || !sound) return;
            model_->singleSoundPickerChoseSound(stickingNumber, sound->systemIndex);
        });
    navigationController()->pushViewController(picker, true);
}

void RudimentEntryViewController::popPicker() {
    // Pops only when a screen sits above this editor, so the editor never pops itself.
    if (navigationController() && navigationController()->topViewController().get() != this)
        navigationController()->popViewControllerAnimated(true);
}

// ---------------------------------------------------------------- what the model asks for

void RudimentEntryViewController::presentPopover(const std::shared_ptr<ViewController>& screen,
                                                 QWidget* anchor, QSize size) {
    // Every popover shown through here points its arrow up from the anchor, at the requested
    // content size.
    screen->setModalPresentationStyle(ModalPresentationStyle::Popover);
    screen->setPreferredContentSize(size);
    if (auto* popover = screen->popoverPresentationController()) {
        popover->setSourceView(anchor);
        popover->setPermittedArrowDirections(PopoverPresentationController::Up);
    }
    present(screen, true);
}

void RudimentEntryViewController::presentRestEditor(const RhythmRestEditInputs& inputs) {
    auto editor = RhythmRestEditViewController::instantiateHasPrev(inputs, inputs.showPrevButton,
                                                                   inputs.showNextButton);
    editor->setDelegate(model_.get());
    // Held weakly, so dismissRestEditor can find the editor while it is shown without keeping it
    // alive.
    restEditor_ = editor;
    presentPopover(
        editor, display_,
        QSize(int(RudimentEntryModel::kRestEditorWidth), int(RudimentEntryModel::kRestEditorHeight)));
}

void RudimentEntryViewController::dismissRestEditor(std::function<void()> then) {
    auto editor = restEditor_.lock();
    // With no live or presented editor the continuation runs at once; otherwise it is handed to
    // the unanimated dismissal. Either way it runs.
    if (!editor || !editor->presentingViewController()) {
        if (then) then();
        return;
    }
    editor->dismiss(false, std::move(then));
}

namespace {

// The picker's messages for the editor, held weakly by the picker.
class EditorTimeSigDelegate final : public TimeSignaturePickerViewControllerDelegate {
  public:
    explicit EditorTimeSigDelegate(RudimentEntryModel& model) : model_(model) {}
    // Each change is forwarded live, so finishing or cancelling has nothing left to apply and does
    // nothing.
    void timeSigChangedToTop(std::int64_t top, std::int64_t bottom) override {
        model_.timeSigChangedToTop(top, bottom);
    }
    void timeSigPickerDidFinishWithTop(std::int64_t, std::int64_t, std::int64_t) override {}
    void timeSigPickerDidCancel() override {}

  private:
    RudimentEntryModel& model_;
};

}  // namespace

void RudimentEntryViewController::presentTimeSignaturePicker(std::int64_t top, std::int64_t bottom) {
    // Made once and kept here, since the picker holds its delegate weakly.
    if (!timeSigDelegate_) timeSigDelegate_ = std::make_shared<EditorTimeSigDelegate>(*model_);
    auto picker = TimeSignaturePickerViewController::instantiateWithDelegate(timeSigDelegate_, top, bottom, 0,
                                                                             false, false);
    presentPopover(
        picker, timeSigButton_,
        QSize(int(RudimentEntryModel::kTimeSigPopoverWidth), int(RudimentEntryModel::kTimeSigPopoverHeight)));
}

void RudimentEntryViewController::presentResetTypePicker(const ResetTypeRequest& request) {
    auto picker = ResetTypePickerViewInterface::makeViewControllerWithHeaderText(
        request.headerText, request.helpPageKey, request.initialType, request.chosen);
    picker->setTitle(request.title);
    // The accent palette's reset button is the anchor only for an accent request while the accent
    // line is showing; every other request anchors at the control row's reset button.
    QWidget* anchor = request.forAccents && accentPalette_ && currentLine_ == kAccentLine
                          ? static_cast<QWidget*>(accentPalette_->accentResetButton())
                          : static_cast<QWidget*>(resetButton_);
    const int side = int(RudimentEntryModel::kResetPickerSize);
    picker->setModalPresentationStyle(ModalPresentationStyle::Popover);
    // A square popover whose arrow may point any way, unlike presentPopover's upward arrow.
    picker->setPreferredContentSize(QSize(side, side));
    if (auto* popover = picker->popoverPresentationController()) {
        popover->setSourceView(anchor);
        popover->setPermittedArrowDirections(PopoverPresentationController::Any);
    }
    present(picker, true);
}

void RudimentEntryViewController::setPaletteTimeSignature(std::int64_t top, std::int64_t bottom) {
    // Before the palette exists the time signature is dropped.
    if (!rhythmPalette_) return;
    rhythmPalette_->setTimeSigTop(top);
    rhythmPalette_->setTimeSigBottom(bottom);
}

// ---------------------------------------------------------------- the rhythm panels and the tip

double RudimentEntryViewController::rhythmPanelsWidth() const {
    // Zero before the view exists, so the model sees no room for both panels.
    return enterRhythmsParentStackView_ ? enterRhythmsParentStackView_->width() : 0;
}

void RudimentEntryViewController::setSavedRhythmsHidden(bool hidden) {
    if (savedRhythms_) savedRhythms_->view()->setHidden(hidden);
}

void RudimentEntryViewController::setRhythmPaletteHidden(bool hidden) {
    if (rhythmPalette_) rhythmPalette_->view()->setHidden(hidden);
}

void RudimentEntryViewController::setRevealSavedRhythmsButtonHidden(bool hidden) {
    if (rhythmPalette_ && rhythmPalette_->revealSavedRhythmsButton())
        rhythmPalette_->revealSavedRhythmsButton()->setHidden(hidden);
}

void RudimentEntryViewController::setSavedRhythmsCloseButtonHidden(bool hidden) {
    if (savedRhythms_) savedRhythms_->closeButtonHidden(hidden);
}

// The bubble tells the editor when the user closes it.
class RudimentEntryViewController::TipDelegate final : public MyPopTipViewDelgate {
  public:
    // Only a dismissal the user makes reaches the model; dismissToolTip detaches this delegate
    // first, so the editor's own dismissals are not reported.
    explicit TipDelegate(RudimentEntryModel& model) : model_(model) {}
    void popTipViewWasDismissedByUser(MyPopTipView*) override { model_.popTipViewWasDismissedByUser(); }
    // Its bubbles close when tapped (tap-to-dismiss stays on): a tap that
    // leaves the bubble up does not happen here.
    void popTipBubbleWasTapped() override {}

  private:
    RudimentEntryModel& model_;
};

void RudimentEntryViewController::showToolTip(const std::string& text, const std::string& anchor,
                                              double seconds) {
    // Only one tip shows at a time; any earlier one is dismissed first.
    dismissToolTip();
    QWidget* target = display_;
    // The long-press anchor points at the palette's rate4 button only while it is visible; every
    // other anchor uses the display.
    if (anchor == RudimentEntryModel::kLongPressTipAnchor && rhythmPalette_ && rhythmPalette_->rate4() &&
        rhythmPalette_->rate4()->isVisible())
        target = rhythmPalette_->rate4();
    if (!view() || !target) return;
    if (!tipDelegate_) tipDelegate_ = std::make_unique<TipDelegate>(*model_);
    auto* tip = new MyPopTipView(text, view());
    tip->setObjectName("longPressTip");
    tip->setDelegate(tipDelegate_.get());
    // A tap outside the bubble leaves it up; the bubble closes only through itself, its timer or
    // dismissToolTip.
    tip->setDismissTapAnywhere(false);
    tip->presentPointingAtView(target, view(), true);
    // A duration of zero or less leaves the tip up until something dismisses it.
    if (seconds > 0) tip->autoDismissAnimated(true, seconds);
    tooltip_ = tip;
}

void RudimentEntryViewController::dismissToolTip() {
    if (tooltip_) {
        // The delegate is cleared before dismissing, so the model is not told that the user closed
        // it.
        tooltip_->setDelegate(nullptr);
        tooltip_->dismissAnimated(false);
    }
    tooltip_ = nullptr;
}

void RudimentEntryViewController::setAccentModeDebugText(const std::string& text) {
    if (accentModeDebugLabel_) accentModeDebugLabel_->setText(QString::fromStdString(text));
}

// ---------------------------------------------------------------- keys

void RudimentEntryViewController::sendKeyToRhythmPalette(const std::string& key) {
    if (rhythmPalette_) rhythmPalette_->keyboardLetterOrNumberPressed(key);
}

void RudimentEntryViewController::sendDigitToSavedRhythms(std::int64_t digit) {
    if (savedRhythms_) savedRhythms_->keyboardDigitPressed(digit);
}

void RudimentEntryViewController::flashAccentPaletteButton(PaletteButton button) {
    // Does nothing before the palette's buttons exist; the accent button is the default target
    // when no other button matches.
    if (!accentPalette_ || !accentPalette_->accentButton()) return;
    PushButton* target = accentPalette_->accentButton();
    if (button == PaletteButton::tie) target = accentPalette_->tieButton();
    if (button == PaletteButton::flamDrag) target = accentPalette_->flamDragButton();
    if (button == PaletteButton::diddle) target = accentPalette_->diddleButton();
    target->flashButton();
}

namespace {

// A key event as the command table names it: the input and the design's
// modifiers (Ctrl as Command, Alt as Control). None for keys with Meta, the
// desktop's own, and for keys the table has no name for.
std::optional<std::pair<std::string, std::uint32_t>> editorKeyFor(int key, Qt::KeyboardModifiers modifiers) {
    // Keypad digits and operators lose the keypad flag, so they match the number row's names.
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers & Qt::MetaModifier) return std::nullopt;
    std::uint32_t flags = kKeyModifierNone;
    if (modifiers & Qt::ShiftModifier) flags |= kKeyModifierShift;
    // Ctrl stands for the design's Command and Alt for its Control.
    if (modifiers & Qt::ControlModifier) flags |= kKeyModifierCommand;
    if (modifiers & Qt::AltModifier) flags |= kKeyModifierControl;
    std::string input;
    switch (key) {
        case Qt::Key_Left:
            input = kKeyInputLeftArrow;
            break;
        case Qt::Key_Right:
            input = kKeyInputRightArrow;
            break;
        case Qt::Key_Up:
            input = kKeyInputUpArrow;
            break;
        case Qt::Key_Down:
            input = kKeyInputDownArrow;
            break;
        case Qt::Key_Escape:
            input = RudimentEntryKeyCommands::kEscapeInput;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            input = RudimentEntryKeyCommands::kReturnInput;
            break;
        case Qt::Key_Backspace:
            input = RudimentEntryKeyCommands::kBackspaceInput;
            break;
        case Qt::Key_Delete:
            input = RudimentEntryKeyCommands::kDeleteInput;
            break;
        case Qt::Key_Space:
            input = " ";
            break;
        // With Shift the keyboard reports the shifted character; the table names the key.
        case Qt::Key_Period:
        case Qt::Key_Greater:
            input = ".";
            break;
        case Qt::Key_Slash:
        case Qt::Key_Question:
            input = "/";
            break;
        default:
            // Qt's codes for 0–9 and A–Z are their ASCII characters, so tolower gives the table's
            // name: Shift+A becomes ("a", Shift).
            if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
                input = std::string(1, static_cast<char>(std::tolower(key)));
    }
    if (input.empty()) return std::nullopt;
    return std::make_pair(input, flags);
}

}  // namespace

bool RudimentEntryViewController::handleKeyPress(int key, Qt::KeyboardModifiers modifiers) {
    // Key commands may be off application-wide; then no key is handled here.
    if (!KeyCommandRule::canUseKeyCommands()) return false;
    const auto press = editorKeyFor(key, modifiers);
    if (!press) return false;
    // Unlike the filter, this does not ask commandFor first; the result is performKey's own
    // answer.
    return keys_->performKey(press->first, press->second);
}

// The editor's keys, from anywhere inside its navigation stack while it is the
// front screen and nothing is presented over it (an alert, the rest editor,
// the letter mover take their own keys).
class RudimentEntryViewController::KeyFilter final : public QObject {
  public:
    // Installed on the whole application, because keys come to whichever widget has focus in the
    // navigation stack; the destructor removes it unless the application is already gone.
    explicit KeyFilter(RudimentEntryViewController& owner) : owner_(owner) { qApp->installEventFilter(this); }
    ~KeyFilter() override {
        if (qApp) qApp->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // ShortcutOverride arrives before KeyPress for the same key, and both must be claimed for
        // keys the editor handles.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
        if (!isForEditor(watched)) return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const auto press = editorKeyFor(keyEvent->key(), keyEvent->modifiers());
        if (!press || !KeyCommandRule::canUseKeyCommands()) return false;
        // Keys with no command in the table pass on untouched.
        if (!owner_.keys_->commandFor(press->first, press->second)) return false;
        // Claiming the override keeps a focused button from taking the key.
        event->accept();
        // The command runs only on KeyPress, so a key seen as both an override and a press acts
        // once.
        if (event->type() == QEvent::KeyPress) owner_.keys_->performKey(press->first, press->second);
        return true;
    }

  private:
    bool isForEditor(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* editor = owner_.isViewLoaded() ? owner_.view() : nullptr;
        // The view must be loaded and visible, with nothing presented over the editor.
        if (!widget || !editor || !editor->isVisible() || owner_.presentedViewController()) return false;
        auto* nav = owner_.navigationController();
        // When inside a navigation stack, the editor must be its top screen, with nothing
        // presented over the stack.
        if (nav && (nav->topViewController().get() != &owner_ || nav->presentedViewController()))
            return false;
        QWidget* scope = nav && nav->isViewLoaded() ? nav->view() : editor;
        return widget == scope || scope->isAncestorOf(widget) ||
               (widget->window() == editor->window() && QApplication::focusWidget() == nullptr);
    }

    RudimentEntryViewController& owner_;
};

// ---------------------------------------------------------------- layout

void RudimentEntryViewController::updateViewConstraints() {
    // Sets the flag, then always lays out tall.
    genericConstraintsInstalled_ = true;
    // The desktop is a tablet, which always uses the tall layout.
    tallLayout();
}

void RudimentEntryViewController::didRotateFromInterfaceOrientation() {
    // Lays out again and decides once more whether the saved panel fits.
    updateViewConstraints();
    model_->decideWhetherToShowSavedPanel();
}

void RudimentEntryViewController::tallLayout() {
    wide_ = false;
    bodyLayout_->setDirection(QBoxLayout::TopToBottom);
    // The control row runs left to right, and the width limits wideLayout sets are lifted.
    static_cast<QBoxLayout*>(controls_->layout())->setDirection(QBoxLayout::LeftToRight);
    controls_->setMinimumWidth(0);
    controls_->setMaximumWidth(QWIDGETSIZE_MAX);
    controls_->setFixedHeight(kControlRowHeight);
    soundButtonLayoutIsWide(false);
}

void RudimentEntryViewController::wideLayout() {
    wide_ = true;
    // The controls stand in a column to the right of the input area.
    bodyLayout_->setDirection(QBoxLayout::RightToLeft);
    static_cast<QBoxLayout*>(controls_->layout())->setDirection(QBoxLayout::TopToBottom);
    controls_->setMinimumHeight(0);
    controls_->setMaximumHeight(QWIDGETSIZE_MAX);
    controls_->setFixedWidth(kWideControlColumnWidth);
    soundButtonLayoutIsWide(true);
}

void RudimentEntryViewController::removeAllButtonsFromStackViews() {
    for (QWidget* stack : {soundButtonStackViewTop_, soundButtonStackViewBottom_}) {
        auto* layout = stack->layout();
        while (QLayoutItem* item = layout->takeAt(0)) delete item;
    }
}

void RudimentEntryViewController::soundButtonLayoutIsWide(bool wide) {
    // Does nothing until makeSoundButtons has built the rows.
    if (!soundButtonStackViewTop_) return;
    removeAllButtonsFromStackViews();
    soundButtonStackViewTop_->show();
    soundButtonStackViewBottom_->show();
    // The service answers when one was given; otherwise Prefs does.
    const bool four = services_.isShowing4SoundButtons ? services_.isShowing4SoundButtons()
                                                       : Prefs::isShowing4SoundButtons();
    const auto fill = [this](QWidget* stack, auto&& numbers, bool labelsOnTop) {
        for (std::size_t n : numbers) {
            CirclePushButton* button = soundButtons_[n];
            // Top-row buttons carry their labels above them and bottom-row buttons below, so the
            // labels face away from the rest button.
            labelsOnTop ? button->putLabelOnTop() : button->putLabelOnBottom();
            stack->layout()->addWidget(button);
            button->show();
        }
    };
    // The hiding comes before the fill, because fill shows only the buttons it places. With four,
    // buttons 5–8 stay hidden; with eight, all of them come back.
    for (std::size_t i = 5; i < soundButtons_.size(); ++i) soundButtons_[i]->setHidden(four);
    if (four) {
        fill(soundButtonStackViewTop_, kTopRowOfFour, true);
        fill(soundButtonStackViewBottom_, kBottomRowOfFour, false);
    } else {
        fill(soundButtonStackViewTop_, kTopRow, true);
        fill(soundButtonStackViewBottom_, kBottomRow, false);
    }
    putRestButtonBackIsWide(wide);
}

void RudimentEntryViewController::putRestButtonBackIsWide(bool wide) {
    // The rest button is the only one whose size changes with the wide arrangement.
    soundButtons_[0]->setFixedSize(wide ? kWideRestButtonWidth : kRestButtonWidth,
                                   wide ? kWideRestButtonHeight : kRestButtonHeight);
}

// ---------------------------------------------------------------- the swap table and the letter mover

void RudimentEntryViewController::pushSwapStickings(const SwapStickingsInputs& inputs,
                                                    SwapStickingsTableViewControllerDelegate& delegate) {
    if (!navigationController()) return;
    // The table gets the caller's delegate; swapTable_ holds it weakly, so the destructor can
    // detach the table if it is still alive.
    auto table = std::make_shared<SwapStickingsTableViewController>(inputs, delegate, services_.openHelpPage);
    swapTable_ = table;
    navigationController()->pushViewController(table, true);
}

void RudimentEntryViewController::popSwapStickings() {
    auto table = swapTable_.lock();
    // Pops only when the table is still the top screen.
    if (table && navigationController() && navigationController()->topViewController() == table)
        navigationController()->popViewControllerAnimated(true);
}

QWidget* RudimentEntryViewController::navigationBarButton(const std::string& title) const {
    if (!navigationController()) return nullptr;
    // Finds the first visible navigation bar button with exactly this title; null when none
    // matches or there is no navigation controller.
    for (Button* button : navigationController()->navigationBar()->findChildren<Button*>())
        if (button->title() == title && button->isVisible()) return button;
    return nullptr;
}

void RudimentEntryViewController::presentPullStickingLetters(
    const PullStickingLettersInputs& inputs, PullStickingLettersViewControllerDelegate& delegate) {
    // The mover works over the rhythm display, with the bar's Cancel and Done buttons, either of
    // which may be null. It is presented without animation, and mover_ holds it weakly.
    auto mover = std::make_shared<PullStickingLettersViewController>(inputs);
    mover->setDelegate(&delegate);
    mover->setRhythmDisplayView(display_);
    mover->setEditorButtons(navigationBarButton("Cancel"), navigationBarButton("Done"));
    mover_ = mover;
    present(mover, false);
}

void RudimentEntryViewController::dismissPullStickingLetters() {
    // Dismisses only a mover that is still alive and presented.
    if (auto mover = mover_.lock(); mover && mover->presentingViewController()) mover->dismiss(true);
}

}  // namespace tickora
