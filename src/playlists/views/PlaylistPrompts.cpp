// The playlist helpers' three text-entry prompts: renaming a playlist, naming a
// new one, and a generic one-line entry other screens configure. None acts on
// an empty entry: the rename prompt says "Whoops" and asks again, the others
// ask again at once (a fresh alert with the same title, buttons and blocks).
#include "playlists/views/PlaylistPrompts.h"

#include "playlists/PlaylistHelpers.h"

#include <QLineEdit>

#include "app/navigation/Coordinator.h"
#include "library/screen/QuickAccessModel.h"  // the shared "Whoops" / forgotten-name texts
#include "platform/ui/AlertController.h"
#include "store/Setlist.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"

namespace tickora {

namespace {
constexpr const char* kRenameTitle = "Rename Playlist";
constexpr const char* kRenamePlaceholder = "Enter new name for Playlist";
constexpr const char* kRename = "Rename";
constexpr const char* kCancel = "Cancel";
constexpr const char* kLearnMore = "Learn More";

// The field's text as it changes: the action runs once the alert has closed,
// when its field may be gone.
using Typed = std::shared_ptr<std::string>;
// Seeds the shared string with the field's current text, so an untouched prefilled value counts as
// typed, then keeps it in step with each edit. The field is the connection's context, so updates
// stop when the field is destroyed while the string lives on in the actions' captures.
void follow(QLineEdit* field, const Typed& typed) {
    *typed = field->text().toStdString();
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [typed](const QString& text) { *typed = text.toStdString(); });
}
}  // namespace

void PlaylistPrompts::renamePlaylist(const SetlistPtr& playlist, const Caller& caller,
                                     std::function<void(const std::string& message)> completion) {
    // A missing playlist or caller does nothing, and completion is not called.
    if (!playlist || !caller) return;
    // A playlist that refuses renaming reports the refusal through completion without showing any
    // alert.
    if (!playlist->allowsRename()) {
        if (completion) completion(PlaylistHelpers::kRenameRefused);
        return;
    }
    auto alert = AlertController::alertControllerWithTitle(std::string(kRenameTitle), std::nullopt,
                                                           AlertController::Style::Alert);
    const QString current = QString::fromStdString(playlist->name());
    // Starts empty but takes the current name once the field is configured, so pressing Rename
    // without editing passes the unchanged name.
    auto typed = std::make_shared<std::string>();
    alert->addTextFieldWithConfigurationHandler([current, typed](QLineEdit* field) {
        field->setPlaceholderText(kRenamePlaceholder);
        field->setText(current);
        field->setClearButtonEnabled(true);
        field->setFocus();
        follow(field, typed);
    });
    // The Rename action holds the caller weakly; if the caller is gone when Rename is pressed,
    // nothing happens.
    std::weak_ptr<ViewController> weakCaller = caller;
    alert->addAction(AlertAction::actionWithTitle(
        kRename, AlertAction::Style::Default, [weakCaller, typed, playlist, completion](AlertAction&) {
            auto callerNow = weakCaller.lock();
            if (!callerNow) return;
            if (!typed->empty()) {
                // renameWithPlaylist yields an optional refusal message; when there is none,
                // completion receives kRenamed instead.
                const auto refusal = PlaylistHelpers::renameWithPlaylist(*playlist, *typed);
                if (completion) completion(refusal.value_or(PlaylistHelpers::kRenamed));
                return;
            }
            // An empty name shows the "Whoops" notice, whose OK reopens the whole rename prompt if
            // the caller still exists; this repeats until a name is entered or Cancel is pressed.
            InfoAlert::alertFromVC(callerNow, std::string(kWhoops), std::string(kForgotName), "OK", false,
                                   false, [weakCaller, playlist, completion](AlertAction&) {
                                       if (auto again = weakCaller.lock())
                                           renamePlaylist(playlist, again, completion);
                                   });
        }));
    // Cancel has no handler, so completion is not called on cancel.
    alert->addAction(AlertAction::actionWithTitle(kCancel, AlertAction::Style::Cancel));
    caller->present(alert, true);
}

void PlaylistPrompts::promptForNewPlaylistFrom(const Caller& caller, ManagedObjectContext& moc,
                                               const std::string& title, const std::string& helpText,
                                               const std::string& prefilledText,
                                               const std::vector<std::shared_ptr<Preset>>& selectedPresets,
                                               const SetlistPtr& linkToSetlist, bool hideCreated,
                                               std::function<void(const SetlistPtr&)> completion) {
    // Only a missing caller stops this prompt; unlike rename, the action below keeps a strong copy
    // of the caller.
    if (!caller) return;
    auto alert =
        AlertController::alertControllerWithTitle(title, std::nullopt, AlertController::Style::Alert);
    const QString help = QString::fromStdString(helpText);
    const QString prefilled = QString::fromStdString(prefilledText);
    auto typed = std::make_shared<std::string>();
    alert->addTextFieldWithConfigurationHandler([help, prefilled, typed](QLineEdit* field) {
        field->setPlaceholderText(help);
        field->setText(prefilled);
        follow(field, typed);
    });
    // A pointer so the copying [=] lambda can reach the context; the context must outlive the
    // alert.
    ManagedObjectContext* context = &moc;
    // The default button reuses the prompt's title as its label.
    alert->addAction(AlertAction::actionWithTitle(title, AlertAction::Style::Default, [=](AlertAction&) {
        // An empty entry presents a fresh prompt with the original prefilled text, not with what
        // was typed.
        if (typed->empty()) {
            promptForNewPlaylistFrom(caller, *context, title, helpText, prefilledText, selectedPresets,
                                     linkToSetlist, hideCreated, completion);
            return;
        }
        // The new setlist is created in the context, linked to linkToSetlist when given (position
        // -1 passed through), hidden if asked, given the selected presets, and only then reported.
        auto made = Setlist::createSetlistWithName(*typed, *context);
        if (linkToSetlist) Setlist::addLinksToSetlists({linkToSetlist}, *made, -1);
        if (hideCreated) made->setIsHiddenValue(true);
        PlaylistHelpers::addPresets(selectedPresets, made);
        if (completion) completion(made);
    }));
    alert->addAction(AlertAction::actionWithTitle(kCancel, AlertAction::Style::Cancel));
    caller->present(alert, true);
}

void PlaylistPrompts::actionWithPromptForTextEntryFrom(
    const Caller& caller, const std::string& title, const std::optional<std::string>& description,
    const std::optional<std::string>& placeHolderText, const std::string& prefilledText,
    const std::optional<std::string>& helpURL, const std::string& actionButtonTitle,
    std::function<void(const std::string&)> action, std::function<void()> cancelAction) {
    if (!caller) return;
    auto alert = AlertController::alertControllerWithTitle(title, description, AlertController::Style::Alert);
    // The placeholder is set only when one is given, so a missing one leaves the field's default
    // while an empty one clears it.
    const QString placeholder = QString::fromStdString(placeHolderText.value_or(""));
    const bool hasPlaceholder = placeHolderText.has_value();
    const QString prefilled = QString::fromStdString(prefilledText);
    auto typed = std::make_shared<std::string>();
    alert->addTextFieldWithConfigurationHandler([=](QLineEdit* field) {
        if (hasPlaceholder) field->setPlaceholderText(placeholder);
        field->setText(prefilled);
        follow(field, typed);
    });
    alert->addAction(
        AlertAction::actionWithTitle(actionButtonTitle, AlertAction::Style::Default, [=](AlertAction&) {
            if (typed->empty()) {
                // An empty entry reopens the same prompt with every original argument, prefilled
                // text included.
                actionWithPromptForTextEntryFrom(caller, title, description, placeHolderText, prefilledText,
                                                 helpURL, actionButtonTitle, action, cancelAction);
                return;
            }
            if (action) action(*typed);
        }));
    // Learn More appears only when a help URL is given, between the action and Cancel, and opens
    // the page through the coordinator.
    if (helpURL)
        alert->addAction(AlertAction::actionWithTitle(
            kLearnMore, AlertAction::Style::Default,
            [url = *helpURL](AlertAction&) { Coordinator::shared().openWebPageWithUrlString(url); }));
    // Unlike the other two prompts, Cancel here runs cancelAction when one is given.
    alert->addAction(
        AlertAction::actionWithTitle(kCancel, AlertAction::Style::Cancel, [cancelAction](AlertAction&) {
            if (cancelAction) cancelAction();
        }));
    caller->present(alert, true);
}

}  // namespace tickora
