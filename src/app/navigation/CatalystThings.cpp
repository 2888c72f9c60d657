#include "app/navigation/CatalystThings.h"

#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

std::string CatalystThings::replaceTapWithClickIfNeededFor(const std::string& text) {
    // The styled views' port carries the wording rule; the shell leaves it in place.
    return AppShellPort::replaceTapWithClickIfNeeded(text);
}

bool CatalystThings::showDoneCancelOnModalPicker() {
    return !DeviceInfo::isIpad();
}

DismissDoneButton::DismissDoneButton(std::function<void()> dismiss, QWidget* parent)
    : QPushButton(QStringLiteral("Done"), parent) {
    connect(this, &QPushButton::clicked, this, [dismiss = std::move(dismiss)] {
        if (dismiss) dismiss();
    });
}

}  // namespace tickora
