#include "messaging/views/HelpButton.h"

#include "app/navigation/Coordinator.h"
#include "ui/TKStyledCustomViews/ButtonHelper.h"
#include "ui/TKStyledCustomViews/StyledButton.h"

namespace tickora {

BarButtonItemPtr HelpButton::initWithUrlProvider(UrlProvider provider) {
    // A page with no address (a build that names no website) gets no button,
    // rather than one that opens nothing.
    if (!provider || provider().empty()) return nullptr;
    StyledButton* button = ButtonHelper::createHelpButton();
    button->setObjectName("helpButton");
    button->setAccessibleName("Help");
    QObject::connect(button, &QAbstractButton::clicked, button, [provider = std::move(provider)] {
        if (provider) Coordinator::shared().openWebPageWithUrlString(provider());
    });
    return BarButtonItem::withCustomView(button);
}

}  // namespace tickora
