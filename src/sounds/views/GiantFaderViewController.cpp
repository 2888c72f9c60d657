/*
 * Shows one mixer fader full size: a close button and section label, a large title, a tall fader
 * strip with tap-to-set volume buttons beside it, previous/next buttons and an optional mixer lock
 * switch. It mirrors the small fader held in miniFader. On appearing it copies that fader's
 * volume, title, font and tags into the giant fader and into GiantFaderModel, and every volume
 * change is written back to miniFader and passed on to the delegate. Moving asks the delegate for
 * the neighbouring fader by position tag and replaces miniFader with it. The controller is the
 * giant fader's own delegate, so drags arrive through volumeValueChangedTo and
 * volumeValueFinishedAt, and viewDidLoad relies on widgets that loadView creates.
 */
#include "sounds/views/GiantFaderViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/ui/AlertController.h"
#include "rhythm/tools/views/LayoutPassWatcher.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"
#include "ui/controls/CustomSwitchButton.h"
#include "ui/helpers/AlertTexts.h"

namespace tickora::sounds {

namespace {

constexpr double kTitlePointSize = 40;
// Alpha given to the Previous and Next buttons while they are disabled.
constexpr double kDisabledAlpha = 0.5;
constexpr int kStripWidth = 96;

// Dims a button as well as disabling it, so its state can be seen.
void setButtonUsable(QPushButton* button, bool usable) {
    button->setEnabled(usable);
    UIView::setAlpha(button, usable ? 1.0 : kDisabledAlpha);
}

}  // namespace

void GiantFaderViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("giantFaderView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);

    auto* top = new QHBoxLayout();
    closeButton_ = new QPushButton("Close", root);
    closeButton_->setObjectName("closeButton");
    closeButton_->setFlat(true);
    // The close button only tells the delegate; dismissing the view is left to the delegate.
    QObject::connect(closeButton_, &QPushButton::clicked, [this] { closeButton(); });
    top->addWidget(closeButton_);
    top->addStretch(1);
    seqLabel_ = new QLabel("??", root);
    seqLabel_->setObjectName("seqLabel");
    // The section label is drawn in the secondary label colour.
    seqLabel_->setStyleSheet(QString("color: %1;").arg(ColorResource::labelSecondary().color().name()));
    top->addWidget(seqLabel_);
    column->addLayout(top);

    titleLabel_ = new QLabel(root);
    titleLabel_->setObjectName("titleLabel");
    titleLabel_->setAlignment(Qt::AlignCenter);
    column->addWidget(titleLabel_);

    auto* middle = new QHBoxLayout();
    middle->setSpacing(16);
    faderOutlineView_ = new QWidget(root);
    faderOutlineView_->setObjectName("faderOutlineView");
    auto* outline = new QVBoxLayout(faderOutlineView_);
    outline->setContentsMargins(12, 12, 12, 12);
    faderStripGuideView_ = new QWidget(faderOutlineView_);
    faderStripGuideView_->setObjectName("faderStripGuideView");
    // The fader's knob is as tall as the fader is wide: a strip of this width
    // keeps a knob that a finger covers and most of the height to travel.
    faderStripGuideView_->setFixedWidth(kStripWidth);
    outline->addWidget(faderStripGuideView_, 0, Qt::AlignHCenter);
    middle->addWidget(faderOutlineView_, 1);
    // The volume buttons are a scale beside the fader: each sits level with the
    // knob at its volume, 100 at the top of the travel and 0 at the bottom, so
    // they are placed by hand whenever the fader or the column changes size.
    volumeButtons_ = new QWidget(root);
    volumeButtons_->setObjectName("faderVolButtonsStackView");
    middle->addWidget(volumeButtons_);
    column->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout();
    prevButton_ = new QPushButton("\u25C0 Previous", root);
    prevButton_->setObjectName("prevButton");
    QObject::connect(prevButton_, &QPushButton::clicked, [this] { prevFader(); });
    nextButton_ = new QPushButton("Next \u25B6", root);
    nextButton_->setObjectName("nextButton");
    QObject::connect(nextButton_, &QPushButton::clicked, [this] { nextFader(); });
    bottom->addWidget(prevButton_);
    bottom->addWidget(nextButton_);
    bottom->addStretch(1);
    mixerLockSpacer_ = new QWidget(root);
    mixerLockSpacer_->setObjectName("mixerLockSpacer");
    mixerLockSpacer_->setFixedWidth(16);
    bottom->addWidget(mixerLockSpacer_);
    mixerLockButton_ = new CustomSwitchButton(root);
    mixerLockButton_->setObjectName("mixerLockButton");
    // The switch calls mixerLockTapped, which reads the new state from the switch.
    mixerLockButton_->addAction([this] { mixerLockTapped(); });
    bottom->addWidget(mixerLockButton_);
    column->addLayout(bottom);
    setView(root);
}

void GiantFaderViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The fader is created here, inside the fixed-width strip that loadView made, and fills it
    // through a layout with no margins.
    giantFader_ = new FaderVolumeControl(faderStripGuideView_);
    giantFader_->setObjectName("giantFader");
    // This controller receives the giant fader's volume callbacks.
    giantFader_->setDelegate(this);
    auto* pin = new QVBoxLayout(faderStripGuideView_);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(giantFader_);
    UIView::addBorder(faderOutlineView_);
    mixerLockButton_->makeLockButton();
    // The lock switch and its spacer appear only if showMixerLock is already set when the view
    // loads.
    mixerLockButton_->setVisible(showMixerLock);
    mixerLockSpacer_->setVisible(showMixerLock);
    setInitialMixerLockState();
}

void GiantFaderViewController::setInitialMixerLockState() {
    // Without a delegate the lock starts off.
    const bool on = delegate ? delegate->isMixerLockOn() : false;
    mixerLockButton_->setIsOn(on);
    // The sent flag is cleared and the colour refreshed before the lock state is applied and the
    // colour refreshed again, so the strip colour reflects both changes.
    giantFader_->setHasmixerLockVolBeenSent(false);
    giantFader_->updateFaderStripColor();
    giantFader_->setIsMixerLockOn(on);
    giantFader_->updateFaderStripColor();
}

void GiantFaderViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The volume buttons are built before the first sync. viewDidAppear syncs a second time.
    addVolLabelButtons();
    updateGiantFaderFromMixerFader();
}

void GiantFaderViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    updateGiantFaderFromMixerFader();
}

void GiantFaderViewController::addVolLabelButtons() {
    if (!volumeButtonsByValue_.empty()) return;  // made at the first appearance
    int widest = 0;
    for (int volume : GiantFaderModel::volumeButtonValues()) {
        auto* button = new QPushButton(QString::number(volume), volumeButtons_);
        button->setObjectName(QString("volume%1").arg(volume));
        button->setFlat(true);
        button->setStyleSheet(QString("color: %1;").arg(ColorResource::main().color().name()));
        QObject::connect(button, &QPushButton::clicked, [this, volume] { volLabelTapped(volume); });
        button->show();
        // The column is made as wide as the widest label.
        widest = std::max(widest, button->sizeHint().width());
        volumeButtonsByValue_.push_back({volume, button});
    }
    volumeButtons_->setFixedWidth(widest);
    // Button positions depend on both the column and the fader, so a layout pass of either one
    // places them again.
    new LayoutPassWatcher(volumeButtons_, [this] { placeVolumeButtons(); });
    new LayoutPassWatcher(giantFader_, [this] { placeVolumeButtons(); });
    placeVolumeButtons();
}

void GiantFaderViewController::placeVolumeButtons() {
    // Fewer than two buttons give no spacing to size them by.
    if (volumeButtonsByValue_.size() < 2) return;
    const int width = volumeButtons_->width();
    // Buttons share the scale's height between them, so neighbours never overlap.
    const double step = std::abs(giantFader_->knobCentreYForVolume(0) - giantFader_->knobCentreYForVolume(10));
    const int height = std::max(1, std::min(volumeButtonsByValue_.front().second->sizeHint().height(), int(step)));
    for (const auto& [volume, button] : volumeButtonsByValue_) {
        // The knob centre is mapped from the fader through their common parent into the column's
        // coordinates, so each button lines up with the knob at its volume.
        const QPoint centre = giantFader_->mapTo(
            volumeButtons_->parentWidget(), QPoint(0, int(std::lround(giantFader_->knobCentreYForVolume(volume)))));
        const int y = volumeButtons_->mapFrom(volumeButtons_->parentWidget(), centre).y();
        // Each button spans the column's width and is centred on its volume's level.
        button->setGeometry(0, y - height / 2, width, height);
    }
}

void GiantFaderViewController::updateGiantFaderFromMixerFader() {
    // Without a small fader there is nothing to mirror.
    if (!miniFader) return;
    const int volume = miniFader->currentVol();
    giantFader_->setInitialVolume(volume);
    // The model gets the title, section, volume, sticking tag and position tag.
    model_.copyChannel({miniFader->titleLabelTop()->text().toStdString(), miniFader->faderSection(), volume,
                        miniFader->stickingTag(), miniFader->faderPositionTag()});
    // The channel's own font (a sticking letter keeps its glyphs), in large type.
    QFont font = miniFader->titleLabelTop()->font();
    font.setPointSizeF(kTitlePointSize);
    titleLabel_->setFont(font);
    updateTitleLabelWithVol(volume);
    // The tags are copied so that later volume callbacks and moves refer to this channel.
    giantFader_->setStickingTag(miniFader->stickingTag());
    giantFader_->setFaderPositionTag(miniFader->faderPositionTag());
}

void GiantFaderViewController::updateTitleLabelWithVol(int volume) {
    // The model builds a "title: volume%" string, for example "K: 80%".
    model_.setVolume(volume);
    titleLabel_->setText(QString::fromStdString(model_.titleText()));
    seqLabel_->setText(QString::fromStdString(model_.faderSection()));
}

void GiantFaderViewController::markLockedVolume(bool sent) {
    // The sent flag decides the strip colour, which is refreshed straight away.
    giantFader_->setHasmixerLockVolBeenSent(sent);
    giantFader_->updateFaderStripColor();
}

void GiantFaderViewController::closeButton() {
    if (delegate) delegate->giantFaderDidFinish();
}

// A volume button acts like a finished drag. Both faders are set, then the delegate gets the
// change and the finish with the giant fader's sticking tag, and the volume is marked as sent in
// between.
void GiantFaderViewController::volLabelTapped(int volume) {
    giantFader_->setInitialVolume(volume);
    updateTitleLabelWithVol(volume);
    if (miniFader) miniFader->setInitialVolume(volume);
    const std::uint32_t tag = giantFader_->stickingTag();
    if (delegate) delegate->volumeValueChangedTo(volume, tag);
    markLockedVolume(true);
    if (delegate) delegate->volumeValueFinishedAt(volume, tag);
}

void GiantFaderViewController::moveToAdjacentFader(bool previous) {
    FaderVolumeControl* found = nullptr;
    if (delegate) {
        // The neighbour is looked up from the current position tag. The model is told whether a
        // neighbour was found so it can update the move buttons.
        const std::uint32_t position = giantFader_->faderPositionTag();
        found = previous ? delegate->previousFaderFromFaderTag(position)
                         : delegate->nextFaderFromFaderTag(position);
    }
    model_.moveFinished(previous, found != nullptr);
    if (found) {
        // The new channel's volume has not been sent yet, so it is marked as not sent.
        miniFader = found;
        updateGiantFaderFromMixerFader();
        markLockedVolume(false);
    }
    // The buttons are refreshed even when no neighbour was found.
    showMoveButtons();
}

void GiantFaderViewController::showMoveButtons() {
    setButtonUsable(prevButton_, model_.prevEnabled());
    setButtonUsable(nextButton_, model_.nextEnabled());
}

void GiantFaderViewController::mixerLockTapped() {
    // The switch has already flipped when this runs, so on is the new state.
    const bool on = mixerLockButton_->isOn();
    if (delegate) delegate->setMixerLock(on);
    giantFader_->setHasmixerLockVolBeenSent(false);
    giantFader_->updateFaderStripColor();
    giantFader_->setIsMixerLockOn(on);
    giantFader_->updateFaderStripColor();
    // The alert appears only when the lock is switched on, and stops for good once the user picks
    // the don't-tell-me-again action.
    if (!GiantFaderModel::shouldShowMixerLockAlert(on)) return;
    InfoAlert::alertFromVC(
        sharedFromThis(), std::string(GiantFaderModel::kMixerLockAlertTitle),
        std::string(GiantFaderModel::kMixerLockAlertMessage),
        {AlertAction::actionWithTitle("OK", AlertAction::Style::Default),
         AlertAction::actionWithTitle(kAlertDontTellMeAgain, AlertAction::Style::Default,
                                      [](AlertAction&) { GiantFaderModel::dontShowMixerLockAlertAgain(); })},
        false);
}

void GiantFaderViewController::faderWasTapped(FaderVolumeControl&) {
    // Under mixer lock, a tap sends the small fader's current volume again as a finished value.
    if (delegate && giantFader_ && delegate->isMixerLockOn()) applyMixerLockValue();
}

void GiantFaderViewController::applyMixerLockValue() {
    if (!miniFader) return;
    // The volume comes from miniFader, which volumeValueChangedTo keeps in step with the giant
    // fader.
    if (delegate) delegate->volumeValueFinishedAt(miniFader->currentVol(), miniFader->stickingTag());
    markLockedVolume(true);
}

void GiantFaderViewController::volumeValueChangedTo(int value, std::uint32_t tag) {
    // During a drag the title, the small fader and the delegate are updated, and the tag is passed
    // through unchanged.
    updateTitleLabelWithVol(value);
    if (miniFader) miniFader->setInitialVolume(value);
    if (delegate) delegate->volumeValueChangedTo(value, tag);
}

void GiantFaderViewController::volumeValueFinishedAt(int value, std::uint32_t tag) {
    // The volume is marked as sent before the final value is passed on.
    markLockedVolume(true);
    if (delegate) delegate->volumeValueFinishedAt(value, tag);
}

}  // namespace tickora::sounds
