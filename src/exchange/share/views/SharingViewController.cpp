/*
 * Presents the screen its closure builds from a zero-size anchor, but only while the binding reads
 * true and nothing is already presented. After each change of an observed model, it reruns that
 * check on the next main-queue turn.
 */
#include "exchange/share/views/SharingViewController.h"

#include <QWidget>

#include "platform/DispatchQueue.h"

namespace tickora {

SharingViewController::SharingViewController(Binding<bool> isPresenting, Content content)
    : isPresenting_(std::move(isPresenting)), content_(std::move(content)) {}

void SharingViewController::loadView() {
    auto* anchor = new QWidget;
    anchor->setObjectName("SharingViewControllerAnchor");
    // Zero size, so the anchor takes no room in its host's layout.
    anchor->setFixedSize(0, 0);
    setView(anchor);
}

void SharingViewController::update() {
    // One screen at a time from this anchor, however often the inputs change.
    if (!isPresenting_() || !content_ || presentedViewController()) return;
    if (auto controller = content_()) present(std::move(controller), true);
}

void SharingViewController::observe(ObservableObject& model) {
    // The queued block holds alive_ only weakly. Because alive_ dies with this controller, update
    // never runs on a destroyed one.
    std::weak_ptr<bool> alive = alive_;
    observation_ = model.objectWillChange().sink([this, alive] {
        DispatchQueue::main().async([this, alive] {
            if (alive.lock()) update();
        });
    });
}

}  // namespace tickora
