// What the small line panels of the main screen share on screen: they are
// presented over the whole window without animation; a dimming cover
// (CoverForItemReveal) darkens the main screen but for holes over the parts of
// the rhythm panels the panel changes; the panel body (`mainStackView`) sits
// on a rounded control panel at the left or right edge with at least the
// panel's size. Escape is the panel's Cancel. Subclasses fill the body with
// their controls and bring them in line with their model in refresh().
#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "rhythm/lines/LinePanelPort.h"
#include "rhythm/tools/views/CoverForItemReveal.h"
#include "ui/controls/PushButton.h"

namespace tickora {

// The main screen's parts a panel reveals.
struct LinePanelTargets {
    MetronomeViewFrames* met0 = nullptr;
    MetronomeViewFrames* met1 = nullptr;
    // The main screen's shuffle-lock strip, revealed while the lock is on.
    QPointer<QWidget> mainScreenShuffleLockView;
    // The help pages' opener; none: no help.
    std::function<void(const std::string&)> openHelpPage;
};

class LinePanelViewController : public ViewController, public LinePanelPort {
  public:
    LinePanelViewController(LinePanelTargets targets, double minWidth, double minHeight, bool alignRight);

    CoverForItemReveal* holedView() const { return holedView_; }
    QWidget* mainStackView() const { return mainStackView_; }

    void loadView() override;
    void viewDidAppear(bool animated) override;

    // LinePanelPort
    void refresh() override;
    void presentAlert(const std::string& title, const std::string& message,
                      std::vector<AlertChoice> actions) override;
    void openHelpPage(const std::string& key) override;

    void updateHoles();

    // An alert of the choices over `on`; "Cancel", or a lone button, is its cancel button.
    static void presentChoices(ViewController& on, const std::string& title, const std::string& message,
                               std::vector<AlertChoice> actions);

  protected:
    virtual void buildPanel(QVBoxLayout* body) = 0;
    virtual void refreshControls() = 0;
    virtual std::vector<Reveal> reveals() const = 0;
    virtual void cancelTouched() = 0;
    bool handleUserDismissRequest() override;

    // Helpers for the subclasses' controls.
    PushButton* makeButton(const char* name, const std::string& title, std::function<void()> action);
    QLabel* makeLabel(const char* name, const std::string& text = {});
    // The Cancel and Done row at the bottom of the body.
    void addCancelAndDone(QVBoxLayout* body, std::function<void()> done);

  private:
    LinePanelTargets targets_;
    double minWidth_;
    double minHeight_;
    bool alignRight_;
    CoverForItemReveal* holedView_ = nullptr;
    QWidget* mainStackView_ = nullptr;
};

}  // namespace tickora
