/*
 * Builds the letter mover's screen and keeps it lined up over the line editor. loadView makes a
 * translucent root holding the hole cover, two transparent look-alike buttons wired to cancel and
 * done, and the letter row. viewDidLoad fills the row from the model's used letters with
 * multi-select on. placeOverEditor runs on each root resize and on appearing: it cuts the holes
 * again and moves the buttons and row onto the editor widgets' places. Toggling a letter hands the
 * whole selected set to the model.
 */
#include "rhythm/tools/views/PullStickingLettersViewController.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"

namespace tickora {

namespace {

// The mover's root: the cover follows its size, and the rest is laid again.
class MoverRootView : public QWidget {
  public:
    // Runs after the base resize, so the root's new rect is already in place when the cover and
    // buttons are laid out.
    std::function<void()> onResize;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize) onResize();
    }
};

}  // namespace

PullStickingLettersViewController::PullStickingLettersViewController(PullStickingLettersInputs inputs)
    : model_(std::move(inputs)) {
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void PullStickingLettersViewController::loadView() {
    auto* root = new MoverRootView();
    root->setObjectName("pullStickingLettersRoot");
    root->setAttribute(Qt::WA_TranslucentBackground);
    // The cover is the root's first child, so the buttons and letter row made after it are stacked
    // above it.
    holedView_ = new CoverForItemReveal(root);

    // The look-alike buttons lie exactly over the editor's own, which show
    // through their holes: they only take the clicks, so what the user sees is
    // the editor's Cancel and Done, in the bar's own look.
    const auto faux = [root](const char* name, const char* title) {
        auto* button = new QPushButton(QString::fromUtf8(title), root);
        button->setObjectName(name);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet("QPushButton { color: transparent; background: transparent; border: none; }");
        return button;
    };
    fauxCancelButton_ = faux("fauxCancelButton", "Cancel");
    fauxDoneButton_ = faux("fauxDoneButton", "Done");
    // The root is the context object, so both connections end when the root is destroyed.
    QObject::connect(fauxCancelButton_, &QPushButton::clicked, root, [this] { cancel(); });
    QObject::connect(fauxDoneButton_, &QPushButton::clicked, root, [this] { done(); });

    controlsView_ = new QWidget(root);
    controlsView_->setObjectName("controlsView");
    controlsView_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(controlsView_);
    layout->setContentsMargins(0, 4, 0, 4);
    availableStickingLetters_ = new SegmentedStackView(controlsView_);
    availableStickingLetters_->setObjectName("availableStickingLetters");
    availableStickingLetters_->setButtonFont(assets::font("Roruzaze-Rave", 28));
    layout->addWidget(availableStickingLetters_);

    // Set only after every child exists, because placeOverEditor uses the cover, the buttons and
    // the row.
    root->onResize = [this] { placeOverEditor(); };
    setView(root);
}

void PullStickingLettersViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    std::vector<SegmentedStackView::NameAndTag> pairs;
    for (const StickingLabel& l : model_.usedSoundNamesAndTags()) pairs.emplace_back(l.label, l.slot);
    // One column per letter, but never fewer than one, so an editor with no used letters still
    // gets a one-column row.
    availableStickingLetters_->setupWithNamesAndTags(pairs, std::max<int>(int(pairs.size()), 1));
    availableStickingLetters_->setMultiSelectEnabled(true);
    availableStickingLetters_->setDelegate(this);
}

void PullStickingLettersViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    placeOverEditor();
}

// Maps the widget's top-left from its parent, through global coordinates, into the root, and keeps
// the widget's size. For example, a button at (10,5) in a bar at global (0,40), with the root at
// global (0,0), gives (10,45). A null widget, a parentless widget or a missing view gives an empty
// rect.
QRect PullStickingLettersViewController::frameInView(QWidget* widget) {
    if (!widget || !widget->parentWidget() || !view()) return {};
    return QRect(view()->mapFromGlobal(widget->parentWidget()->mapToGlobal(widget->geometry().topLeft())),
                 widget->size());
}

void PullStickingLettersViewController::placeOverEditor() {
    if (!view() || !holedView_) return;
    // The cover spans the whole root, and its holes are cleared and cut again on each pass, so
    // repeated resizes don't pile up old holes.
    holedView_->setGeometry(view()->rect());
    holedView_->removeAllHoles();
    for (QWidget* shown : {editorCancel_.data(), editorDone_.data(), rhythmDisplayView_.data()})
        holedView_->revealView(shown);

    fauxCancelButton_->setGeometry(frameInView(editorCancel_));
    fauxDoneButton_->setGeometry(frameInView(editorDone_));
    // A look-alike button is hidden when its editor button was never set or has been destroyed,
    // because its rect would then be empty.
    fauxCancelButton_->setVisible(editorCancel_);
    fauxDoneButton_->setVisible(editorDone_);

    // The letters sit right under the visible display, as wide as it.
    const QRect display = frameInView(rhythmDisplayView_);
    // With no display place, the row keeps its last geometry.
    if (!display.isEmpty())
        controlsView_->setGeometry(display.left(), display.bottom() + 1, display.width(), kLetterRowHeight);
    // The buttons and row are raised on every pass so they stay above the cover and can take
    // clicks.
    fauxCancelButton_->raise();
    fauxDoneButton_->raise();
    controlsView_->raise();
}

void PullStickingLettersViewController::buttonTappedForControl(SegmentedStackView& control, int,
                                                               const std::string&) {
    // The whole selected set is reported each time, not just the tapped tag; the tags widen from
    // int to int64 for the model.
    const std::set<int>& tags = control.indexesOfSelectedButtons();
    model_.selectionChangedTo(std::set<std::int64_t>(tags.begin(), tags.end()));
}

}  // namespace tickora
