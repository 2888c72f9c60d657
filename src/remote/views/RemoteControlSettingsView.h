// The remote-control settings page: per pedal port the action it runs (a menu
// of every remote action) and the MIDI note or controller that presses it
// (Learn listens for the next one), and the four custom deep links' names and
// addresses. The rules are RemoteControlSettingsModel's; this is its widget.
// Learning stops when the page goes away.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/ViewController.h"
#include "remote/RemoteControlSettingsModel.h"

namespace tickora {

class Menu;
class TKMidiHandler;

class RemoteControlSettingsView : public ViewController {
  public:
    // `dismiss` closes the page (its Done button); empty when it is pushed.
    // `midi` none: the shared handler.
    explicit RemoteControlSettingsView(std::function<void()> dismiss = {}, TKMidiHandler* midi = nullptr);
    ~RemoteControlSettingsView() override;
    // The page wrapped for presenting, as the coordinator shows it; pushed pages
    // take the view itself.
    static std::shared_ptr<ViewController> makeController(std::function<void()> dismiss);
    // Registers the page under its screen name (at start-up).
    static void registerScreen();

    RemoteControlSettingsModel& model() { return *model_; }
    void loadView() override;
    void viewWillDisappear(bool animated) override;

    FormRow* portRow(int index) const { return ports_.at(std::size_t(index)); }
    Button* learnButton(int index) const { return learn_.at(std::size_t(index)); }
    QLineEdit* deepLinkNameField(int number) const { return names_.at(std::size_t(number - 1)); }
    QLineEdit* deepLinkURLField(int number) const { return urls_.at(std::size_t(number - 1)); }
    FormSection* deepLinkSection(int number) const { return links_.at(std::size_t(number - 1)); }
    // The menu a tap on a port's row shows.
    std::shared_ptr<Menu> actionMenuForPort(int index);

  private:
    void refresh();

    std::unique_ptr<RemoteControlSettingsModel> model_;
    std::function<void()> dismiss_;
    std::vector<QPointer<FormRow>> ports_;
    std::vector<QPointer<Button>> learn_;
    std::vector<QPointer<QLineEdit>> names_;
    std::vector<QPointer<QLineEdit>> urls_;
    std::vector<QPointer<FormSection>> links_;
    std::shared_ptr<Menu> menu_;
};

}  // namespace tickora
