// The one place where the view-controller screens build and present alerts: a
// message with one button, confirmations with an optional "Cancel" (destructive or
// not), ready-made actions, a "No Internet" notice, alerts over whatever screen is
// in front, a one-line text prompt, and tips the user can silence for good.
//
// Every alert is centred (never an action sheet) and presented animated by the
// screen passed in. The message, confirmation, "No Internet" and global forms may
// be called from any thread: they copy what they are given and do their work on
// the next turn of the main queue, holding the screen weakly meanwhile (a screen
// closed before then gets no alert). The text prompt, the tip and
// presentAlertGlobally touch the interface at once and belong on the main thread.
//
// Titles and messages are shown as the characters they are: a name a user typed
// is never read as markup or as a format.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class InfoAlert {
  public:
    using Handler = AlertAction::Handler;
    using Text = std::optional<std::string>;
    using Screen = std::shared_ptr<ViewController>;

    static void alertFromVC(Screen vc, Text title, Text message, std::string buttonTitle);
    static void alertFromVC(Screen vc, Text title, Text message, std::string buttonTitle, Handler handler);
    static void alertFromVC(Screen vc, Text title, Text message, std::string buttonTitle, bool includeCancel,
                            Handler handler);
    static void alertFromVC(Screen vc, Text title, Text message, std::string buttonTitle, bool isDestructive,
                            bool includeCancel, Handler handler);
    static void alertFromVC(Screen vc, Text title, Text message, std::vector<AlertActionPtr> actions,
                            bool includeCancel);
    static void noInternetFromVc(Screen vc);

    // Over the key screen; nothing when there is none (the application in the
    // background), and not tried again later.
    static void globalAlertWithTitle(Text title, Text message, std::string buttonTitle);
    static void presentAlertGlobally(const std::shared_ptr<AlertController>& alert);

    // A one-line prompt: the cancel button, then the action button, which hands the
    // completion the text exactly as typed, or none when it is empty or only blanks
    // and line breaks. Cancel calls nothing.
    static void showTextFieldAlertFrom(Screen vc, Text title, Text subtitle, Text textFieldInitialText,
                                       Text textFieldPlaceholder, std::string actionButtonTitle,
                                       std::string cancelActionTitle,
                                       std::function<void(std::optional<std::string>)> completion);

    // A tip that shows until silenced: "Got It" (show once only, the only way to
    // close it) or "Don't Tell Me Again" and "OK". The silencing button stores true
    // under `item` in the standard user defaults; "OK" only closes.
    static void showTipAboutItemWithItem(const std::string& item, Text title, std::string message,
                                         bool showOnceOnly, Screen vc);
};

}  // namespace tickora
