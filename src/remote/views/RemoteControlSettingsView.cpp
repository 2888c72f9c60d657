/*
 * Builds the remote-control settings page as a form over a RemoteControlSettingsModel. The form
 * has one row per pedal port with a learn button, then a name-and-address section for each custom
 * deep link, then a closing footer. Edits go to the model, whose onChange calls refresh to rewrite
 * row values, learn titles and link warnings. Learning stops when the page disappears or is
 * destroyed. registerScreen shows the page bare when pushed, or inside its own navigation
 * controller with Done when presented.
 */
#include "remote/views/RemoteControlSettingsView.h"

#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "app/shell/CustomDeepLink.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NavigationController.h"
#include "remote/RemoteDevicePortMappingFacade.h"
#include "remote/TKMidiHandler.h"

namespace tickora {

namespace {

constexpr int kFieldWidth = 260;

QLineEdit* makeField(const std::string& text, const char* placeholder, const std::string& name) {
    auto* field = new QLineEdit(QString::fromStdString(text));
    field->setObjectName(QString::fromStdString(name));
    field->setPlaceholderText(placeholder);
    field->setClearButtonEnabled(true);
    field->setMinimumWidth(kFieldWidth);
    return field;
}

}  // namespace

RemoteControlSettingsView::RemoteControlSettingsView(std::function<void()> dismiss, TKMidiHandler* midi)
    : model_(std::make_unique<RemoteControlSettingsModel>(RemoteDevicePortMappingFacade::shared(),
                                                          midi ? midi : &TKMidiHandler::shared())),
      dismiss_(std::move(dismiss)) {
    setTitle(RemoteControlSettingsModel::kTitle);
    // onChange captures this, which is why the destructor clears it.
    model_->onChange = [this] { refresh(); };
}

RemoteControlSettingsView::~RemoteControlSettingsView() {
    // onChange is cleared first, so that stopLearning cannot reach refresh on a page that is being
    // destroyed.
    model_->onChange = nullptr;
    model_->stopLearning();
}

std::shared_ptr<ViewController> RemoteControlSettingsView::makeController(std::function<void()> dismiss) {
    auto page = std::make_shared<RemoteControlSettingsView>(std::move(dismiss));
    return std::make_shared<NavigationController>(page);
}

void RemoteControlSettingsView::registerScreen() {
    ScreenRegistry::registerScreen(screens::kRemoteControlSettings, [](const ScreenRequest& request) {
        // Pushed (from the settings or the menu) it needs no bar of its own.
        if (!request.dismiss)
            return std::shared_ptr<ViewController>(std::make_shared<RemoteControlSettingsView>());
        return makeController(request.dismiss);
    });
}

void RemoteControlSettingsView::loadView() {
    auto* page = new QWidget;
    page->setObjectName("RemoteControlSettingsView");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(page);
    layout->addWidget(form);

    FormSection* ports = form->addSection();
    ports->setHeader(RemoteControlSettingsModel::kPortsHeader);
    ports->setFooter(RemoteControlSettingsModel::kPortsFooter);
    // Rows and object names count from 1, while the model's port index counts from 0.
    for (int index = 0; index < model_->portCount(); ++index) {
        FormRow* row = ports->addRow("Port " + std::to_string(index + 1));
        row->setObjectName(QString("port%1").arg(index + 1));
        row->setShowsDisclosure(true);
        row->setOnTap([this, index] {
            // The row is looked up through ports_ when tapped rather than captured, so a null
            // entry is simply skipped.
            FormRow* tapped = ports_[std::size_t(index)];
            if (!tapped) return;
            auto* menu = actionMenuForPort(index)->makeQMenu(tapped);
            // The menu deletes itself on close. It pops up under the middle of the row.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(tapped->mapToGlobal(QPoint(tapped->width() / 2, tapped->height())));
        });
        auto* learn = new Button;
        learn->setObjectName(QString("learn%1").arg(index + 1));
        learn->addAction([this, index] { model_->learnMidiForPort(index); });
        // Whether MIDI is available is read once, here, when the page is built.
        learn->setEnabled(model_->midiAvailable());
        row->setAccessoryWidget(learn);
        ports_.push_back(row);
        learn_.push_back(learn);
    }

    for (int number = 1; number <= CustomDeepLink::kCount; ++number) {
        FormSection* link = form->addSection();
        link->setHeader("Custom Deep Link " + std::to_string(number));
        auto* name = makeField(model_->deepLinkName(number), "Name", "name" + std::to_string(number));
        auto* url = makeField(model_->deepLinkURL(number), "tickora://… or https://…",
                              "url" + std::to_string(number));
        // Names and addresses are saved only when editing finishes, trimmed of surrounding space.
        QObject::connect(name, &QLineEdit::editingFinished, name, [this, name, number] {
            model_->setDeepLinkName(number, name->text().trimmed().toStdString());
        });
        QObject::connect(url, &QLineEdit::editingFinished, url, [this, url, number] {
            model_->setDeepLinkURL(number, url->text().trimmed().toStdString());
        });
        link->addRow("Name")->setAccessoryWidget(name);
        link->addRow("Address")->setAccessoryWidget(url);
        names_.push_back(name);
        urls_.push_back(url);
        links_.push_back(link);
    }
    FormSection* about = form->addSection();
    about->setFooter(RemoteControlSettingsModel::kDeepLinksFooter);
    setView(page);

    // Done appears only when there is a dismiss to run.
    if (dismiss_)
        navigationItem().setRightBarButtonItem(BarButtonItem::withSystemItem(
            BarButtonItem::SystemItem::Done, [dismiss = dismiss_] { dismiss(); }));
    // The widgets are built empty, and refresh fills them from the model.
    refresh();
}

void RemoteControlSettingsView::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Leaving the page cancels a pending learn, so the next MIDI press is dispatched again. The
    // refresh drops the learning title.
    model_->stopLearning();
    refresh();
}

std::shared_ptr<Menu> RemoteControlSettingsView::actionMenuForPort(int index) {
    std::vector<MenuElementPtr> choices;
    // The port's current action is shown checked.
    const std::int64_t current = model_->actionForPort(index);
    for (const auto& choice : RemoteControlSettingsModel::actionChoices())
        choices.push_back(MenuAction::actionWithTitle(
            choice.title, {},
            [this, index, action = choice.action](MenuAction&) { model_->setActionForPort(index, action); },
            choice.action == current ? MenuAction::State::On : MenuAction::State::Off));
    // Forget is offered only when the port has a MIDI number and MIDI is available.
    if (model_->midiTextForPort(index) != RemoteControlSettingsModel::kNoMidi && model_->midiAvailable())
        choices.push_back(MenuAction::actionWithTitle(
            "Forget MIDI Control", {}, [this, index](MenuAction&) { model_->clearMidiForPort(index); }));
    // menu_ keeps the menu alive while it is open. Each tap replaces it.
    menu_ = Menu::menuWithTitle("", std::move(choices));
    return menu_;
}

void RemoteControlSettingsView::refresh() {
    for (int index = 0; index < int(ports_.size()); ++index) {
        if (ports_[std::size_t(index)])
            ports_[std::size_t(index)]->setValueText(model_->actionTitleForPort(index));
        if (learn_[std::size_t(index)]) {
            // The learning port, or any port without MIDI, shows only its MIDI text. The others
            // are prefixed "Learn · ".
            const bool learning = model_->learningPort() == index;
            learn_[std::size_t(index)]->setTitle(learning || !model_->midiAvailable()
                                                     ? model_->midiTextForPort(index)
                                                     : "Learn · " + model_->midiTextForPort(index));
        }
    }
    // Links count from 1, so link n sits at index n - 1. Its footer shows the model's warning.
    for (int number = 1; number <= int(links_.size()); ++number)
        if (links_[std::size_t(number - 1)])
            links_[std::size_t(number - 1)]->setFooter(model_->deepLinkWarning(number));
}

}  // namespace tickora
