/*
 * Builds and keeps up to date the control block at the bottom of the transcribe screen. The
 * constructor builds three stacked rows once, and rebuild() then reads the model, the screen state
 * and the rules to set each widget's visibility, enablement, image, the slider range and the
 * redraw timers. Clicks go to rules_ or open a menu built fresh from menus(). Seeks and the end of
 * a slider drag also mark the bar lines for refresh. The speed button is not in any layout: it
 * floats over the transport row and is placed by hand whenever that row or the button is resized
 * or shown. rebuild() relies on every widget the build steps create, so it may only run after
 * them.
 */
#include "transcribe/screen/views/TranscribeControlPanelView.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

#include "platform/ui/Color.h"
#include "preferences/Preferences.h"
#include "transcribe/screen/MarkerRowTexts.h"
#include "ui/controls/ControlColors.h"
#include "transcribe/screen/views/BarLineView.h"
#include "transcribe/screen/views/JumpToSectionMenu.h"
#include "transcribe/screen/views/SectionViews.h"
#include "transcribe/screen/views/SpeedControl.h"
#include "transcribe/screen/views/TranscribeButtonStyles.h"
#include "transcribe/screen/views/TranscribeMenuPresenter.h"
#include "ui/TKStyledCustomViews/ViewModifiers.h"

namespace tickora {

namespace {

// A plain one-pixel horizontal rule, tinted with the separator colour through the style sheet's
// color property.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QString("color: %1;").arg(Color::separator().name()));
    return line;
}

// Reuses the opacity effect already on the widget, so repeated calls from rebuild() never stack
// new effects. A different kind of effect already on the widget fails the cast and is replaced.
// Dimmed means 20% opacity.
void setDimmed(QWidget* widget, bool dimmed) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(dimmed ? 0.2 : 1.0);
    // Off when not dimmed: an effect left on at full opacity keeps any child
    // with an effect of its own from being drawn.
    effect->setEnabled(dimmed);
}

// A menu's label: a capsule of a fixed width inside a flat button.
QPushButton* capsuleButton(QWidget* capsule, const char* name, QWidget* parent) {
    // The button takes the capsule's fixed width and at least the 44-point touch height. The
    // capsule is centred inside it with no margins.
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setFlat(true);
    button->setStyleSheet("QPushButton { border: none; background: transparent; padding: 0; }");
    button->setFixedWidth(static_cast<int>(capsuleWidth));
    button->setMinimumHeight(ButtonFrameAndPaddingModifier::kMinimumSize);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    capsule->setParent(button);
    // Without this the capsule would take the press itself, and the button's clicked signal, which
    // opens the menu, would never fire.
    capsule->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(capsule, 0, Qt::AlignCenter);
    return button;
}

}  // namespace

// rules_ is built from the same screen state the view reads. The rows stack top to bottom as
// editing, navigation, transport. The final rebuild() sets which rows show and starts the timers,
// since timelinesLive_ starts empty.
TranscribeControlPanelView::TranscribeControlPanelView(TranscribeScreenState& state, Preferences& preferences,
                                                       std::function<bool()> adminMode, QWidget* parent)
    : QWidget(parent), state_(state), preferences_(preferences), adminMode_(std::move(adminMode)), rules_(state) {
    setObjectName("TranscribeControlPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildEditingRow();
    column->addWidget(editingRow_);
    buildNavigation();
    column->addWidget(navigation_);
    buildTransport();
    column->addWidget(transport_);
    rebuild();
}

// Invalidated here so the timers stop firing once the panel is gone. Their callbacks also check a
// QPointer, so a late tick does nothing.
TranscribeControlPanelView::~TranscribeControlPanelView() {
    if (sliderTimer_) sliderTimer_->invalidate();
    if (labelTimer_) labelTimer_->invalidate();
}

// Every small icon button uses the 28-point image and keeps the 44-point minimum frame.
QToolButton* TranscribeControlPanelView::icon(const std::string& image, const std::string& name, QWidget* parent) {
    return transcribeIconButton(image, name, kIconSize, parent);
}

void TranscribeControlPanelView::buildEditingRow() {
    editingRow_ = new QWidget(this);
    editingRow_->setObjectName("MarkerEditingRow");
    auto* column = new QVBoxLayout(editingRow_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* rowWidget = new QWidget(editingRow_);
    rowWidget->setFixedHeight(kEditingRowHeight);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(16, 0, 16, 0);

    firstEdit_ = icon("flag.fill", "firstEditButton", rowWidget);
    // The left-hand preference is read at click time, so a change takes effect without a rebuild.
    connect(firstEdit_, &QToolButton::clicked, this,
            [this] { rules_.firstEditButtonPressed(preferences_.leftHandEditButton()); });
    auto* back = icon("backward.fill", "editingSeekBack", rowWidget);
    connect(back, &QToolButton::clicked, this, [this] { seek(false); });
    // The add-bar button is the row's big target: 40 points plus 5 around it.
    auto* add = transcribeIconButton("plus.circle", "plus.circle", kAddBarSize, rowWidget, false);
    add->setFixedSize(kAddBarSize + 10, kAddBarSize + 10);
    connect(add, &QToolButton::clicked, this, [this] { rules_.addBar(); });
    auto* forward = icon("forward.fill", "editingSeekForward", rowWidget);
    connect(forward, &QToolButton::clicked, this, [this] { seek(true); });
    auto* close = icon("xmark.circle.fill", "closeEditing", rowWidget);
    connect(close, &QToolButton::clicked, this, [this] { rules_.closeEditingRow(); });
    // A stretch goes before every button but the first, so the first and last buttons sit at the
    // row's margins. The five buttons get four equal gaps between them.
    for (QWidget* w : std::initializer_list<QWidget*>{firstEdit_, back, add, forward, close}) {
        if (w != firstEdit_) row->addStretch(1);
        row->addWidget(w);
    }
    column->addWidget(rowWidget);
    column->addWidget(divider(editingRow_));
}

// Two rows, each with a capsule menu between previous and next arrows. Stretches push the outer
// buttons to the row's edges.
void TranscribeControlPanelView::buildNavigation() {
    navigation_ = new QWidget(this);
    navigation_->setObjectName("NavigationBlock");
    auto* column = new QVBoxLayout(navigation_);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(4);

    auto* sectionRow = new QHBoxLayout;
    zoomOut_ = icon("minus.magnifyingglass", "zoomOut", navigation_);
    connect(zoomOut_, &QToolButton::clicked, this, [this] { rules_.zoomOut(); });
    previousSection_ = icon("chevron.left.circle", "previousSection", navigation_);
    connect(previousSection_, &QToolButton::clicked, this, [this] { rules_.previousSection(); });
    sectionTitle_ = new SectionTitleView(std::nullopt, capsuleWidth, true);
    sectionMenu_ = capsuleButton(sectionTitle_, "sectionMenu", navigation_);
    MenuStateTrackingButtonStyle{state_.model().menuOpen.binding()}.apply(sectionMenu_);
    connect(sectionMenu_, &QPushButton::clicked, this, [this] { openSectionMenu(); });
    nextSection_ = icon("chevron.right.circle", "nextSection", navigation_);
    connect(nextSection_, &QToolButton::clicked, this, [this] { rules_.nextSection(); });
    more_ = icon("ellipsis.circle", "moreMenu", navigation_);
    connect(more_, &QToolButton::clicked, this, [this] { openMoreMenu(); });
    sectionRow->addWidget(zoomOut_);
    sectionRow->addStretch(1);
    sectionRow->addWidget(previousSection_);
    sectionRow->addWidget(sectionMenu_);
    sectionRow->addWidget(nextSection_);
    sectionRow->addStretch(1);
    sectionRow->addWidget(more_);
    column->addLayout(sectionRow);

    auto* barRow = new QHBoxLayout;
    deleteSelected_ = icon("trash.fill", "deleteSelected", navigation_);
    // icon() has no destructive flag, so the same image is set again with destructive on.
    setIconButtonImage(deleteSelected_, "trash.fill", true);
    connect(deleteSelected_, &QToolButton::clicked, this, [this] { rules_.deleteSelectedPressed(); });
    seekBack_ = icon("backward.fill", "seekBack", navigation_);
    connect(seekBack_, &QToolButton::clicked, this, [this] { seek(false); });
    previousBar_ = icon("chevron.left.circle", "previousBar", navigation_);
    connect(previousBar_, &QToolButton::clicked, this, [this] { rules_.previousBar(); });
    selectedBar_ = new SelectedBarView(std::nullopt, capsuleWidth, false);
    barMenu_ = capsuleButton(selectedBar_, "barMenu", navigation_);
    MenuStateTrackingButtonStyle{state_.model().menuOpen.binding()}.apply(barMenu_);
    connect(barMenu_, &QPushButton::clicked, this, [this] { openBarMenu(); });
    nextBar_ = icon("chevron.right.circle", "nextBar", navigation_);
    connect(nextBar_, &QToolButton::clicked, this, [this] { rules_.nextBar(); });
    toggleSection_ = icon("rectangle.stack.badge.plus", "toggleSection", navigation_);
    connect(toggleSection_, &QToolButton::clicked, this, [this] { rules_.toggleSectionOfSelected(); });
    seekForward_ = icon("forward.fill", "seekForward", navigation_);
    connect(seekForward_, &QToolButton::clicked, this, [this] { seek(true); });
    barRow->addWidget(deleteSelected_);
    barRow->addWidget(seekBack_);
    barRow->addStretch(1);
    barRow->addWidget(previousBar_);
    barRow->addWidget(barMenu_);
    barRow->addWidget(nextBar_);
    barRow->addStretch(1);
    barRow->addWidget(toggleSection_);
    barRow->addWidget(seekForward_);
    column->addLayout(barRow);
}

void TranscribeControlPanelView::buildTransport() {
    transport_ = new QWidget(this);
    transport_->setObjectName("TransportRow");
    transport_->setFixedHeight(kTransportRowHeight);
    // Watched so that the speed button, which is outside the layout, can be re-placed when this
    // row is resized or shown.
    transport_->installEventFilter(this);
    auto* row = new QHBoxLayout(transport_);
    row->setContentsMargins(16, 0, 16, 0);

    play_ = transcribeIconButton("play.circle.fill", "playPause", kPlayButtonSize, transport_, false);
    play_->setFixedSize(kPlayButtonSize, kPlayButtonSize);
    connect(play_, &QToolButton::clicked, this, [this] { rules_.playPressed(); });
    row->addWidget(play_);

    auto* stack = new QWidget(transport_);
    stack->setObjectName("SliderStack");
    stack->setMaximumHeight(kSliderStackHeight);
    auto* grid = new QGridLayout(stack);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* barLinesHolder = new QWidget(stack);
    auto* holderLayout = new QHBoxLayout(barLinesHolder);
    holderLayout->setContentsMargins(kBarLinesInset, 0, kBarLinesInset, 0);
    // The holder and the slider share cell (0, 0) of the grid, so the slider lies over the bar
    // lines. The bar lines are inset 13 points on each side within that cell.
    barLines_ = new BarLineView(state_.modelPointer(), barLinesHolder);
    holderLayout->addWidget(barLines_);
    grid->addWidget(barLinesHolder, 0, 0);
    slider_ = new QSlider(Qt::Horizontal, stack);
    slider_->setObjectName("positionSlider");
    // A thin track, so the bar lines behind it stay readable.
    slider_->setStyleSheet(
        QString("QSlider { background: transparent; }"
                "QSlider::groove:horizontal { height: 4px; background: rgba(128, 128, 128, 90); border-radius: 2px; }"
                "QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }"
                "QSlider::handle:horizontal { width: 16px; margin: -6px 0; border-radius: 8px; background: white; "
                "border: 1px solid rgba(0, 0, 0, 60); }")
            .arg(ControlColors::main().name()));
    // Added after the holder, so it is drawn above the bar lines in the shared cell.
    grid->addWidget(slider_, 0, 0);
    connect(slider_, &QSlider::sliderPressed, this, [this] { rules_.beginDrag(); });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // Only drags reach the rules. Programmatic moves are also signal-blocked in rebuild() and
        // redrawSlider(), and keyboard or wheel changes leave isSliderDown() false.
        if (!slider_->isSliderDown()) return;
        // The value is in thousandths of a second, so 12345 becomes 12.345. The label is redrawn
        // at once so the time follows the drag rather than the next tick.
        rules_.sliderChanged(static_cast<float>(value / kSliderScale));
        redrawLabel();
    });
    connect(slider_, &QSlider::sliderReleased, this, [this] {
        rules_.endDrag();
        // A drag can move playback, and the bar lines are only told to redraw here.
        barLines_->setNeedsRefresh();
    });
    row->addWidget(stack, 1);

    time_ = new QLabel(transport_);
    time_->setObjectName("timeLabel");
    time_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    time_->setMinimumWidth(kTimeLabelMinimumWidth);
    time_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    time_->setContentsMargins(0, 12, 0, 0);
    row->addWidget(time_, 0, Qt::AlignTop);

    // Parented to the row but never added to its layout. placeSpeedButton() gives it its geometry.
    speed_ = new SpeedometerToggleButton(state_.isShowingSpeedControls.binding(), rules_.speedText(), transport_);
    speed_->installEventFilter(this);
}

bool TranscribeControlPanelView::eventFilter(QObject* watched, QEvent* event) {
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Show;
    // The button's own setGeometry() sends it a Resize. placing_ stops that event from re-entering
    // placeSpeedButton() while a placement is in progress.
    if (moved && (watched == transport_ || watched == speed_) && !placing_) placeSpeedButton();
    // Always hands the event on, so the watched widgets still see their resizes and shows.
    return QWidget::eventFilter(watched, event);
}

void TranscribeControlPanelView::placeSpeedButton() {
    // Over the row's trailing edge, 20 points below its middle, but never past
    // the row's bottom, where it would be cut off.
    speed_->ensurePolished();
    // Takes the larger of the size hint and the current size in each direction, clamped to the
    // row. For a 70-point row and a 44-point button, top = min((70 - 44) / 2 + 20, 70 - 44) =
    // min(33, 26) = 26, so the button sits flush with the row's bottom.
    const QSize size = speed_->sizeHint().expandedTo(speed_->size()).boundedTo(transport_->size());
    const int right = transport_->width() - 16;
    const int top = std::min((transport_->height() - size.height()) / 2 + 20, transport_->height() - size.height());
    placing_ = true;
    speed_->setGeometry(std::max(0, right - size.width()), std::max(0, top), size.width(), size.height());
    placing_ = false;
    // Keeps it above the slider stack it overlaps.
    speed_->raise();
}

// Safe to call as often as the model changes. Each setter below runs every time, and only the
// slider range, the timers and the two redraws skip when nothing changed.
void TranscribeControlPanelView::rebuild() {
    TranscribeModel& model = state_.model();
    const bool editing = state_.isEditingMarkerMode();
    const bool nothing = rules_.nothingSelected();
    const Marker selected = model.selectedBarMarker();

    editingRow_->setVisible(editing);
    setIconButtonImage(firstEdit_, rules_.firstEditButtonImage(preferences_.leftHandEditButton()));

    // The zoom-out button keeps its place while hidden.
    auto* zoomEffect = qobject_cast<QGraphicsOpacityEffect*>(zoomOut_->graphicsEffect());
    if (!zoomEffect) {
        zoomEffect = new QGraphicsOpacityEffect(zoomOut_);
        zoomOut_->setGraphicsEffect(zoomEffect);
    }
    // An opacity of 0 rather than hiding keeps the section row from shifting. Disabling the button
    // as well stops the invisible button from taking clicks.
    zoomEffect->setOpacity(model.isZoomed() ? 1.0 : 0.0);
    zoomOut_->setEnabled(model.isZoomed());

    // With nothing selected, the previous arrows and both capsule menus are off. The next arrows
    // stay on.
    previousSection_->setEnabled(!nothing);
    previousBar_->setEnabled(!nothing);
    sectionMenu_->setEnabled(!nothing);
    barMenu_->setEnabled(!nothing);
    sectionTitle_->setMarker(selected);
    selectedBar_->setMarker(selected);
    // The capsules fade instead of hiding, so the rows keep their shape.
    setDimmed(sectionTitle_, nothing);
    setDimmed(selectedBar_, nothing);

    // In marker-editing mode, delete and toggle-section take the places of the two seek buttons at
    // the bar row's ends.
    deleteSelected_->setVisible(editing);
    deleteSelected_->setEnabled(!nothing);
    seekBack_->setVisible(!editing);
    toggleSection_->setVisible(editing);
    toggleSection_->setEnabled(rules_.canToggleSection());
    setIconButtonImage(toggleSection_, rules_.sectionToggleImage());
    seekForward_->setVisible(!editing);

    setIconButtonImage(play_, rules_.playImage());
    speed_->setSpeedSliderDisplay(rules_.speedText());
    // The speed text can change the button's size hint, so it is placed again after each update.
    placeSpeedButton();

    // The range is in thousandths. For example, 0.0 s to 185.25 s gives 0 to 185250. An end before
    // the start collapses the range to the start.
    const int start = static_cast<int>(std::lround(model.sliderStartLocation() * kSliderScale));
    const int end = static_cast<int>(std::lround(model.sliderEndLocation() * kSliderScale));
    if (slider_->minimum() != start || slider_->maximum() != std::max(start, end)) {
        // setRange() may clamp the value, and blocking keeps that clamp from reaching the
        // valueChanged handler.
        const QSignalBlocker block(slider_);
        slider_->setRange(start, std::max(start, end));
    }
    // timelinesLive_ is empty before the first call, so the first rebuild always starts the
    // timers. After that they restart only when the model's flag flips.
    if (timelinesLive_ != model.shouldUpdateTimeLines()) restartTimelines();
    redrawSlider();
    redrawLabel();
}

void TranscribeControlPanelView::restartTimelines() {
    timelinesLive_ = state_.model().shouldUpdateTimeLines();
    // Both old timers are stopped first, so a restart never leaves two timers running for the same
    // redraw.
    if (sliderTimer_) sliderTimer_->invalidate();
    if (labelTimer_) labelTimer_->invalidate();
    sliderTimer_.reset();
    QPointer<TranscribeControlPanelView> self(this);
    if (*timelinesLive_) {
        // The slider timer exists only while timelines are live. Otherwise the slider moves only
        // through rebuild().
        sliderTimer_ = DispatchTimer::repeating(DispatchQueue::main(), TranscribeControlPanel::kLiveRedrawInterval,
                                                [self] {
                                                    if (self) self->redrawSlider();
                                                });
    }
    // The label timer always runs, at whatever interval the rules give for the current state.
    labelTimer_ = DispatchTimer::repeating(DispatchQueue::main(), rules_.labelRedrawInterval(), [self] {
        if (self) self->redrawLabel();
    });
}

void TranscribeControlPanelView::redrawSlider() {
    // Skipped while the handle is held, so the timer never fights the user's drag.
    if (slider_->isSliderDown()) return;
    const int value = static_cast<int>(std::lround(state_.model().sliderPosition * kSliderScale));
    // Equal values return early, so sliderRedraws_ counts only real moves.
    if (slider_->value() == value) return;
    const QSignalBlocker block(slider_);
    slider_->setValue(value);
    ++sliderRedraws_;
}

void TranscribeControlPanelView::redrawLabel() {
    // Only a changed text is set and counted.
    const QString text = QString::fromStdString(rules_.timeText());
    if (time_->text() == text) return;
    time_->setText(text);
    ++labelRedraws_;
}

void TranscribeControlPanelView::seek(bool forward) {
    // Either seek goes through the rules.
    forward ? rules_.seekForward() : rules_.seekBack();
    // The last seek is drawn on the bar lines but announced by no model value.
    barLines_->setNeedsRefresh();
}

TranscribeMenus TranscribeControlPanelView::menus() const {
    // The admin flag is read each time the menus are built. An empty function counts as false.
    return TranscribeMenus(state_, adminMode_ ? adminMode_() : false);
}

QMenu* TranscribeControlPanelView::openSectionMenu() {
    // The jump list is the shared jump-to-section menu, with its swatches and the
    // arrow at the current section.
    std::vector<TranscribeMenuItem> items = menus().sectionMenu();
    // The table's own jump item is removed by title and replaced below by the shared jump menu,
    // which is added at the end.
    std::erase_if(items, [](const TranscribeMenuItem& item) { return item.title == JumpToSectionMenu::kTitle; });
    QMenu* menu = popUpTranscribeMenu(sectionMenu_, items);
    // The jump callback holds the model's shared pointer, so the model stays alive as long as that
    // menu can still call it.
    std::shared_ptr<TranscribeModel> model = state_.modelPointer();
    QMenu* jump = JumpToSectionMenu::makeMenu(
        model->selectedBarMarker(), model->sectionMarkers(),
        [model](const Marker& section) { TranscribeMenus::jumpToSection(*model, section); }, model->menuOpen.binding(),
        menu);
    menu->addMenu(jump);
    return menu;
}

// Like the more menu, built from the current table each time it opens.
QMenu* TranscribeControlPanelView::openBarMenu() { return popUpTranscribeMenu(barMenu_, menus().barMenu()); }

QMenu* TranscribeControlPanelView::openMoreMenu() { return popUpTranscribeMenu(more_, menus().moreMenu()); }

}  // namespace tickora
