/*
 * Base for the line editor's modal panels: a translucent root that fills the window, a cover over
 * it that cuts holes to show parts of the rhythm screen, and a margined column on top that
 * buildPanel fills. refresh updates the controls through refreshControls and then rebuilds the
 * holes from reveals(). viewDidAppear rebuilds the holes again once the screen beneath has its
 * final layout. Shared helpers make buttons, labels, a Cancel/Done row and alerts whose handlers
 * may be empty.
 */
#include "rhythm/lines/views/LinePanelViewController.h"

#include <QResizeEvent>

#include "platform/ui/AlertController.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {

namespace {

constexpr int kBodyMargin = 12;
constexpr int kBodySpacing = 8;
constexpr int kButtonHeight = 36;

// The panel's root: keeps the cover over the whole window as it resizes.
class PanelRootView : public QWidget {
  public:
    QWidget* cover = nullptr;

  protected:
    // The cover is resized with the root on every resize, so the holes it cuts stay lined up with
    // the window beneath.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (cover) cover->setGeometry(rect());
    }
};

}  // namespace

LinePanelViewController::LinePanelViewController(LinePanelTargets targets, double minWidth, double minHeight,
                                                 bool alignRight)
    : targets_(std::move(targets)), minWidth_(minWidth), minHeight_(minHeight), alignRight_(alignRight) {
    // Over-full-screen presentation keeps the screen beneath on show through the translucent root,
    // which the revealed holes depend on.
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void LinePanelViewController::loadView() {
    auto* root = new PanelRootView();
    root->setObjectName("linePanelRoot");
    root->setAttribute(Qt::WA_TranslucentBackground);
    // The cover is created before mainStackView_, and in Qt later siblings paint on top, so the
    // panel's column sits above the cover rather than under it.
    holedView_ = new CoverForItemReveal(root);
    holedView_->met0 = targets_.met0;
    holedView_->met1 = targets_.met1;
    root->cover = holedView_;
    mainStackView_ = new QWidget(root);
    mainStackView_->setObjectName("mainStackView");
    auto* body = new QVBoxLayout(mainStackView_);
    body->setContentsMargins(kBodyMargin, kBodyMargin, kBodyMargin, kBodyMargin);
    body->setSpacing(kBodySpacing);
    buildPanel(body);
    setView(root);
    // The constraints are installed only after buildPanel has filled the column, so they size the
    // finished content against minWidth_ and minHeight_.
    UIView::installConstraintsForModalControlView(mainStackView_, minWidth_, minHeight_, alignRight_);
    // Refreshing here gives the controls their starting state at load; the holes may still be
    // placed against an unfinished layout until viewDidAppear redoes them.
    refresh();
}

void LinePanelViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // The rhythm panels are laid out by now.
    updateHoles();
}

void LinePanelViewController::refresh() {
    // Before loadView there are neither controls nor a cover, so calls made that early do nothing.
    if (!holedView_) return;
    refreshControls();
    updateHoles();
}

void LinePanelViewController::updateHoles() {
    if (!holedView_) return;
    // All holes are cleared first, so repeated refreshes replace the set instead of adding to it.
    holedView_->removeAllHoles();
    for (const Reveal& r : reveals()) {
        switch (r.part) {
            case RevealPart::rhythm:
                holedView_->revealRhythmWithMet(r.met, r.linkMets);
                break;
            case RevealPart::accents:
                holedView_->revealAccentsWithMet(r.met, r.linkMets);
                break;
            case RevealPart::swing:
                holedView_->revealSwingWithMet(r.met, r.linkMets);
                break;
            case RevealPart::sounds:
                holedView_->revealSoundsWithMet(r.met, r.line, r.linkMets);
                break;
            case RevealPart::shuffleLockView:
                holedView_->revealView(targets_.mainScreenShuffleLockView);
                break;
        }
    }
}

void LinePanelViewController::presentChoices(ViewController& on, const std::string& title,
                                             const std::string& message, std::vector<AlertChoice> actions) {
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    // A single action is always given the cancel style. Otherwise only an action titled exactly
    // "Cancel" is: for example, "Delete" and "Cancel" become default and cancel, while a lone "OK"
    // becomes cancel.
    const bool single = actions.size() == 1;
    for (auto& action : actions) {
        const auto style =
            action.title == "Cancel" || single ? AlertAction::Style::Cancel : AlertAction::Style::Default;
        alert->addAction(
            AlertAction::actionWithTitle(action.title, style, [handler = action.handler](AlertAction&) {
                if (handler) handler();
            }));
    }
    on.present(alert, true);
}

void LinePanelViewController::presentAlert(const std::string& title, const std::string& message,
                                           std::vector<AlertChoice> actions) {
    presentChoices(*this, title, message, std::move(actions));
}

void LinePanelViewController::openHelpPage(const std::string& key) {
    if (targets_.openHelpPage) targets_.openHelpPage(key);
}

// A user dismissal is routed through cancelTouched, so it behaves like the Cancel button;
// returning true reports the request as handled.
bool LinePanelViewController::handleUserDismissRequest() {
    cancelTouched();
    return true;
}

PushButton* LinePanelViewController::makeButton(const char* name, const std::string& title,
                                                std::function<void()> action) {
    auto* button = new PushButton(mainStackView_);
    button->setObjectName(name);
    button->setTitle(title);
    button->setMinimumHeight(kButtonHeight);
    button->addAction(PushButton::ControlEvent::TouchUpInside, std::move(action));
    return button;
}

QLabel* LinePanelViewController::makeLabel(const char* name, const std::string& text) {
    auto* label = new QLabel(QString::fromStdString(text), mainStackView_);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

void LinePanelViewController::addCancelAndDone(QVBoxLayout* body, std::function<void()> done) {
    auto* row = new QHBoxLayout();
    row->addWidget(makeButton("cancelButton", "Cancel", [this] { cancelTouched(); }));
    row->addWidget(makeButton("doneButton", "Done", std::move(done)));
    // The stretch added before the row pushes Cancel and Done to the bottom of the column,
    // whatever the panel built above them.
    body->addStretch(1);
    body->addLayout(row);
}

}  // namespace tickora
