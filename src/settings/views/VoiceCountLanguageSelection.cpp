#include "settings/views/VoiceCountLanguageSelection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Form.h"

namespace tickora {

VoiceCountLanguageSelection::VoiceCountLanguageSelection(std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), dismiss_(std::move(dismiss)) {
    setObjectName("VoiceCountLanguageSelection");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    top->addStretch(1);
    done_ = new QPushButton(VoiceCountLanguageModel::kDone, this);
    done_->setObjectName(VoiceCountLanguageModel::kDone);
    done_->setFlat(true);
    connect(done_, &QPushButton::clicked, this, [this] {
        if (dismiss_) dismiss_();
    });
    top->addWidget(done_);
    top->setContentsMargins(0, 8, 8, 8);
    layout->addLayout(top);

    auto* title = new QLabel(VoiceCountLanguageModel::kTitle, this);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    layout->addWidget(title);
    auto* note = new QLabel(VoiceCountLanguageModel::kNote, this);
    note->setObjectName("restartNote");
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    QFont caption = note->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    note->setFont(caption);
    note->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(note);

    auto* form = new Form(this);
    FormSection* section = form->addSection();
    section->setHeader(VoiceCountLanguageModel::kPickerLabel);
    for (const auto& [name, value] : VoiceCountLanguageModel::languageOptions()) {
        FormRow* row = section->addRow(name);
        row->setObjectName(QString::fromStdString(name));
        row->setOnTap([this, name = name] { choose(name); });
        rows_.emplace_back(name, row);
    }
    layout->addWidget(form, 1);
}

FormRow* VoiceCountLanguageSelection::optionRow(const std::string& name) const {
    for (const auto& [shown, row] : rows_)
        if (shown == name) return row;
    return nullptr;
}

void VoiceCountLanguageSelection::choose(const std::string& name) {
    model_.setSelectedLanguage(name);
    redraw();
}

void VoiceCountLanguageSelection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (appeared_) return;
    appeared_ = true;
    model_.appear();
    redraw();
}

void VoiceCountLanguageSelection::redraw() {
    for (auto& [name, row] : rows_) row->setChecked(name == model_.selectedLanguage());
}

std::shared_ptr<HostingController>
VoiceCountLanguageSelectionInterface::makeVoiceCountLanguageSelectionWithDismiss(
    std::function<void()> dismiss) {
    auto holder = std::make_shared<std::weak_ptr<HostingController>>();
    if (!dismiss)
        dismiss = [holder] {
            if (auto controller = holder->lock()) controller->dismissAction()();
        };
    auto* page = new VoiceCountLanguageSelection(std::move(dismiss));
    page->setAutoFillBackground(false);
    auto controller = std::make_shared<HostingController>(page);
    *holder = controller;
    return controller;
}

}  // namespace tickora
