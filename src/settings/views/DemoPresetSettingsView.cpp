/*
 * Builds the demo presets page: a form with one section holding a centred prominent button, and an
 * alert modifier that shows the model's alert whenever the model sets it. The button only forwards
 * the tap to the model. makeController gives the model a port whose actions reach the shared
 * import queue.
 */
#include "settings/views/DemoPresetSettingsView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "exchange/import/ImportQueue.h"
#include "platform/ui/Form.h"
#include "settings/views/SettingsRows.h"
#include "ui/controls/AlertModifier.h"

namespace tickora {

DemoPresetSettingsView::DemoPresetSettingsView(std::shared_ptr<DemoPresetSettingsModel> model, QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)) {
    setObjectName("DemoPresetSettingsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);
    FormSection* section = form_->addSection();

    button_ = addCentredProminentButton(*section, DemoPresetSettingsModel::kReinstallButton);
    button_->parentWidget()->setObjectName("reinstallDemoPresetsRow");
    button_->setObjectName("reinstallDemoPresetsButton");

    // The connection uses this page as its context, so Qt drops it when the page is destroyed and
    // the captured this is never used afterwards.
    connect(button_, &QPushButton::clicked, this, [this] { model_->reinstallDemoPresetsTapped(); });
    auto* alert = new AlertModifier(model_->alert.binding(), this);
    alert->observe(*model_);
}

std::shared_ptr<HostingController> DemoPresetSettingsView::makeController() {
    DemoPresetSettingsModel::Port port;
    // The port's actions look up the import queue when they are called, not when the page is
    // built.
    port.installDemoPresets = [] { ImportQueue::shared().installDemoPresets(); };
    port.installDemoPlaylists = [] { ImportQueue::shared().installDemoPlaylists(); };
    auto* page = new DemoPresetSettingsView(std::make_shared<DemoPresetSettingsModel>(std::move(port)));
    auto controller = std::make_shared<HostingController>(page);
    controller->setTitle(DemoPresetSettingsModel::kTitle);
    return controller;
}

}  // namespace tickora
