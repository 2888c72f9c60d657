#include "settings/views/DemoPresetSettingsView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "exchange/import/ImportQueue.h"
#include "platform/ui/Form.h"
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

    auto* row = new QWidget();
    row->setObjectName("reinstallDemoPresetsRow");
    auto* centred = new QHBoxLayout(row);
    centred->addStretch(1);
    button_ = new QPushButton(QString::fromUtf8(DemoPresetSettingsModel::kReinstallButton), row);
    button_->setObjectName("reinstallDemoPresetsButton");
    button_->setCursor(Qt::PointingHandCursor);
    button_->setStyleSheet(QString("QPushButton { background: palette(highlight); color: palette(highlighted-text);"
                                   " border: none; border-radius: %1px; padding: 7px 14px; font-weight: 600; }"
                                   "QPushButton:pressed { background: palette(dark); }")
                               .arg(kButtonCornerRadius));
    centred->addWidget(button_);
    centred->addStretch(1);
    section->addRowWidget(row);

    connect(button_, &QPushButton::clicked, this, [this] { model_->reinstallDemoPresetsTapped(); });
    auto* alert = new AlertModifier(model_->alert.binding(), this);
    alert->observe(*model_);
}

std::shared_ptr<HostingController> DemoPresetSettingsView::makeController() {
    DemoPresetSettingsModel::Port port;
    port.installDemoPresets = [] { ImportQueue::shared().installDemoPresets(); };
    port.installDemoPlaylists = [] { ImportQueue::shared().installDemoPlaylists(); };
    auto* page = new DemoPresetSettingsView(std::make_shared<DemoPresetSettingsModel>(std::move(port)));
    auto controller = std::make_shared<HostingController>(page);
    controller->setTitle(DemoPresetSettingsModel::kTitle);
    return controller;
}

}  // namespace tickora
