/*
 * Builds the forScore settings page: a help button section and two switch sections bound to
 * Preferences. The help button opens the forScore help page through the shared coordinator. The
 * switches write their settings directly, and refresh re-reads them when preferences change.
 * makeControllerWithDismiss hosts the page over the shared preferences.
 */
#include "settings/views/ForScorePrefsView.h"

#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/shell/HelpPages.h"
#include "platform/ui/Form.h"
#include "settings/PreferencePagesTexts.h"

namespace tickora {

namespace fs = forscoresettings;

ForScorePrefsView::ForScorePrefsView(Preferences& preferences, QWidget* parent) : DeclarativeView(parent) {
    setObjectName("ForScorePrefsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    layout->addWidget(form);

    FormSection* help = form->addSection();
    help->setFooter(fs::kHelpFooter);
    help_ = addCentredProminentButton(*help, fs::kViewHelpDocs);
    help_->setObjectName(fs::kViewHelpDocs);
    // The handler captures nothing; the URL is looked up from the help page key on each tap.
    connect(help_, &QPushButton::clicked, this,
            [] { Coordinator::shared().openWebPageWithUrlString(HelpPages::urlString(fs::kHelpPageKey)); });

    FormSection* menu = form->addSection();
    menu->setHeader(fs::kMenuItemHeader);
    menu->setFooter(fs::kMenuItemFooter);
    switches_.add(*menu, fs::kMenuItem, preferences.forScoreMode.binding(),
                  TKLabelContent{fs::kMenuItem, "f.cursive.circle", std::nullopt, std::nullopt, {}, {}});

    FormSection* split = form->addSection();
    split->setHeader(fs::kSplitViewHeader);
    split->setFooter(fs::kSplitViewFooter);
    switches_.add(*split, fs::kAutoLoad, preferences.autoLoadExternalLinksInSplitScreen.binding(),
                  TKLabelContent{fs::kAutoLoad, "square.split.2x1", std::nullopt, std::nullopt, {}, {}});
    // Observing preferences makes refresh re-read both switches when either setting is changed
    // elsewhere.
    observe(preferences);
}

std::shared_ptr<ViewController> ForScorePrefsView::makeControllerWithDismiss(std::function<void()> dismiss) {
    return hostSettingsPage(new ForScorePrefsView(Preferences::shared()), fs::kTitle, std::move(dismiss));
}

}  // namespace tickora
