/*
 * The tempo keypad page: a root widget forwards resizes and keys to the controller,
 * TempoKeypadLayout turns the page size into rectangles, and the controller builds the display,
 * strip, nudge buttons and keys and wires each one to the TempoEntryModel. The model then calls
 * back through the setters below (text, highlight, dot key, play key, menus) once viewDidLoad has
 * given it the page with setView. Calls run in this order: loadView builds widgets, viewDidLoad
 * sets visibility and actions, model_->viewDidLoad runs, then relayout places everything. The
 * destructor cancels the alive token and detaches the page from the model, so delayed strip
 * refreshes and model callbacks stop reaching it. One custom tuplet editor presenter is shared by
 * every page.
 */
#include "main/screen/TempoEntryViewController.h"

#include <QKeyEvent>
#include <QResizeEvent>

#include <algorithm>

#include "app/navigation/ScreenRegistry.h"
#include "engine/SamplePlayer.h"
#include "engine/SamplerEngine.h"
#include "platform/DevLog.h"
#include "platform/assets/Assets.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/HUD.h"
#include "platform/ui/NavigationController.h"
#include "rhythm/tools/NotationHelpers.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/PopoverMenu.h"

namespace tickora {

namespace {

// Logged by presentCustomTupletEditor when no presenter has been set, in place of opening
// anything.
constexpr const char* kCustomTupletEditorMissing = "The custom tuplet editor is not available";

// The function-local static holds the single presenter shared by all pages;
// setCustomTupletEditorPresenter replaces it and presentCustomTupletEditor reads it.
CustomTupletEditorPresenter& customTupletEditorPresenter() {
    static CustomTupletEditorPresenter presenter;
    return presenter;
}

// The page's view: lays out its parts when resized and takes the page's keys.
class TempoKeypadRoot : public QWidget {
  public:
    explicit TempoKeypadRoot(TempoEntryViewController& page) : page_(page) {
        // Strong focus lets the root receive key presses; viewDidAppear gives it focus.
        setFocusPolicy(Qt::StrongFocus);
        setObjectName("TempoEntryView");
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The base resize runs first, so relayout reads the new size from view()->size().
        page_.relayout();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Presses with Control, Alt or Meta held skip handleKey, so shortcuts are not taken as
        // digits; keys that handleKey declines also fall through to QWidget.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) ||
            !page_.handleKey(event->key(), event->text()))
            QWidget::keyPressEvent(event);
    }

  private:
    TempoEntryViewController& page_;
};

QFont lightFont(double pointSize) {
    QFont font;
    // Clamped to at least 1 point, so a very small rectangle still gives a valid font size.
    font.setPointSizeF(std::max(pointSize, 1.0));
    font.setWeight(QFont::Light);
    return font;
}

// `count` equal cells with `gap` between them, across `length` from `start`.
double cellLength(double length, int count, double gap) {
    // Example: length 100, count 3, gap 5 gives (100 - 10) / 3 = 30 per cell; if the gaps use up
    // the length, each cell is 1.
    return std::max(1.0, (length - gap * (count - 1)) / count);
}

}  // namespace

// ---------------------------------------------------------------- layout

TempoKeypadLayout TempoKeypadLayout::forSize(QSizeF size) {
    TempoKeypadLayout l;
    // Wide means width above 1.5 times height: 600x300 is wide, 400x300 is not (400 < 450).
    l.wide = size.width() > 1.5 * size.height();
    // The area is inset by kMargin on every side, and each dimension is kept at least 1.
    const QRectF area(kMargin, kMargin, std::max(1.0, size.width() - 2 * kMargin),
                      std::max(1.0, size.height() - 2 * kMargin));

    // The controls' column: all of the page when tall, its left part when wide.
    const double controlsWidth = l.wide ? area.width() * 0.45 : area.width();
    // When tall, the controls take the top 42% of the area and the keys take the rest.
    const double controlsHeight = l.wide ? area.height() : area.height() * 0.42;
    const QRectF controls(area.left(), area.top(), controlsWidth, controlsHeight);

    // Display row, milliseconds, the strip with its nudge buttons, and the extra
    // key beside the decimal point, stacked with gaps in the shares below.
    const double usable = controls.height() - 3 * kGap;
    // After the three gaps, the four rows share the height 38%, 12% and 26%, and the keys row gets
    // the remaining 24%; usable 200 gives 76, 24, 52 and 48.
    const double displayHeight = usable * 0.38;
    const double millisecondsHeight = usable * 0.12;
    const double stripHeight = usable * 0.26;
    const double keysRowHeight = usable - displayHeight - millisecondsHeight - stripHeight;
    double y = controls.top();
    // The multiplier box is at most 22% of the column width and at most 1.6 times the display
    // height; the display takes the rest of the row.
    const double multiplierWidth = std::min(controls.width() * 0.22, displayHeight * 1.6);
    l.multiplier = QRectF(controls.left(), y, multiplierWidth, displayHeight);
    l.display = QRectF(controls.left() + multiplierWidth + kGap, y, controls.width() - multiplierWidth - kGap,
                       displayHeight);
    y += displayHeight + kGap;
    l.milliseconds = QRectF(controls.left(), y, controls.width(), millisecondsHeight);
    y += millisecondsHeight + kGap;
    // Each nudge button is 1.4 times the strip height, capped at 20% of the column width.
    const double nudgeWidth = std::min(stripHeight * 1.4, controls.width() * 0.2);
    l.nudgeDown = QRectF(controls.left(), y, nudgeWidth, stripHeight);
    l.nudgeUp = QRectF(controls.right() - nudgeWidth, y, nudgeWidth, stripHeight);
    // The strip fills the space between the two nudge buttons, with one gap on each side.
    l.strip = QRectF(l.nudgeDown.right() + kGap, y, controls.width() - 2 * (nudgeWidth + kGap), stripHeight);
    y += stripHeight + kGap;
    // The extra key and the dot key split the last controls row into two equal halves.
    const double halfWidth = cellLength(controls.width(), 2, kGap);
    l.extraKey = QRectF(controls.left(), y, halfWidth, keysRowHeight);
    l.dotKey = QRectF(controls.left() + halfWidth + kGap, y, halfWidth, keysRowHeight);

    // The keys fill the rest: beside the controls when wide, under them when tall.
    const QRectF keys = l.wide ? QRectF(controls.right() + 2 * kGap, area.top(),
                                        area.right() - controls.right() - 2 * kGap, area.height())
                               : QRectF(area.left(), controls.bottom() + 2 * kGap, area.width(),
                                        area.bottom() - controls.bottom() - 2 * kGap);
    // The keys form a 3-column, 4-row grid, set off from the controls by a double gap.
    const double keyWidth = cellLength(keys.width(), 3, kGap);
    const double keyHeight = cellLength(keys.height(), 4, kGap);
    // Cells go row by row: index i lands in row i / 3, column i % 3, so index 4 is the centre
    // cell. relayout maps each index to a key through kKeyOrder.
    for (int i = 0; i < 12; ++i) {
        const int row = i / 3, column = i % 3;
        l.keys[std::size_t(i)] = QRectF(keys.left() + column * (keyWidth + kGap),
                                        keys.top() + row * (keyHeight + kGap), keyWidth, keyHeight);
    }
    return l;
}

// ---------------------------------------------------------------- making the page

TempoEntryViewController::TempoEntryViewController(std::shared_ptr<TempoEntryModel> model)
    : model_(std::move(model)) {
    setTitle(model_->title);
    // Until something replaces it, the reader reports that nothing is playing.
    isPlayingReader_ = [] { return false; };
}

TempoEntryViewController::~TempoEntryViewController() {
    // Cancelling the token stops the strip refresh that relayout queued from reaching a destroyed
    // page; clearing the model's view stops its callbacks.
    alive_.cancel();
    model_->setView(nullptr);
}

std::shared_ptr<TempoEntryViewController> TempoEntryViewController::presentFrom(
    ViewController& presenter, QWidget* anchor, std::shared_ptr<TempoEntryModel> model, bool fullScreen) {
    // The page sits inside a navigation controller, so buildNavigationItems has a bar for its
    // Cancel, Done and ellipsis items.
    auto page = std::make_shared<TempoEntryViewController>(std::move(model));
    auto navigation = std::make_shared<NavigationController>(page);
    if (fullScreen) {
        navigation->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    } else {
        navigation->setModalPresentationStyle(ModalPresentationStyle::Popover);
        // As a popover, the page gets a fixed preferred size and is anchored to `anchor`.
        navigation->setPreferredContentSize(QSize(kPopoverWidth, kPopoverHeight));
        if (auto* popover = navigation->popoverPresentationController()) {
            popover->setSourceView(anchor);
            popover->setPermittedArrowDirections(15);
        }
    }
    presenter.present(navigation, true);
    // The presenter keeps the navigation controller; the page is returned so the caller can reach
    // it.
    return page;
}

void TempoEntryViewController::setCustomTupletEditorPresenter(CustomTupletEditorPresenter presenter) {
    // Replaces the presenter for every page, including pages that are already open.
    customTupletEditorPresenter() = std::move(presenter);
}

void TempoEntryViewController::registerScreen() {
    ScreenRegistry::registerScreen(screens::kTempoKeypad,
                                   [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
                                       // The pointer form of any_cast returns null when the
                                       // subject holds another type, instead of throwing.
                                       const auto* model =
                                           std::any_cast<std::shared_ptr<TempoEntryModel>>(&request.subject);
                                       // A request without a model, or with a null one, makes no
                                       // screen.
                                       if (!model || !*model) return nullptr;
                                       return std::make_shared<TempoEntryViewController>(*model);
                                   });
}

void TempoEntryViewController::loadView() {
    // Every widget below gets this root as its Qt parent, which owns them.
    auto* root = new TempoKeypadRoot(*this);
    // The popover's own background from the asset catalogue (read first, so the
    // controls' colours below come from the same catalogue).
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    // With autoFillBackground set, the palette's Window colour paints the page background.
    palette.setColor(QPalette::Window, ColorResource::myPopoverBG().color());
    root->setPalette(palette);
    // Read once and used below for the done key's title colour.
    const QColor main = ControlColors::main();

    noteTypeButton_ = new PushButton(root);
    noteTypeButton_->setObjectName("noteTypeButton");
    noteTypeButton_->configureShape(int(ButtonShape::plain));
    noteTypeButton_->setTitleFont(assets::font("Rhythms", 30));
    noteTypeButton_->addAction(PushButton::ControlEvent::TouchUpInside,
                               [this] { model_->noteTypeButtonTouched(); });

    tempoDisplay_ = new QLabel(root);
    tempoDisplay_->setObjectName("tempoDisplay");
    tempoDisplay_->setAlignment(Qt::AlignCenter);
    // Plain text, so the model's strings are never read as rich text.
    tempoDisplay_->setTextFormat(Qt::PlainText);

    milliseconds_ = new QLabel(root);
    milliseconds_->setObjectName("milliseconds");
    milliseconds_->setAlignment(Qt::AlignCenter);
    setLabelTextColor(milliseconds_, ControlColors::labelSecondary());

    strip_ = new engine::ClassicalTempoSelector(root);
    strip_->setObjectName("classicalTempoLabels");
    // The strip reports tempo choices back to this page as its delegate.
    strip_->setDelegate(this);

    // The tags 1 and 2 tell the two nudge buttons apart when they report to the delegate.
    nudgeDown_ = new TempoTweakButton(1, root);
    nudgeDown_->makeMinusButton();
    nudgeDown_->setDelegate(this);
    nudgeUp_ = new TempoTweakButton(2, root);
    nudgeUp_->makePlusButton();
    nudgeUp_->setDelegate(this);

    // The extra key's actions are attached in viewDidLoad, once the model has said which kind of
    // key it is.
    extraKey_ = new PushButton(root);
    extraKey_->setObjectName("tapTempoButton");
    extraKey_->configureShape(int(ButtonShape::rounded));
    dotKey_ = new PushButton(root);
    dotKey_->setObjectName("dotButton");
    dotKey_->configureShape(int(ButtonShape::rounded));
    dotKey_->setTitle(".");
    dotKey_->addAction(PushButton::ControlEvent::TouchUpInside, [this] { model_->dotButtonTouched(); });

    // digits_ is indexed by digit value; each key's callback adds kTempoDigitTag0, so the model
    // gets the same tag numbers that handleKey sends and that digitKey reverses.
    for (std::int64_t d = 0; d <= 9; ++d) {
        auto* key = new NumberButton(
            d, [this](std::int64_t digit) { model_->tempoDigitClicked(kTempoDigitTag0 + digit); }, 60, root);
        key->setObjectName(QString("digit%1").arg(kTempoDigitTag0 + d));
        key->setProperty("tag", qlonglong(kTempoDigitTag0 + d));
        digits_[std::size_t(d)] = key;
    }
    // The delete key ignores the value it is given and always backspaces.
    backSpace_ = new NumberButton(
        NumberKeypad::kDelete, [this](std::int64_t) { model_->backSpace(); }, 60, root);
    backSpace_->setObjectName("buttonBackSpace");
    done_ = new PushButton(root);
    done_->setObjectName("buttonDone");
    done_->configureShape(int(ButtonShape::plain));
    done_->setTitleColor(main);
    done_->addAction(PushButton::ControlEvent::TouchUpInside,
                     [this] { model_->done(TempoEntryModel::Sender::doneKey); });
    setView(root);
}

void TempoEntryViewController::viewDidLoad() {
    // The model gets its view first, so its callbacks during viewDidLoad already reach the
    // widgets.
    model_->setView(this);
    buildNavigationItems();
    noteTypeButton_->setVisible(model_->showNoteValueUI);
    dotKey_->setVisible(model_->dotKeyVisible());

    // The extra key: tap tempo on touch-down, the value keys on release.
    const TempoEntryExtraKey kind = model_->extraKey();
    extraKey_->setVisible(kind != TempoEntryExtraKey::hidden);
    extraKey_->setTitle(model_->extraKeyTitle());
    milliseconds_->setVisible(model_->millisecondsVisible());
    strip_->setVisible(model_->classicalSelectorVisible());
    // Tap tempo fires on touch-down, so each tap is timed at the press. The other kinds fire on
    // touch-up-inside, so releasing outside the key does nothing.
    if (kind == TempoEntryExtraKey::tapTempo) {
        extraKey_->setIsTapTempoButton(true);
        extraKey_->addAction(PushButton::ControlEvent::TouchDown, [this] { model_->tempoTap(); });
    } else if (kind != TempoEntryExtraKey::hidden) {
        extraKey_->addAction(PushButton::ControlEvent::TouchUpInside, [this] { extraKeyPressed(); });
    }
    // The model's load step runs after visibility is set, and relayout then places the widgets at
    // the real size.
    model_->viewDidLoad();
    relayout();
}

void TempoEntryViewController::extraKeyPressed() {
    // The kind is read again from the model on every press. Tap tempo and hidden do nothing here,
    // because neither kind gets this action in viewDidLoad.
    switch (model_->extraKey()) {
        case TempoEntryExtraKey::loopForever:
            model_->loopForever();
            break;
        case TempoEntryExtraKey::classicalIncrease:
            model_->classicalIncrements();
            break;
        case TempoEntryExtraKey::oneHundredPercent:
            model_->oneHundredPercent();
            break;
        case TempoEntryExtraKey::tapTempo:
        case TempoEntryExtraKey::hidden:
            break;
    }
}

void TempoEntryViewController::buildNavigationItems() {
    // The bar items hold only a weak pointer, so they do not keep the model alive; if the model is
    // gone, a tap does nothing.
    std::weak_ptr<TempoEntryModel> weakModel = model_;
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withTitle("Cancel", BarButtonItem::Style::Plain, [weakModel] {
            if (auto model = weakModel.lock()) model->cancel();
        }));
    auto doneItem = BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [weakModel] {
        if (auto model = weakModel.lock()) model->done(TempoEntryModel::Sender::page);
    });
    // A page that cannot be locked gets no ellipsis menu.
    if (!model_->settingTempoCanLockPage) {
        // A keypad whose own key reads "DONE" (the repeats picker) needs no second
        // Done in the bar; one whose key plays keeps the bar's Done to close it.
        if (model_->turnDoneButtonIntoPlayButton)
            navigationItem().setRightBarButtonItem(doneItem);
        else
            navigationItem().setRightBarButtonItems({});
        return;
    }
    // The ellipsis menu is built anew after each use, so its titles follow the state.
    std::vector<MenuElementPtr> items;
    const auto titles = model_->ellipsisMenuTitles();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The first title is the lock item; each later title toggles full screen.
        const bool lock = i == 0;
        std::string image;
        if (lock)
            image = model_->isPinned() ? "pin.slash.fill" : "pin.fill";
        else
            image = model_->isFullScreenSet()
                        ? "arrow.down.right.and.arrow.up.left"
                        : "arrow.up.left.and.down.right.and.arrow.up.right.and.down.left";
        // After toggling, the bar is rebuilt, so the menu's titles and icons show the new pinned
        // or full-screen state.
        items.push_back(MenuAction::actionWithTitle(titles[i], image, [this, weakModel, lock](MenuAction&) {
            auto model = weakModel.lock();
            if (!model) return;
            if (lock)
                model->toggleLock();
            else
                model->toggleFullScreen();
            buildNavigationItems();
        }));
    }
    auto ellipsis = BarButtonItem::withMenu("", "ellipsis.circle", Menu::menuWithTitle("", std::move(items)));
    navigationItem().setRightBarButtonItems({doneItem, BarButtonItem::fixedSpace(30), ellipsis});
}

void TempoEntryViewController::viewDidAppear(bool) {
    model_->viewDidAppear();
    // Focus goes to the root so keyboard input reaches handleKey.
    if (isViewLoaded()) view()->setFocus();
}

void TempoEntryViewController::viewDidDisappear(bool) {
    model_->viewDidDisappear();
}

bool TempoEntryViewController::handleKey(int key, const QString& text) {
    // A single digit character is handled first, whatever its key code, so top-row and numeric-pad
    // digits both type.
    if (text.size() == 1 && text[0].isDigit()) {
        model_->tempoDigitClicked(kTempoDigitTag0 + text[0].digitValue());
        return true;
    }
    switch (key) {
        case Qt::Key_Escape:
            model_->cancel();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return and Enter finish with Sender::none, unlike Space, which acts as the done key.
            model_->done(TempoEntryModel::Sender::none);
            return true;
        case Qt::Key_Backspace:
            model_->backSpace();
            return true;
        case Qt::Key_Space:
            model_->done(TempoEntryModel::Sender::doneKey);
            return true;
        case Qt::Key_Up:
            model_->nudgeTempoUp(true);
            return true;
        case Qt::Key_Down:
            model_->nudgeTempoUp(false);
            return true;
        case Qt::Key_T:
            model_->tempoTap();
            return true;
        case Qt::Key_Period:
            // Returning false when the dot key is hidden or disabled lets the period fall through,
            // so the model is never sent a decimal point the page does not offer.
            if (!dotKey_->isVisible() || !dotKey_->isEnabled()) return false;
            model_->dotButtonTouched();
            return true;
        default:
            return false;
    }
}

NumberButton* TempoEntryViewController::digitKey(std::int64_t tag) const {
    // Tags outside the ten digits give null; kTempoDigitTag0 + 7 gives digits_[7].
    const std::int64_t digit = tag - kTempoDigitTag0;
    return digit >= 0 && digit <= 9 ? digits_[std::size_t(digit)] : nullptr;
}

void TempoEntryViewController::relayout() {
    // Resize events can arrive before the view exists; the layout waits for it.
    if (!isViewLoaded()) return;
    layout_ = TempoKeypadLayout::forSize(view()->size());
    // toAlignedRect rounds outward, so each widget covers its whole fractional rectangle.
    auto place = [](QWidget* widget, const QRectF& rect) { widget->setGeometry(rect.toAlignedRect()); };
    place(noteTypeButton_, layout_.multiplier);
    place(tempoDisplay_, layout_.display);
    place(milliseconds_, layout_.milliseconds);
    place(nudgeDown_, layout_.nudgeDown);
    place(strip_, layout_.strip);
    place(nudgeUp_, layout_.nudgeUp);
    place(extraKey_, layout_.extraKey);
    place(dotKey_, layout_.dotKey);

    const QRect first = layout_.keys[0].toAlignedRect();
    // All grid cells share one size from cellLength, so the first cell's shorter side sizes every
    // key.
    const double keySide = std::min(first.width(), first.height());
    // kKeyOrder maps grid cells to keys in phone-pad order: 1 to 9 on the first three rows, then
    // delete (-1), 0 and done (-2) on the bottom row.
    static constexpr int kKeyOrder[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 0, -2};
    for (std::size_t i = 0; i < 12; ++i) {
        const QRect cell = layout_.keys[i].toRect();
        if (kKeyOrder[i] == -2) {
            place(done_, cell);
            continue;
        }
        NumberButton* key = kKeyOrder[i] == -1 ? backSpace_ : digits_[std::size_t(kKeyOrder[i])];
        key->setKeySize(keySide);
        key->setFixedSize(cell.size());
        key->move(cell.topLeft());
    }

    // Font sizes follow the new rectangles: a display 80 high gets 36-point text, and the
    // milliseconds and key fonts are clamped to fixed ranges.
    tempoDisplay_->setFont(lightFont(layout_.display.height() * 0.45));
    milliseconds_->setFont(lightFont(std::clamp(layout_.milliseconds.height() * 0.5, 9.0, 18.0)));
    QFont doneFont;
    doneFont.setBold(true);
    doneFont.setPointSizeF(std::clamp(keySide * 0.3, 10.0, 26.0));
    done_->setTitleFont(doneFont);
    for (PushButton* key : {extraKey_, dotKey_})
        key->setTitleFont(lightFont(std::clamp(layout_.dotKey.height() * 0.4, 10.0, 28.0)));
    // The border radius depends on the display height, so the border is reapplied after each
    // layout.
    applyDisplayBorder();
    // The strip scrolls to its word by its new width once the layout has settled.
    DispatchQueue::main().asyncAfter(kStripRedrawDelay, [this, alive = alive_] {
        if (!alive.isCancelled() && strip_) strip_->refreshView();
    });
}

// ---------------------------------------------------------------- what the model shows

void TempoEntryViewController::setTempoDisplayText(const std::string& text) {
    // These setters check for null, because the model may call them before loadView has built the
    // widgets.
    if (tempoDisplay_) tempoDisplay_->setText(QString::fromStdString(text));
}

void TempoEntryViewController::setMillisecondsText(const std::string& text) {
    if (milliseconds_) milliseconds_->setText(QString::fromStdString(text));
}

void TempoEntryViewController::classicalSelectorDidSetTempo(std::int64_t tempo) {
    if (strip_) strip_->didSetTempo(int(tempo));
}

void TempoEntryViewController::setTempoDisplayHighlighted(bool highlighted) {
    // Stored so that the border reapplied after relayout keeps the highlight.
    highlighted_ = highlighted;
    applyDisplayBorder();
}

void TempoEntryViewController::applyDisplayBorder() {
    if (!tempoDisplay_) return;
    const QColor border = highlighted_ ? ColorResource::notationHighlight().color() : ControlColors::main();
    const QColor text = ControlColors::main();
    // The radius is 15% of the display height, at least 4 px; a display 60 high gets 9 px.
    const int radius = std::max(4, int(layout_.display.height() * 0.15));
    tempoDisplay_->setStyleSheet(QString("QLabel { border: 2px solid %1; border-radius: %2px; color: %3; }")
                                     .arg(border.name(QColor::HexArgb))
                                     .arg(radius)
                                     .arg(text.name(QColor::HexArgb)));
}

void TempoEntryViewController::setDotKeyEnabled(bool enabled) {
    if (dotKey_) dotKey_->setEnabled(enabled);
}

void TempoEntryViewController::setMultiplierLabel(const std::string& label) {
    if (noteTypeButton_) noteTypeButton_->setTitle(label);
}

void TempoEntryViewController::setDoneKeyAsPlayKey(bool asPlayKey, bool playing) {
    // The flag is stored even before the done key exists. Each branch clears the other's title or
    // image, so only one of them shows.
    doneIsPlayKey_ = asPlayKey;
    if (!done_) return;
    if (asPlayKey) {
        done_->setTitle("");
        done_->setImageName(playing ? "stop.fill" : "play.fill");
        done_->setAccessibleName(playing ? "stop" : "play");
    } else {
        done_->setImageName("");
        done_->setTitle("DONE");
        done_->setAccessibleName("DONE");
    }
}

void TempoEntryViewController::flashDoneKey(double seconds) {
    if (done_) done_->flashButtonWithDuration(seconds);
}

void TempoEntryViewController::showHUD(const std::string& title, double seconds) {
    // A text-only HUD on the page's view, hidden after `seconds`.
    HUD* hud = HUD::showHUDAddedTo(view(), true);
    hud->setMode(HUD::Mode::Text);
    hud->setLabelText(title);
    hud->hideAnimated(true, seconds);
}

void TempoEntryViewController::showInfoWithOkButton(const std::string& title, const std::string& text) {
    InfoAlert::alertFromVC(sharedFromThis(), title, text, "OK");
}

void TempoEntryViewController::presentMultiplierMenu(const std::vector<std::int64_t>& types) {
    std::vector<std::string> symbols;
    for (std::int64_t type : types) symbols.push_back(NotationHelpers::symbolForTempoMultiplier(type));
    std::weak_ptr<TempoEntryModel> weakModel = model_;
    MyPopoverMenu::showForSenderWithCalledFromVC(
        *this, noteTypeButton_, MyPopoverMenu::kGlyphMenuStyle, symbols,
        [weakModel, types](std::int64_t index) {
            auto model = weakModel.lock();
            // A dismissed menu or an index outside `types` changes nothing.
            if (!model || index < 0 || index >= std::int64_t(types.size())) return;
            model->tempoMultiplierViewControllerDidSetMultiplerType(types[std::size_t(index)]);
        });
}

void TempoEntryViewController::presentCustomTupletEditor(std::int64_t top, std::int64_t bottom,
                                                         std::int64_t noteType) {
    const auto& presenter = customTupletEditorPresenter();
    // Without a presenter, the request is logged and dropped.
    if (!presenter) {
        DevLog::write(kCustomTupletEditorMissing);
        return;
    }
    std::weak_ptr<TempoEntryModel> weakModel = model_;
    CustomTupletEditorRequest request;
    request.top = top;
    request.bottom = bottom;
    request.noteType = noteType;
    // Each edit in the editor is forwarded to the model while the model still exists.
    request.topChanged = [weakModel](std::int64_t v) {
        if (auto model = weakModel.lock()) model->customNoteGroupRateNumberChangedTo(v);
    };
    request.bottomChanged = [weakModel](std::int64_t v) {
        if (auto model = weakModel.lock()) model->customNoteGroupBottomNumberChangedTo(v);
    };
    request.noteTypeChanged = [weakModel](std::int64_t v) {
        if (auto model = weakModel.lock()) model->noteTypeChangedTo(v);
    };
    presenter(*this, noteTypeButton_, std::move(request));
}

void TempoEntryViewController::presentTempoWordsPopUp(const std::vector<std::string>& words) {
    std::weak_ptr<TempoEntryModel> weakModel = model_;
    // The tempo words use style 0, unlike the glyph style of the multiplier menu; the chosen index
    // is narrowed to int for the model.
    MyPopoverMenu::showForSenderWithCalledFromVC(*this, strip_, 0, words, [weakModel](std::int64_t index) {
        if (auto model = weakModel.lock()) model->tempoWordChosenWithIndex(int(index));
    });
}

void TempoEntryViewController::playTapTempoSound() {
    // No sampler yet (the audio is still starting): the tap is silent.
    if (engine::SamplerEngine::shared()) engine::SamplePlayer::shared().playTapTempoSound();
}

}  // namespace tickora
