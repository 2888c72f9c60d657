/*
 * Builds and lays out the volume mixer: a left column of section-menu buttons and a horizontally
 * scrolling strip of faders, group captions and toggle buttons. VolumeMixerModel supplies the
 * fixed fader and button tables and keeps all state about what is shown, hidden, titled and
 * selected. This view only mirrors that state: each host call changes the model and then runs
 * applyModel or layoutContent. Fader reports go straight to the delegate, while button taps pass
 * through buttonTouched, which sets each button's checked state from the action's result. The
 * stack rectangles that layoutContent stores are read again when painting group lines and placing
 * the buttons.
 */
#include "sounds/views/VolumeMixerView.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/TKHapticEngine.h"
#include "platform/assets/Assets.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora::sounds {

namespace {

constexpr int kButtonHeight = 16;
constexpr int kBaselineGap = 4;
constexpr int kTickHeight = 5;
const QColor kGroupLineColor(85, 85, 85);

// When one of these stacks is shown, layoutContent puts a gap of kSpacerWidth in front of its
// faders.
bool startsWithSpacer(MixerStack stack) {
    return stack == MixerStack::bigNumbers || stack == MixerStack::met0Lines ||
           stack == MixerStack::met1Lines || stack == MixerStack::overlay;
}

// The panel's sizes are in the design's points, one pixel each (a fader is 40
// wide), so its 12-point type is 12 pixels: a point size would grow with the
// screen's dots per inch and spill titles over the neighbouring faders.
QFont pixelFont(QFont font) {
    // Setting a pixel size replaces any point size the font had, so mixer text keeps the same size
    // at any screen density.
    font.setPixelSize(12);
    return font;
}

QFont mixerFont() {
    return pixelFont(assets::font("M+ 2p", 0));
}

// Neighbouring titles keep a gap between them: a title wider than its fader
// less the gap ("Master", "Line 1") is set in a smaller size of its font.
constexpr int kTitleGap = 6;
void fitFaderTitle(FaderVolumeControl& fader, const QFont& font) {
    QLabel* title = fader.titleLabelTop();
    // Titles must fit in a box narrower than the fader; with a 40-wide fader, the box is 34 wide.
    const QSizeF box(VolumeMixerModel::kFaderWidth - kTitleGap, FaderVolumeControl::kLabelHeight);
    // A title that already fits keeps the given font unchanged; only one that overflows gets a
    // fitted, smaller font.
    title->setFont(LabelFontSearch::fits(font, title->text(), box)
                       ? font
                       : LabelFontSearch::fittedFont(font, title->text(), box, 7, QFontInfo(font).pointSizeF()));
}

QFont titleFontFor(const MixerFaderEntry& entry) {
    // Faders flagged letterFont use the same pixel-sized letter font that buildFaders gives them,
    // so a refit keeps the family of the first pass.
    return entry.letterFont ? pixelFont(assets::font("Roruzaze-Rave", 0)) : mixerFont();
}

}  // namespace

// The scroller's content: the faders, the captions and the buttons, with the
// group lines and their end ticks drawn under the captions.
class VolumeMixerView::Content : public QWidget {
  public:
    explicit Content(VolumeMixerView* owner) : QWidget(), owner_(owner) { setObjectName("parentStackView"); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The group line sits at the bottom of the caption area; layoutContent starts each fader
        // kTickHeight lower, so the ticks hang into that gap.
        const int lineY = kTitleAreaTop + VolumeMixerModel::kFaderTopLabelHeight;
        for (int s = 0; s < kMixerStackCount; ++s) {
            const auto stack = static_cast<MixerStack>(s);
            const QRect r = owner_->stackRect(stack);
            // Stacks that are hidden or have no visible faders have an empty rect, and stacks
            // without a caption get neither a line nor ticks.
            if (r.isEmpty() || !VolumeMixerModel::groupCaption(stack)) continue;
            painter.fillRect(QRect(r.left(), lineY, r.width(), 1), kGroupLineColor);
            painter.fillRect(QRect(r.left(), lineY, 1, kTickHeight), kGroupLineColor);
            // QRect::right() is the last pixel column inside the rectangle, so this tick lines up
            // with the stack's right edge.
            painter.fillRect(QRect(r.right(), lineY, 1, kTickHeight), kGroupLineColor);
        }
    }

  private:
    VolumeMixerView* owner_;
};

// The scroller and its content come first because every build step parents its widgets to
// content_. applyModel runs last because it reads menuButtons_, buttons_ and faders_, which the
// build steps fill.
VolumeMixerView::VolumeMixerView(QWidget* parent) : QWidget(parent) {
    setObjectName("volumeMixerView");
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("dataScrollView");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Content is not resized by the scroll area; layoutContent sets its width from the faders so
    // the strip can scroll sideways.
    scroll_->setWidgetResizable(false);
    scroll_->viewport()->setAutoFillBackground(false);
    content_ = new Content(this);
    scroll_->setWidget(content_);
    content_->setAutoFillBackground(false);
    // The faders run the viewport's full height, so they follow its size.
    scroll_->viewport()->installEventFilter(this);
    buildFaders();
    buildButtons();
    buildMenu();
    updateChangeableThings();
    applyModel();
}

void VolumeMixerView::buildFaders() {
    const QFont letters = pixelFont(assets::font("Roruzaze-Rave", 0));
    const QFont titles = mixerFont();
    for (const MixerFaderEntry& entry : VolumeMixerModel::faders()) {
        auto* fader = new FaderVolumeControl(content_);
        fader->setObjectName(QString("fader%1").arg(entry.position));
        // The position tag identifies this fader in the delegate callbacks; the channel is what
        // faderForTag looks up through the model.
        fader->setFaderPositionTag(static_cast<std::uint32_t>(entry.position));
        fader->setStickingTag(entry.channel);
        fader->setDelegate(this);
        fader->setCurrentVol(0);
        // letters and titles are locals, passed by address, so they are only valid during this
        // call.
        fader->topTitle(entry.defaultTitle, entry.letterFont ? &letters : &titles, "", entry.showsVolume);
        fader->faderStripColor(Qt::transparent);
        fader->faderLabelColor(Qt::transparent);
        fader->setFaderSection(VolumeMixerModel::sectionLabelForSection(entry.section));
        // The first fit runs once the title text exists; updateMixerHidingFadersInArray refits
        // whenever the title changes.
        fitFaderTitle(*fader, titleFontFor(entry));
        faders_.push_back(fader);
    }
    for (int s = 0; s < kMixerStackCount; ++s) {
        auto caption = VolumeMixerModel::groupCaption(static_cast<MixerStack>(s));
        // Only stacks that have a caption get a label; the other captions_ slots stay null, which
        // layoutContent checks for.
        if (!caption) continue;
        auto* label = new QLabel(QString::fromStdString(*caption), content_);
        label->setFont(mixerFont());
        label->setStyleSheet(QString("color: %1;").arg(ColorResource::labelSecondary().color().name()));
        const bool letters = s == int(MixerStack::met0Sounds) || s == int(MixerStack::met1Sounds);
        label->setAlignment((letters ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignBottom);
        label->setObjectName(s == int(MixerStack::met0Lines)   ? "met0GroupTitleLabel"
                             : s == int(MixerStack::met1Lines) ? "met1GroupTitleLabel"
                                                               : QString("groupCaption%1").arg(s));
        captions_[static_cast<std::size_t>(s)] = label;
    }
}

void VolumeMixerView::buildButtons() {
    for (const MixerButtonEntry& entry : VolumeMixerModel::buttons()) {
        auto* button = new QPushButton(QString::fromStdString(entry.title), content_);
        button->setObjectName(QString::fromStdString(entry.objectName));
        button->setFlat(true);
        button->setCheckable(true);
        button->setFont(entry.mixerFont ? mixerFont() : pixelFont(button->font()));
        button->setStyleSheet(
            QString("QPushButton { background: transparent; border: none; color: %1; padding: 0; }"
                    "QPushButton:pressed { color: %2; }")
                .arg(ColorResource::main().color().name(), ColorResource::labelSecondary().color().name()));
        const MixerButton which = entry.button;
        const std::string title = entry.title;
        // An empty selected title means the button shows the same text in both states.
        const std::string selectedTitle = entry.selectedTitle.empty() ? entry.title : entry.selectedTitle;
        // A button shows its selected title while selected; the action decides the state.
        QObject::connect(button, &QPushButton::toggled, button, [button, title, selectedTitle](bool on) {
            button->setText(QString::fromStdString(on ? selectedTitle : title));
        });
        QObject::connect(button, &QPushButton::clicked, this, [this, which, button] {
            // Undoing the click's own toggle leaves buttonTouched as the only place that sets the
            // state. For example, swingLink first returns to its old state and then buttonTouched
            // flips it once, so the delegate hears the new value.
            button->setChecked(!button->isChecked());  // the click toggled it; the action owns the state
            buttonTouched(which);
        });
        buttons_[static_cast<std::size_t>(which)] = button;
    }
    // The line-link buttons start from the model's stored state; the other toggles wait for the
    // host's set...State calls.
    button(MixerButton::lineLinkMet0)->setChecked(model_.lineLinkState(0));
    button(MixerButton::lineLinkMet1)->setChecked(model_.lineLinkState(1));
}

void VolumeMixerView::buildMenu() {
    menuStackView_ = new QWidget(this);
    menuStackView_->setObjectName("menuStackView");
    auto* column = new QVBoxLayout(menuStackView_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Exactly four menu tags are built, and applyModel indexes menuButtons_ by the same tags 0 to
    // 3.
    for (int tag = 0; tag < 4; ++tag) {
        const bool met = tag == VolumeMixerModel::kMenuMet;
        auto* button = new QPushButton(
            met ? QString() : QString::fromStdString(VolumeMixerModel::menuTitle(tag)), menuStackView_);
        // The object name is always the menu title, even for the metronome button, which shows
        // only an icon.
        button->setObjectName(QString::fromStdString(VolumeMixerModel::menuTitle(tag)));
        if (met) button->setIcon(assets::symbolIcon("metronome.fill", ColorResource::main().color()));
        button->setFlat(true);
        button->setFont(pixelFont(button->font()));
        QObject::connect(button, &QPushButton::clicked, this, [this, tag] { showMixerSection(tag); });
        // A stretch before each button and one after the last spread the four buttons evenly down
        // the column.
        column->addStretch(1);
        column->addWidget(button);
        menuButtons_.push_back(button);
    }
    column->addStretch(1);
}

void VolumeMixerView::buttonTouched(MixerButton which) {
    QPushButton* pressed = button(which);
    switch (which) {
        case MixerButton::haptic:
            // The engine's returned state becomes the checked state, so the button matches the
            // engine even if the toggle did not take effect.
            pressed->setChecked(engine::TKHapticEngine::shared().toggleHaptic());
            break;
        case MixerButton::lineLinkMet0:
        case MixerButton::lineLinkMet1:
            // The model does the toggling and returns the new link state for that metronome: index
            // 0 for lineLinkMet0 and 1 for lineLinkMet1.
            pressed->setChecked(model_.toggleLineLink(which == MixerButton::lineLinkMet0 ? 0 : 1));
            break;
        case MixerButton::swingLink:
            pressed->setChecked(!pressed->isChecked());
            if (delegate_) delegate_->swingLinkButtonIsOn(pressed->isChecked());
            break;
        case MixerButton::delayLink:
            pressed->setChecked(!pressed->isChecked());
            if (delegate_) delegate_->delayLinkButtonIsOn(pressed->isChecked());
            break;
        case MixerButton::changeMet0Sounds:
            // Buttons that only open something elsewhere leave their checked state as the click
            // handler restored it.
            if (delegate_) delegate_->changeSoundsForMet(0);
            break;
        case MixerButton::changeMet1Sounds:
            if (delegate_) delegate_->changeSoundsForMet(1);
            break;
        case MixerButton::overlaySounds:
            if (delegate_) delegate_->overlaySoundsButtonTouched();
            break;
        case MixerButton::markerPosition:
            if (delegate_) delegate_->markerPositionButtonTouched();
            break;
        case MixerButton::bigNumberMode:
            if (delegate_) delegate_->bigNumberModeButtonTouched();
            break;
        case MixerButton::delay:
            if (delegate_) delegate_->delayAmountButtonTouched();
            break;
    }
}

// ---------------------------------------------------------------- the host's calls

void VolumeMixerView::updateChangeableThings() {
    // Support is stored in the model first, because buttonHidden reads it to decide whether the
    // haptic button is hidden.
    model_.setHapticsSupported(engine::TKHapticEngine::shared().supportsHaptics());
    button(MixerButton::haptic)->setVisible(!model_.buttonHidden(MixerButton::haptic));
}

void VolumeMixerView::updateMixerHidingFadersInArray(const std::set<int>& hidden,
                                                     const std::map<int, std::string>& titles) {
    model_.updateMixerHidingFadersInArray(hidden, titles);
    for (int p = 0; p < VolumeMixerModel::kFaderCount; ++p) {
        FaderVolumeControl& fader = *faders_[static_cast<std::size_t>(p)];
        // A fader's title can change here, so its font is fitted again to the new text.
        fader.updateTopTitle(model_.titleForPosition(p));
        fitFaderTitle(fader, titleFontFor(VolumeMixerModel::faders()[static_cast<std::size_t>(p)]));
    }
    captions_[int(MixerStack::met1Lines)]->setText(QString::fromStdString(model_.met1GroupTitle()));
    if (auto title = model_.changeMet1SoundsTitleOverride())
        button(MixerButton::changeMet1Sounds)->setText(QString::fromStdString(*title));
    // Applying the model shows the new hidden set, lays the faders out again and returns the
    // scroll to the start.
    applyModel();
}

void VolumeMixerView::setHapticState(bool on) {
    button(MixerButton::haptic)->setChecked(on);
}

void VolumeMixerView::setSwingLinkState(bool on) {
    button(MixerButton::swingLink)->setChecked(on);
}

void VolumeMixerView::setDelayLinkState(bool on) {
    button(MixerButton::delayLink)->setChecked(on);
}

void VolumeMixerView::setMasterVolume(float volume) {
    // The model turns the float volume into fader units; position 0 is the master fader.
    setFaderVolume(VolumeMixerModel::masterFaderValue(volume), 0);
}

void VolumeMixerView::setFaderVolumes(const std::vector<int>& volumes) {
    // Extra values are ignored, and faders beyond the given values keep their current positions.
    const std::size_t count = std::min(volumes.size(), faders_.size());
    for (std::size_t p = 0; p < count; ++p) faders_[p]->moveFaderTo(volumes[p]);
}

void VolumeMixerView::setFaderVolume(int value, int position) {
    // Positions outside the fader list are ignored.
    if (FaderVolumeControl* fader = faderForIndex(position)) fader->moveFaderTo(value);
}

FaderVolumeControl* VolumeMixerView::adjacentFaderTo(int position, bool requestPrevious) const {
    auto found = model_.adjacentFaderTo(position, requestPrevious);
    return found ? faderForIndex(*found) : nullptr;
}

void VolumeMixerView::showMetronomeSection() {
    filterToSectionWithTag(VolumeMixerModel::kMenuMet);
}

void VolumeMixerView::filterToSectionWithTag(int tag) {
    model_.filterToSectionWithTag(tag);
    applyModel();
}

void VolumeMixerView::showMixerSection(int tag) {
    model_.showMixerSection(tag);
    applyModel();
}

void VolumeMixerView::updateMixerLockState(bool locked) {
    locked_ = locked;
    // Only the lock tint in paintEvent depends on locked_, so repainting is enough.
    update();
}

FaderVolumeControl* VolumeMixerView::faderForIndex(int position) const {
    // Returns null for any position outside the list, so the tag-based lookups below can fall back
    // to 0 or null.
    if (position < 0 || position >= static_cast<int>(faders_.size())) return nullptr;
    return faders_[static_cast<std::size_t>(position)];
}

int VolumeMixerView::volumeForFaderWithTag(int position) const {
    FaderVolumeControl* fader = faderForIndex(position);
    return fader ? fader->currentVol() : 0;
}

QLabel* VolumeMixerView::labelForFaderWithTag(int position) const {
    FaderVolumeControl* fader = faderForIndex(position);
    return fader ? fader->titleLabelTop() : nullptr;
}

FaderVolumeControl* VolumeMixerView::faderForTag(std::uint32_t channel) const {
    auto position = VolumeMixerModel::faderForTag(channel);
    return position ? faderForIndex(*position) : nullptr;
}

// ---------------------------------------------------------------- the faders' reports

void VolumeMixerView::volumeValueChangedTo(int value, std::uint32_t tag) {
    if (delegate_) delegate_->volumeValueChangedTo(value, tag);
}

void VolumeMixerView::volumeValueFinishedAt(int value, std::uint32_t tag) {
    if (!delegate_) return;
    // The final value is also sent as a change before the finish, so a delegate that only listens
    // for changes still sees where the fader stopped.
    delegate_->volumeValueChangedTo(value, tag);
    delegate_->volumeValueFinishedAt(value, tag);
}

void VolumeMixerView::volumeWillChangeForFaderLabel(const std::string& title, std::uint32_t tag,
                                                    const QFont& font) {
    if (delegate_) delegate_->volumeWillChangeForFaderLabel(title, tag, font);
}

void VolumeMixerView::faderWasTapped(FaderVolumeControl& fader) {
    if (delegate_) delegate_->showGiantFaderForFader(fader);
}

// ---------------------------------------------------------------- showing and laying out

void VolumeMixerView::applyModel() {
    for (int tag = 0; tag < 4; ++tag) {
        QPushButton* menu = menuButtons_[static_cast<std::size_t>(tag)];
        const bool selected = model_.selectedMenuTag() == tag;
        // A disabled menu button takes the secondary colour from its :disabled rule; the selected
        // tag gets the selection background.
        menu->setEnabled(model_.menuButtonEnabled(tag));
        menu->setStyleSheet(
            QString(
                "QPushButton { border: none; border-radius: 6px; padding: 2px 0; color: %1; background: %2; }"
                "QPushButton:disabled { color: %3; }")
                .arg(ColorResource::main().color().name(),
                     selected ? ColorResource::buttonSelected().color().name() : "transparent",
                     ColorResource::labelSecondary().color().name()));
    }
    // Visibility is set before layoutContent so that sizeHint and placement apply to the buttons
    // that will show.
    for (int b = 0; b < kMixerButtonCount; ++b)
        buttons_[static_cast<std::size_t>(b)]->setVisible(!model_.buttonHidden(static_cast<MixerButton>(b)));
    layoutContent();
    // Shown again, each fader places its knob for its value.
    for (FaderVolumeControl* fader : faders_)
        if (fader->isVisibleTo(content_)) fader->checkFaderPosition();
    // Every model change returns the strip to its left end.
    scroll_->horizontalScrollBar()->setValue(0);
}

bool VolumeMixerView::eventFilter(QObject* watched, QEvent* event) {
    // The faders are sized from the viewport's height, which can change without this widget
    // resizing, for example when the horizontal scroll bar appears.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) layoutContent();
    return QWidget::eventFilter(watched, event);
}

void VolumeMixerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int menuWidth = VolumeMixerModel::kMenuWidth;
    menuStackView_->setGeometry(0, 0, menuWidth, height());
    // The menu column keeps its fixed width at the left; the scroller gets the rest, never a
    // negative width.
    scroll_->setGeometry(menuWidth, 0, std::max(0, width() - menuWidth), height());
    layoutContent();
}

void VolumeMixerView::layoutContent() {
    // Anything shorter than 80 is treated as 80, so faders keep a usable height while the view is
    // still small.
    const int height = std::max(scroll_->viewport()->height(), 80);
    // The faders' titles start below the group line and its end ticks.
    const int faderTop = kTitleAreaTop + VolumeMixerModel::kFaderTopLabelHeight + kTickHeight;
    const int titleBottom = kTitleAreaTop + VolumeMixerModel::kFaderTopLabelHeight;
    int x = kStackInset;
    for (int s = 0; s < kMixerStackCount; ++s) {
        const auto stack = static_cast<MixerStack>(s);
        QRect& rect = stackRects_[static_cast<std::size_t>(s)];
        const bool shown = !model_.stackHidden(stack);
        const int start = x;
        // For example, a shown spacer stack with three visible 40-wide faders advances x by
        // kSpacerWidth plus 120.
        if (shown && startsWithSpacer(stack)) x += kSpacerWidth;
        for (const MixerFaderEntry& entry : VolumeMixerModel::faders()) {
            if (entry.section != s) continue;
            FaderVolumeControl* fader = faders_[static_cast<std::size_t>(entry.position)];
            const bool visible = shown && !model_.faderHidden(entry.position);
            fader->setVisible(visible);
            if (!visible) continue;
            fader->setGeometry(x, faderTop, VolumeMixerModel::kFaderWidth, height - faderTop);
            x += VolumeMixerModel::kFaderWidth;
        }
        // A hidden stack advances x by nothing and gets an empty rect, which hides its caption and
        // skips its group line in Content::paintEvent.
        rect = shown && x > start ? QRect(start, 0, x - start, height) : QRect();
        if (QLabel* caption = captions_[static_cast<std::size_t>(s)]) {
            caption->setVisible(!rect.isEmpty());
            caption->setGeometry(rect.left(), kTitleAreaTop, rect.width(),
                                 VolumeMixerModel::kFaderTopLabelHeight);
        }
    }
    // The inset is added on the right as well, so the strip scrolls to a margin equal to the left
    // one.
    content_->resize(x + kStackInset, height);

    // The buttons: against their fader or group, in the top row (text just over
    // the title area's bottom) or the bottom row (just over the panel's bottom).
    for (const MixerButtonEntry& entry : VolumeMixerModel::buttons()) {
        QPushButton* b = button(entry.button);
        // Each button entry is anchored either to one fader or to a whole stack; the stack rect is
        // the one this pass has just computed.
        const QRect anchor = entry.fader ? faders_[static_cast<std::size_t>(*entry.fader)]->geometry()
                                         : stackRects_[static_cast<std::size_t>(*entry.stack)];
        const int width = b->sizeHint().width();
        int left = anchor.left();
        if (entry.align == MixerButtonEntry::Align::centre) left = anchor.center().x() - width / 2;
        // right() + 1 is the anchor's outer edge; for an anchor at 100 that is 40 wide, the
        // button's right edge ends at 140.
        if (entry.align == MixerButtonEntry::Align::right) left = anchor.right() + 1 - width;
        // With a height of 200, an under button spans 180 to 196; a top-row button ends at
        // titleBottom minus 1.
        const int bottom = entry.under ? height - kBaselineGap : titleBottom - kBaselineGap + 3;
        b->setGeometry(left, bottom - kButtonHeight, width, kButtonHeight);
        // Raising keeps buttons above the faders they overlap, so taps reach the button.
        b->raise();
    }
    content_->update();
}

void VolumeMixerView::paintEvent(QPaintEvent*) {
    // The red tint is drawn only while the mixer is locked.
    if (!locked_) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.9f, 0.0f, 0.0f, 0.2f));
}

}  // namespace tickora::sounds
