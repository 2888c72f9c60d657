#include "main/screen/MenusAndPromptsPresenter.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "main/screen/MenuDescriptionRenderer.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/controls/MenuButtons.h"

namespace tickora {

namespace {

constexpr double kIconFontDetailsSize = 13;

std::optional<std::string> shown(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace

MenusAndPromptsPresenter::MenusAndPromptsPresenter(ViewController& screen, MenusAndPrompts& model)
    : screen_(screen), model_(model) {
    model_.setView(this);
}

MenusAndPromptsPresenter::~MenusAndPromptsPresenter() {
    model_.setView(nullptr);
    if (tip_) tip_->setDelegate(nullptr);
}

void MenusAndPromptsPresenter::configureMenuButton(Button* button, std::int64_t menuType) {
    MenusAndPrompts* model = &model_;
    wireMenuButton(button, [model, menuType]() -> MenuPtr {
        const auto description = model->menuForType(menuType);
        return description ? MenuDescriptionRenderer::menuFromDescription(*description) : nullptr;
    });
}

void MenusAndPromptsPresenter::presentAlert(const AlertRequest& request) { presentAlertOver(screen_, request); }

AlertAction::Style MenusAndPromptsPresenter::styleOf(AlertButton::Style style) {
    switch (style) {
        case AlertButton::Style::Cancel:
            return AlertAction::Style::Cancel;
        case AlertButton::Style::Destructive:
            return AlertAction::Style::Destructive;
        case AlertButton::Style::Default:
            break;
    }
    return AlertAction::Style::Default;
}

void MenusAndPromptsPresenter::presentAlertOver(ViewController& screen, const AlertRequest& request) {
    // Over whatever the screen shows already.
    ViewController* presenter = &screen;
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController().get();
    if (!request.textField) {
        // Buttons only: the shared alert presenter's form.
        std::vector<AlertActionPtr> actions;
        for (const AlertButton& button : request.buttons)
            actions.push_back(AlertAction::actionWithTitle(
                button.title, styleOf(button.style), [handler = button.handler](AlertAction&) {
                    if (handler) handler({});
                }));
        InfoAlert::alertFromVC(presenter->sharedFromThis(), shown(request.title), shown(request.message),
                               std::move(actions), false);
        return;
    }
    auto alert = AlertController::alertControllerWithTitle(shown(request.title), shown(request.message),
                                                           AlertController::Style::Alert);
    std::weak_ptr<AlertController> weak = alert;
    if (request.textField) {
        const AlertTextField field = *request.textField;
        alert->addTextFieldWithConfigurationHandler([field](QLineEdit* edit) {
            edit->setPlaceholderText(QString::fromStdString(field.placeholder));
            edit->setText(QString::fromStdString(field.text));
            edit->setClearButtonEnabled(field.clearButtonAlwaysShown);
            QPointer<QLineEdit> guarded(edit);
            DispatchQueue::main().asyncAfter(field.focusDelay, [guarded] {
                if (guarded) guarded->setFocus(Qt::OtherFocusReason);
            });
        });
    }
    for (const AlertButton& button : request.buttons) {
        alert->addAction(AlertAction::actionWithTitle(
            button.title, styleOf(button.style), [weak, handler = button.handler](AlertAction&) {
                if (!handler) return;
                std::string typed;
                if (const auto strong = weak.lock(); strong && !strong->textFields().empty())
                    typed = strong->textFields().front()->text().toStdString();
                handler(typed);
            }));
    }
    presenter->present(alert, true);
}

void MenusAndPromptsPresenter::showHeadsUp(HeadsUpId id, const HeadsUpRequest& request) {
    HUD* hud = HUD::showHUDAddedTo(headsUpHostInSight());
    if (!hud) return;
    hud->setMode(HUD::Mode::Text);
    hud->setObjectName(QString("hud%1").arg(id));
    if (request.infoStyle) {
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
        QObject::connect(ok, &QPushButton::clicked, hud, [model] { model->huds().hideCurrentHud(); });
    } else {
        // Touches reach what lies under a display without a button.
        hud->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    hud->setLabelText(request.title);
    hud->setDetailsLabelText(request.subtitle.value_or(std::string()));
    huds_[id] = hud;
}

// The pane given for the displays while the user can see it (a scrolling layout
// may have paged it away); else the whole screen.
QWidget* MenusAndPromptsPresenter::headsUpHostInSight() const {
    QWidget* screen = screen_.view();
    QWidget* host = headsUpHost_.data();
    if (!host || !host->isVisible() || !screen->isAncestorOf(host)) return screen;
    const QRect inScreen(host->mapTo(screen, QPoint(0, 0)), host->size());
    return screen->rect().contains(inScreen.center()) ? host : screen;
}

void MenusAndPromptsPresenter::hideHeadsUp(HeadsUpId id) {
    const auto found = huds_.find(id);
    if (found == huds_.end()) return;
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
    return found && found->isVisible() ? found : nullptr;
}

bool MenusAndPromptsPresenter::hasControl(const std::string& outlet) const {
    return control(outlet) != nullptr;
}

void MenusAndPromptsPresenter::showToolTip(const ToolTipRequest& request) {
    hideToolTip();
    QWidget* container = screen_.view();
    auto* tip = new MyPopTipView(request.text, container);
    tip->setDelegate(this);
    tip->setDismissTapAnywhere(false);
    QWidget* anchor = control(request.anchor);
    tip->presentPointingAtView(anchor ? anchor : container, container, true);
    if (request.dismissAfter > 0) tip->autoDismissAnimated(true, request.dismissAfter);
    tip_ = tip;
}

void MenusAndPromptsPresenter::hideToolTip() {
    if (tip_) {
        tip_->setDelegate(nullptr);
        tip_->dismissAnimated(false);
    }
    tip_ = nullptr;
}

void MenusAndPromptsPresenter::popTipViewWasDismissedByUser(MyPopTipView* view) {
    if (view == tip_) tip_ = nullptr;
    model_.tips().popTipViewWasDismissedByUser();
}

void MenusAndPromptsPresenter::updateStaticUI() {
    if (staticRefresh_) staticRefresh_();
}

void MenusAndPromptsPresenter::updateMultiplierImage() {
    if (multiplierRefresh_) multiplierRefresh_();
}

}  // namespace tickora
