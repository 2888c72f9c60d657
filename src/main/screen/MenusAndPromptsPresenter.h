// The main screen's alerts, heads-up displays and tool tips, as the saving,
// menu and prompt models ask for them, shown over a screen: alerts through the
// interface layer's alert controller (over whatever the screen presents), the
// heads-up displays and the pop-tip bubble in the screen's view, tool tips
// pointing at the control whose object name the model gives. It also wires
// the screen's menu buttons to the models' menus.
// Main thread.
#pragma once

#include <QPointer>

#include <functional>
#include <map>

#include "main/state/MenusAndPrompts.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/HUD.h"
#include "platform/ui/ViewController.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"

namespace tickora {

class MenusAndPromptsPresenter : public MessagesView, public MyPopTipViewDelgate {
  public:
    // Attaches itself to `model` as its view until it goes.
    MenusAndPromptsPresenter(ViewController& screen, MenusAndPrompts& model);
    ~MenusAndPromptsPresenter() override;
    // Where the heads-up displays are centred; the screen's view when none is given.
    void setHeadsUpHost(QWidget* host) { headsUpHost_ = host; }
    MenusAndPromptsPresenter(const MenusAndPromptsPresenter&) = delete;
    MenusAndPromptsPresenter& operator=(const MenusAndPromptsPresenter&) = delete;

    // The screen's own refreshes, which the models ask for after a save or undo.
    void setStaticRefresh(std::function<void()> refresh) { staticRefresh_ = std::move(refresh); }
    void setMultiplierRefresh(std::function<void()> refresh) { multiplierRefresh_ = std::move(refresh); }
    // The button opens the menu of that type, built afresh each time it opens.
    void configureMenuButton(Button* button, std::int64_t menuType);

    // Through AlertRequestPresenter, which other screens share.
    void presentAlert(const AlertRequest& alert) override;
    void showHeadsUp(HeadsUpId id, const HeadsUpRequest& request) override;
    void hideHeadsUp(HeadsUpId id) override;
    void showToolTip(const ToolTipRequest& tip) override;
    void hideToolTip() override;
    bool hasControl(const std::string& outlet) const override;
    void updateStaticUI() override;
    void updateMultiplierImage() override;
    void popTipViewWasDismissedByUser(MyPopTipView* view) override;
    // Its bubbles close when tapped (tap-to-dismiss stays on): a tap that
    // leaves the bubble up does not happen here.
    void popTipBubbleWasTapped() override {}

    // For tests: the display of an id, the bubble on screen.
    HUD* headsUp(HeadsUpId id) const;
    MyPopTipView* toolTip() const { return tip_; }

  private:
    QWidget* control(const std::string& outlet) const;

    QWidget* headsUpHostInSight() const;

    ViewController& screen_;
    QPointer<QWidget> headsUpHost_;
    MenusAndPrompts& model_;
    std::map<HeadsUpId, QPointer<HUD>> huds_;
    QPointer<MyPopTipView> tip_;
    std::function<void()> staticRefresh_;
    std::function<void()> multiplierRefresh_;
};

}  // namespace tickora
