/*
 * Lays out the voice-count language page: a Done button at the top right, a centred title, a
 * smaller restart note, and a form holding one menu-style OptionPicker over
 * VoiceCountLanguageModel's options. The picker's Binding reads and writes the model through each
 * option's index, so the choice is held only by the model. choose() and the first showEvent()
 * update the model, then ask the picker to redraw. The factory wraps the page in a
 * HostingController and, when no dismiss is given, makes Done dismiss that controller.
 */
#include "settings/views/VoiceCountLanguageSelection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "preferences/views/OptionPicker.h"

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
    // dismiss_ may be empty when the page is built directly, and then a click does nothing.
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
    // The note is drawn at 85% of the inherited size; for example, a 12-point font becomes 10.2
    // points.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    note->setFont(caption);
    note->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(note);

    // The options' rows carry their place in the sorted list as their tag; the
    // binding reads and writes the model, so the picker never holds a choice.
    const auto& options = VoiceCountLanguageModel::languageOptions();
    std::vector<PickerOptionRow> rows;
    for (std::size_t i = 0; i < options.size(); ++i) rows.push_back({std::int64_t(i), options[i].first, {}});
    // The getter scans the options for the model's language. If the stored name equals the second
    // option, it answers 1. If the name matches no option, it answers -1, which the picker shows
    // as no choice.
    Binding<std::int64_t> selection(
        [this, &options]() -> std::int64_t {
            for (std::size_t i = 0; i < options.size(); ++i)
                if (options[i].first == model_.selectedLanguage()) return std::int64_t(i);
            return -1;  // none chosen
        },
        [this, &options](const std::int64_t& tag) {
            // Tags outside 0 to count−1 are ignored, so the -1 meaning "none" is never written
            // back.
            if (tag >= 0 && tag < std::int64_t(options.size()))
                model_.setSelectedLanguage(options[std::size_t(tag)].first);
        });
    auto* form = new Form(this);
    FormSection* section = form->addSection();
    picker_ = new OptionPicker(VoiceCountLanguageModel::kPickerLabel, std::nullopt, std::move(rows),
                               std::move(selection), PickerStyleKind::menu);
    section->addRowWidget(picker_);
    layout->addWidget(form, 1);
}

void VoiceCountLanguageSelection::choose(const std::string& name) {
    model_.setSelectedLanguage(name);
    picker_->refreshNow();
}

void VoiceCountLanguageSelection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show calls the model's appear() and redraws the picker; later shows leave
    // both alone.
    if (appeared_) return;
    appeared_ = true;
    model_.appear();
    picker_->refreshNow();
}

std::shared_ptr<HostingController>
VoiceCountLanguageSelectionInterface::makeVoiceCountLanguageSelectionWithDismiss(
    std::function<void()> dismiss) {
    // The default dismiss cannot capture a controller that does not exist yet, so it holds a
    // shared slot that is filled after construction. The slot is weak, so the page's own callback
    // does not keep its controller alive. lock() yields null once the controller is gone, and Done
    // then does nothing.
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
