// Shows an alert a Qt-free model described (AlertRequest) over any screen: the
// buttons in their order, and the text field when the request has one. It
// stands below the screens that show such alerts (the main screen, the
// playlists library, sharing), so none of them reaches into another for it.
// Main thread.
#pragma once

#include "main/state/MenusAndPromptsPort.h"
#include "platform/ui/AlertController.h"

namespace tickora {

class ViewController;

struct AlertRequestPresenter {
    // Over whatever `screen` shows already.
    static void presentAlertOver(ViewController& screen, const AlertRequest& alert);
    // A described button's style as the alert's action takes it (alerts and action sheets alike).
    static AlertAction::Style styleOf(AlertButton::Style style);
};

}  // namespace tickora
