/*
 * Arranges seven transport buttons in nested box-layout stacks inside one vertical main column
 * that fills the parent view, rebuilding the rows for portrait or landscape. The base model
 * supplies the orientation, spacing, visibility flags and hidden views, and reads the height
 * through a callback that returns the parent window's height, or 0 once the parent is gone. Each
 * rearrangement empties every stack, refills it, lets the base model update, then shows the main
 * column and raises the overlay. refreshVisibility shows only views that the current arrangement
 * has placed in a layout.
 */
#include "playlists/views/PlaylistTransportLayout.h"

#include <QBoxLayout>

namespace tickora {

namespace {

// The panel's insets around the main column: none at the top, 5 elsewhere.
constexpr int kSideInset = 5;

// The static_cast relies on every stack coming from makeStack, which always gives it a QBoxLayout.
QBoxLayout* boxOf(QWidget* stack) {
    return static_cast<QBoxLayout*>(stack->layout());
}

}  // namespace

PlaylistTransportLayout::PlaylistTransportLayout(PlaylistTransportLayoutDelegate* delegate, QWidget* parentView,
                                                 QWidget* guideSizeView, QWidget* prev, QWidget* play,
                                                 QWidget* next, QWidget* dec, QWidget* tempo, QWidget* inc,
                                                 QWidget* mute, QWidget* overlayView)
    : PlaylistTransportLayoutModel(delegate,
                                   [parentView = QPointer<QWidget>(parentView)] {
                                       // The QPointer turns a destroyed parent into 0 rather than
                                       // a dangling read.
                                       return parentView ? double(parentView->window()->height()) : 0.0;
                                   }),
      parentView_(parentView),
      guideSizeView_(guideSizeView),
      prev_(prev),
      play_(play),
      next_(next),
      dec_(dec),
      tempo_(tempo),
      inc_(inc),
      mute_(mute),
      overlayView_(overlayView) {
    mainStack_ = makeStack(Qt::Vertical, "mainStackView");
    tempoAndTweakStack_ = makeStack(Qt::Horizontal, "tempoAndTweakStack");
    playAndPrevNextStack_ = makeStack(Qt::Horizontal, "playAndPrevNextStack");
    tweakStack_ = makeStack(Qt::Horizontal, "tweakStack");
    prevNextStack_ = makeStack(Qt::Horizontal, "prevNextStack");
    allButtons_ = {prev_, play_, next_, dec_, tempo_, inc_, mute_};
    for (QWidget* button : allButtons_) {
        // Buttons take the share of the row they are given, whatever their hint.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        // Each button starts as a hidden child of the parent view until an arrangement places it.
        button->setParent(parentView_);
        button->hide();
    }
    auto* panel = new QVBoxLayout(parentView_);
    // The insets are 0 at the top and kSideInset (5) on the left, right and bottom.
    panel->setContentsMargins(kSideInset, 0, kSideInset, kSideInset);
    panel->setSpacing(0);
    panel->addWidget(mainStack_);
    updateLayoutForCurrentOrientation();
}

PlaylistTransportLayout::~PlaylistTransportLayout() = default;

QWidget* PlaylistTransportLayout::makeStack(Qt::Orientation orientation, const char* name) {
    auto* stack = new QWidget(parentView_);
    stack->setObjectName(name);
    // An ignored size policy lets each stack take whatever share its row gets.
    stack->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* box = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight,
                               stack);
    box->setContentsMargins(0, 0, 0, 0);
    // The base model's spacing is read once, when the stack is made, and truncated to whole
    // pixels.
    box->setSpacing(int(spacing));
    stack->hide();
    return stack;
}

void PlaylistTransportLayout::addRow(QWidget* stack, QWidget* view, int stretch) {
    boxOf(stack)->addWidget(view, stretch);
}

// Every view leaves its row; the main column stays in the panel.
void PlaylistTransportLayout::clear() {
    for (QWidget* stack : {mainStack_.data(), tempoAndTweakStack_.data(), playAndPrevNextStack_.data(),
                           tweakStack_.data(), prevNextStack_.data()}) {
        QBoxLayout* box = boxOf(stack);
        // takeAt(0) repeats until the box is empty; deleting the item drops only the layout entry,
        // while its widget is hidden and keeps its parent.
        while (QLayoutItem* item = box->takeAt(0)) {
            if (QWidget* widget = item->widget()) widget->hide();
            delete item;
        }
    }
}

void PlaylistTransportLayout::layoutInPortrait() {
    clear();
    // Portrait rows run narrow, wide, narrow, so tempo and play get the wide share between their
    // side buttons.
    addRow(tempoAndTweakStack_, dec_, kNarrowStretch);
    addRow(tempoAndTweakStack_, tempo_, kWideStretch);
    addRow(tempoAndTweakStack_, inc_, kNarrowStretch);
    addRow(playAndPrevNextStack_, prev_, kNarrowStretch);
    addRow(playAndPrevNextStack_, play_, kWideStretch);
    addRow(playAndPrevNextStack_, next_, kNarrowStretch);
    // playOnTop decides which of the two rows comes first; mute is added last either way.
    if (visibility().playOnTop()) {
        addRow(mainStack_, playAndPrevNextStack_);
        addRow(mainStack_, tempoAndTweakStack_);
    } else {
        addRow(mainStack_, tempoAndTweakStack_);
        addRow(mainStack_, playAndPrevNextStack_);
    }
    addRow(mainStack_, mute_);
}

void PlaylistTransportLayout::layoutInLandscape() {
    clear();
    addRow(tweakStack_, dec_);
    addRow(tweakStack_, inc_);
    addRow(prevNextStack_, prev_);
    addRow(prevNextStack_, next_);
    // Landscape is a single column of five rows, tempo first and mute last, each with the default
    // stretch.
    for (QWidget* row : {tempo_.data(), tweakStack_.data(), play_.data(), prevNextStack_.data(), mute_.data()})
        addRow(mainStack_, row);
}

void PlaylistTransportLayout::updateLayoutForCurrentOrientation() {
    if (isPortrait)
        layoutInPortrait();
    else
        layoutInLandscape();
    // The base model's update runs only after the rows have been rebuilt.
    PlaylistTransportLayoutModel::updateLayoutForCurrentOrientation();
    mainStack_->show();
    // Raising after the main column is shown keeps the overlay above the freshly shown stacks.
    if (overlayView_) overlayView_->raise();
}

void PlaylistTransportLayout::refreshVisibility() {
    const HiddenViews hidden = hiddenViews();
    // Play and its row stack are never hidden by the flags.
    const std::pair<QWidget*, bool> views[] = {
        {mute_, hidden.mute},
        {tempo_, hidden.tempo},
        {inc_, hidden.inc},
        {dec_, hidden.dec},
        {tweakStack_, hidden.tweakStack},
        {tempoAndTweakStack_, hidden.tempoAndTweakStack},
        {prev_, hidden.prev},
        {next_, hidden.next},
        {prevNextStack_, hidden.prevNextStack},
        {play_, false},
        {playAndPrevNextStack_, false},
    };
    // Only views in the current arrangement show; the others stay out of sight.
    for (const auto& [view, isHidden] : views) {
        // addWidget reparents each view to the stack whose layout holds it, so a view cleared out
        // of a stack still has that parent but no index there and stays hidden.
        const bool arranged = view && view->parentWidget() && view->parentWidget()->layout() &&
                              view->parentWidget()->layout()->indexOf(view) >= 0;
        if (view) view->setVisible(arranged && !isHidden);
    }
}

void PlaylistTransportLayout::applyTransportHeight(double height) {
    // The height is rounded to the nearest pixel, e.g. 43.5 becomes 44 and 43.4 becomes 43.
    if (guideSizeView_) guideSizeView_->setFixedHeight(int(height + 0.5));
}

}  // namespace tickora
