/*
 * Serves the menus-and-prompts model as its view. The presenter registers with the model on
 * construction and unregisters on destruction. Heads-up displays are shown in a host pane or in
 * the screen's view and tracked by id in a map of guarded pointers. At most one tool tip is open
 * at a time, tracked in `tip_`. Menu buttons ask the model for a description each time they open
 * and render it through `MenuDescriptionRenderer`. Refresh requests from the model run the
 * closures the screen installed.
 */
#include "main/screen/MenusAndPromptsPresenter.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "app/navigation/AlertRequestPresenter.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "platform/ui/AlertController.h"
#include "ui/controls/MenuButtons.h"

namespace tickora {

namespace {

// Pixel size of the icon font used in the details line of info-style displays.
constexpr double kIconFontDetailsSize = 13;

}  // namespace

MenusAndPromptsPresenter::MenusAndPromptsPresenter(ViewController& screen, MenusAndPrompts& model)
    : screen_(screen), model_(model) {
    // From here on the model can call back into this object, until the destructor clears it.
    model_.setView(this);
}

MenusAndPromptsPresenter::~MenusAndPromptsPresenter() {
    model_.setView(nullptr);
    // The delegate is cleared so that a bubble dismissed later does not report to a destroyed
    // presenter.
    if (tip_) tip_->setDelegate(nullptr);
}

void MenusAndPromptsPresenter::configureMenuButton(Button* button, std::int64_t menuType) {
    // The closure holds the model by pointer. It returns nullptr when the model has no menu for
    // that type.
    MenusAndPrompts* model = &model_;
    wireMenuButton(button, [model, menuType]() -> MenuPtr {
        const auto description = model->menuForType(menuType);
        return description ? MenuDescriptionRenderer::menuFromDescription(*description) : nullptr;
    });
}

void MenusAndPromptsPresenter::presentAlert(const AlertRequest& request) {
    AlertRequestPresenter::presentAlertOver(screen_, request);
}

void MenusAndPromptsPresenter::showHeadsUp(HeadsUpId id, const HeadsUpRequest& request) {
    // The display goes to whichever host is in sight. If none can be created, nothing is recorded.
    HUD* hud = HUD::showHUDAddedTo(headsUpHostInSight());
    if (!hud) return;
    hud->setMode(HUD::Mode::Text);
    // The display is named "hud" plus the id, for example "hud3".
    hud->setObjectName(QString("hud%1").arg(id));
    if (request.infoStyle) {
        // Applies only when the display has a child named "hudDetails".
        if (auto* details = hud->findChild<QLabel*>("hudDetails")) {
            QFont font("FontAwesome");
            font.setPixelSize(int(kIconFontDetailsSize));
            details->setFont(font);
        }
    }
    if (request.withOkButton) {
        auto* ok = new QPushButton(QObject::tr("OK"), hud);
        ok->setObjectName("hudOkButton");
        hud->layout()->addWidget(ok);
        MenusAndPrompts* model = &model_;
        // The button belongs to the display and asks the model to hide its current display, not
        // necessarily this id.
        QObject::connect(ok, &QPushButton::clicked, hud, [model] { model->huds().hideCurrentHud(); });
    } else {
        // Touches reach what lies under a display without a button.
        hud->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    hud->setLabelText(request.title);
    hud->setDetailsLabelText(request.subtitle.value_or(std::string()));
    // A second show with the same id overwrites the entry, so `hideHeadsUp` then reaches only the
    // newest display.
    huds_[id] = hud;
}

// The pane given for the displays while the user can see it (a scrolling layout
// may have paged it away); else the whole screen.
QWidget* MenusAndPromptsPresenter::headsUpHostInSight() const {
    QWidget* screen = screen_.view();
    QWidget* host = headsUpHost_.data();
    if (!host || !host->isVisible() || !screen->isAncestorOf(host)) return screen;
    // Example: a host at x 800, 400 wide, on a 1024-wide screen has its centre at 1000 and is
    // used. Paged to x 1100, its centre at 1300 falls outside and the screen is used.
    const QRect inScreen(host->mapTo(screen, QPoint(0, 0)), host->size());
    return screen->rect().contains(inScreen.center()) ? host : screen;
}

void MenusAndPromptsPresenter::hideHeadsUp(HeadsUpId id) {
    const auto found = huds_.find(id);
    if (found == huds_.end()) return;
    // The guarded pointer is null if the display already deleted itself. The entry is erased
    // either way.
    if (found->second) found->second->hideAnimated(true);
    huds_.erase(found);
}

HUD* MenusAndPromptsPresenter::headsUp(HeadsUpId id) const {
    const auto found = huds_.find(id);
    return found == huds_.end() ? nullptr : found->second.data();
}

QWidget* MenusAndPromptsPresenter::control(const std::string& outlet) const {
    QWidget* root = screen_.view();
    QWidget* found = root ? root->findChild<QWidget*>(QString::fromStdString(outlet)) : nullptr;
    // A hidden control counts as absent, so `hasControl` is false and a tool tip points at the
    // container instead.
    return found && found->isVisible() ? found : nullptr;
}

bool MenusAndPromptsPresenter::hasControl(const std::string& outlet) const {
    return control(outlet) != nullptr;
}

void MenusAndPromptsPresenter::showToolTip(const ToolTipRequest& request) {
    // Any open bubble is closed first, keeping to one tip at a time.
    hideToolTip();
    QWidget* container = screen_.view();
    auto* tip = new MyPopTipView(request.text, container);
    tip->setDelegate(this);
    // Tapping elsewhere does not close the bubble; it goes by user dismissal or the timer.
    tip->setDismissTapAnywhere(false);
    QWidget* anchor = control(request.anchor);
    tip->presentPointingAtView(anchor ? anchor : container, container, true);
    // A `dismissAfter` of zero or less leaves the bubble up until it is closed.
    if (request.dismissAfter > 0) tip->autoDismissAnimated(true, request.dismissAfter);
    tip_ = tip;
}

void MenusAndPromptsPresenter::hideToolTip() {
    if (tip_) {
        // The delegate is cleared before dismissing, so closing from code is not reported to the
        // model as a user dismissal.
        tip_->setDelegate(nullptr);
        tip_->dismissAnimated(false);
    }
    tip_ = nullptr;
}

void MenusAndPromptsPresenter::popTipViewWasDismissedByUser(MyPopTipView* view) {
    // The pointer is cleared only if it is this bubble, but the model hears of every user
    // dismissal.
    if (view == tip_) tip_ = nullptr;
    model_.tips().popTipViewWasDismissedByUser();
}

void MenusAndPromptsPresenter::updateStaticUI() {
    // Does nothing until the screen installs a refresh.
    if (staticRefresh_) staticRefresh_();
}

void MenusAndPromptsPresenter::updateMultiplierImage() {
    if (multiplierRefresh_) multiplierRefresh_();
}

}  // namespace tickora
