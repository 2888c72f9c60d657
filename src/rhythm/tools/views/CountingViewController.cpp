/*
 * The counting panel is built in two stages. loadView creates only a root and a hidden container,
 * each with a layout watcher. doHeavyLoading then adds the ⚡️ button and one CirclePushButton per
 * model button. After that, every layout pass of the container schedules layOutButtons after the
 * model's delay and cancels any pass still pending. layOutButtons places the buttons from the
 * model's computed layout around the container's centre. Taps go to the model, which also decides
 * which button flashes for a sound. Deferred work checks a copy of the alive_ token before
 * touching the controller.
 */
#include "rhythm/tools/views/CountingViewController.h"

#include <QEvent>

#include <cmath>

#include "engine/SamplePlayer.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "rhythm/tools/views/LayoutPassWatcher.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "sounds/MelodicSounds.h"

namespace tickora {

CountingViewController::CountingViewController(CountingPanelModel::Sounds sounds) : model_(std::move(sounds)) {}

CountingViewController::~CountingViewController() {
    // Cancelling both tokens here stops a pending layout and a later alert answer from using the
    // destroyed controller.
    alive_.cancel();
    pendingLayout_.cancel();
}

std::shared_ptr<CountingViewController> CountingViewController::instantiateObjc() {
    CountingPanelModel::Sounds sounds;
    sounds.table = sounds::MelodicSounds::shared().arrayOfStaticVoiceCountFilesAndNames;
    sounds.preferredLanguageFileName = &sounds::MelodicSounds::fileNameWithPreferredLanguageAppliedTo;
    sounds.playSoundWithName = [](const std::string& name) { engine::SamplePlayer::shared().playSoundWithName(name); };
    return std::make_shared<CountingViewController>(std::move(sounds));
}

void CountingViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("countingView");
    // The panel's rounded corners (radius 15), drawn by the style sheet.
    root->setAttribute(Qt::WA_StyledBackground);
    // A rounded background needs WA_StyledBackground to be drawn for a plain QWidget.
    root->setStyleSheet(QString("#countingView { border-radius: %1px; }").arg(kCornerRadius));
    container_ = new QWidget(root);
    container_->setObjectName("circleContainerView");
    container_->hide();
    // Keeps the container filling the root on each of the root's layout passes.
    new LayoutPassWatcher(root, [this] {
        if (container_) container_->setGeometry(container_->parentWidget()->rect());
    });
    // Each layout pass of the container starts viewWillLayoutSubviews, which places the buttons
    // once they exist.
    new LayoutPassWatcher(container_, [this] { viewWillLayoutSubviews(); });
    setView(root);
}

void CountingViewController::doHeavyLoading() {
    // Calling this more than once does nothing, so the buttons are never built twice.
    if (heavyLoadingDone_) return;
    // Calling view() before container_ is used makes sure loadView has run.
    view();
    container_->setGeometry(view()->rect());
    container_->show();
    autoCountingButton_ = new CirclePushButton(container_);
    autoCountingButton_->setObjectName("autoCountingButton");
    autoCountingButton_->setTitle(CountingPanelModel::kAutoCountingTitle);
    // The ⚡️ button asks for confirmation first, through applyAutoCounting.
    autoCountingButton_->addAction(PushButton::ControlEvent::TouchUpInside, [this] { applyAutoCounting(); });
    autoCountingButton_->resize(int(CountingPanelModel::kAutoCountingButtonWidth),
                                int(CountingPanelModel::kAutoCountingButtonWidth));
    autoCountingButton_->show();
    setupButtons();
    heavyLoadingDone_ = true;
    // Passes that came earlier returned early, so the buttons are placed here once they are built.
    viewWillLayoutSubviews();
}

void CountingViewController::setupButtons() {
    allButtons_.clear();
    for (std::size_t i = 0; i < model_.buttonCount(); ++i) {
        // The tagged constructor is used, and the real tag from the model replaces it two lines
        // below.
        auto* button = new CirclePushButton(1, container_);
        const auto tag = CountingPanelModel::tagForButton(i);
        button->setTag(int(tag));
        button->setObjectName(QString("count%1").arg(tag));
        button->setTitle(model_.titleForButton(i));
        button->resize(int(CountingPanelModel::kButtonWidth), int(CountingPanelModel::kButtonWidth));
        // The tag is read when the button is tapped, from the button captured here.
        button->addAction(PushButton::ControlEvent::TouchUpInside, [this, button] {
            button->flashButton();
            model_.countButtonClicked(button->tag());
        });
        button->show();
        allButtons_.push_back(button);
    }
}

void CountingViewController::viewWillLayoutSubviews() {
    // Before the buttons are built there is nothing to place.
    if (!heavyLoadingDone_) return;
    // Placed a tenth of a second later, once the container has its final size;
    // a newer pass replaces a pending one.
    pendingLayout_.cancel();
    // The copy of alive_ captured by the delayed call sees the destructor's cancellation, so the
    // call does not run layOutButtons on a dead controller.
    const CancelToken alive = alive_;
    pendingLayout_ = asyncAfterCancellable(DispatchQueue::main(), CountingPanelModel::kLayoutDelay, [this, alive] {
        if (!alive.isCancelled()) layOutButtons();
    });
}

void CountingViewController::layOutButtons() {
    if (!container_ || allButtons_.empty()) return;
    const QSize size = container_->size();
    // The layout is kept so currentLayout() can report it. Its placements are indexed like
    // allButtons_.
    layout_ = CountingPanelModel::layoutForContainer(size.width(), size.height(), allButtons_.size());
    if (layout_->twoRings) devlog("Radius = %f", layout_->radius);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double half = CountingPanelModel::kButtonWidth / 2;
    for (std::size_t i = 0; i < allButtons_.size(); ++i) {
        // Each placement is an offset from the centre to the button's centre; subtracting half the
        // button width gives its top-left corner. For example, in a 300×200 container, dx = 50
        // puts a 40-wide button's left edge at 150 + 50 - 20 = 180.
        const auto& place = layout_->placements[i];
        allButtons_[i]->move(int(std::lround(centre.x() + place.dx - half)),
                             int(std::lround(centre.y() + place.dy - half)));
    }
    const double autoHalf = CountingPanelModel::kAutoCountingButtonWidth / 2;
    // The ⚡️ button always sits at the exact centre.
    autoCountingButton_->move(int(std::lround(centre.x() - autoHalf)), int(std::lround(centre.y() - autoHalf)));
}

void CountingViewController::flashCountingButtonWithSoundNum(std::int64_t soundNum, bool shouldPlay) {
    // The model chooses the button and plays the sound. An empty result leaves every button
    // unflashed.
    if (const auto index = model_.flashCountingButtonWithSoundNum(soundNum, shouldPlay)) {
        flashButtonAtIndexWithIndex(*index);
    }
}

void CountingViewController::flashButtonAtIndexWithIndex(std::size_t index) {
    // An index past the last button is ignored.
    if (index < allButtons_.size()) allButtons_[index]->flashButton();
}

void CountingViewController::applyAutoCounting() {
    const CancelToken alive = alive_;
    InfoAlert::alertFromVC(
        sharedFromThis(), std::string(CountingPanelModel::kAutoCountingAlertTitle),
        std::string(CountingPanelModel::kAutoCountingAlertMessage),
        {AlertAction::actionWithTitle(CountingPanelModel::kCancelTitle, AlertAction::Style::Cancel),
         AlertAction::actionWithTitle(CountingPanelModel::kDoItTitle, AlertAction::Style::Default,
                                      [this, alive](AlertAction&) {
                                          // Only "do it" acts. Cancel has no handler, and an
                                          // answer given after the controller is gone is dropped.
                                          if (!alive.isCancelled()) model_.autoCountingConfirmed();
                                      })},
        false);
}

}  // namespace tickora
