/*
 * Builds the settings root from PreferencesRootModel::sections: each model section becomes a form
 * section whose toggle rows become bound switches and whose other rows become link rows that make
 * and push their page when tapped. refresh re-reads the model and retitles the link rows in model
 * order, since some titles follow settings. makeDestination maps each destination to its page
 * factory, and makePreferencesViewWithDismiss hosts the page and wraps it in its own navigation
 * stack.
 */
#include "settings/views/PreferencesView.h"

#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "platform/ui/Form.h"
#include "settings/views/AutoCountInSettingsView.h"
#include "settings/views/AutoSaveView.h"
#include "settings/views/DemoPresetSettingsView.h"
#include "settings/views/DiagnosticsView.h"
#include "settings/views/DisplaySettingsView.h"
#include "settings/views/ForScorePrefsView.h"
#include "settings/views/LaunchSettingsView.h"
#include "settings/views/MakeLeftySettingsView.h"
#include "settings/views/PanVolMixerSettingsView.h"
#include "settings/views/TempoSettingsView.h"
#include "ui/controls/AlertModifier.h"
#include "ui/controls/NavigationModifiers.h"

namespace tickora {

namespace {

// Turns a model row into a label; redSymbol paints the label red.
TKLabelContent labelFor(const PreferencesRow& row) {
    TKLabelContent label{row.title, row.systemImage, std::nullopt, row.renderOriginal, row.subtitle, {}};
    if (row.redSymbol) label.foregroundColor = QColor(Qt::red);
    return label;
}

// The row's label widget, whose text a redraw may change.
void setLinkTitle(FormRow* row, const std::string& title) {
    // An unchanged title leaves the row untouched.
    if (row->title() == title) return;
    row->setTitle(title);
    // Both the row's title and the text of its TKLabel child are set; a row with no TKLabel child
    // only gets the row title.
    if (auto* label = row->findChild<TKLabel*>()) label->titleLabel()->setText(QString::fromStdString(title));
}

}  // namespace

PreferencesView::PreferencesView(Preferences& preferences, QWidget* parent)
    : DeclarativeView(parent), preferences(preferences) {
    setObjectName("PreferencesView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);

    // The sections are built from the current settings, so titles that follow a setting start
    // correct.
    for (const PreferencesSection& section : PreferencesRootModel::sections(preferences)) {
        FormSection* shown = form_->addSection();
        shown->setHeader(section.header);
        for (const PreferencesRow& row : section.rows) {
            if (row.isToggle()) {
                // row.toggle points at a Preferences setting member; the switch binds to that
                // setting.
                switches_.add(*shown, row.title, (preferences.*(row.toggle)).binding(), labelFor(row));
                continue;
            }
            const PreferencesDestination destination = row.destination;
            // The destination is captured by value and its page made only when the row is tapped.
            linkRows_.push_back(addLinkRow(*shown, labelFor(row), [this, destination] {
                if (pushPage) pushPage(makeDestination(destination));
            }));
        }
    }
    // Two rows are named after what they show, which changes; these names stay.
    linkRows_[1]->setObjectName("launchSettingsRow");
    linkRows_[5]->setObjectName("minPracticeTimeRow");

    // The alert modifier observes Preferences on its own, so it shows any alert without help from
    // refresh.
    alert_ = new AlertModifier(preferences.alert.binding(), this);
    alert_->observe(preferences);
    observe(preferences);
    refreshNow();
}

void PreferencesView::refresh() {
    switches_.refresh();
    // index walks link rows in the same order the constructor built them, so each new title lands
    // on the row it belongs to.
    std::size_t index = 0;
    for (const PreferencesSection& section : PreferencesRootModel::sections(preferences))
        for (const PreferencesRow& row : section.rows)
            if (!row.isToggle() && index < linkRows_.size()) setLinkTitle(linkRows_[index++], row.title);
}

std::shared_ptr<ViewController> PreferencesView::makeDestination(PreferencesDestination destination) {
    using D = PreferencesDestination;
    switch (destination) {
        case D::notifications: {
            ScreenRequest request;
            // Opens the notification settings without the daily notification view.
            request.parameters["showDailyNotificationView"] = Value(false);
            return ScreenRegistry::makePage(TickoraPage::NotificationSettings, request);
        }
        case D::launch:
            return LaunchSettingsView::makeController();
        case D::audio:
            return PanVolMixerSettingsView::makeController();
        case D::display:
            return DisplaySettingsView::makeController();
        case D::tempo:
            return TempoSettingsView::makeController();
        case D::minPractice:
            return ScreenRegistry::makeScreen(screens::kMinPracticeTimeSettings);
        case D::makeLefty:
            return MakeLeftySettingsView::makeController();
        case D::remoteControl:
            return ScreenRegistry::makeScreen(screens::kRemoteControlSettings);
        case D::demoPresets:
            return DemoPresetSettingsView::makeController();
        case D::autoSave:
            return AutoSaveViewInterface::makeAutoSaveViewWithDismiss(nullptr);
        case D::countIn:
            return AutoCountInSettingsView::makeControllerWithDismiss(nullptr);
        case D::playlistPDF: {
            ScreenRequest request;
            Array sizes;
            // The font sizes go to the screen as an Array of Values.
            for (std::int64_t size : PreferencesRootModel::playlistPDFFontSizes())
                sizes.push_back(Value(size));
            request.parameters["fontSizes"] = Value(std::move(sizes));
            return ScreenRegistry::makeScreen(screens::kPlaylistPDFSettings, request);
        }
        case D::forScore:
            return ForScorePrefsView::makeControllerWithDismiss(nullptr);
        case D::diagnostics:
            return DiagnosticsViewInterface::makeDiagnosticsViewWithDismiss(nullptr);
        case D::none:
            break;
    }
    // none, and anything else not matched, yields no page.
    return nullptr;
}

std::shared_ptr<ViewController> PreferencesViewInterface::makePreferencesViewWithDismiss(
    std::function<void()> dismiss) {
    auto* page = new PreferencesView(Preferences::shared());
    // The page's own screen, titled "Preferences", is what pushed pages go onto.
    auto content = std::make_shared<HostingController>(page);
    content->setTitle(PreferencesRootModel::kTitle);
    page->pushPage = pusherFor(content);
    // NavigationModifier puts the content in its own navigation stack, passing dismiss for the
    // close button.
    auto shown = NavigationModifier{std::move(dismiss), nullptr, PreferencesRootModel::kTitle}.body(content);
    shown->setTitle(PreferencesRootModel::kTitle);
    return shown;
}

}  // namespace tickora
