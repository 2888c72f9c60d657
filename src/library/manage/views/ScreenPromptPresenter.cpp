/*
 * Shows the three preset prompts over a screen held only weakly. Each method locks the screen and
 * returns at once if it has gone, so no callback ever runs. Otherwise it shows an InfoAlert whose
 * callbacks capture shared_from_this(). That keeps the presenter alive until the alert answers.
 * This needs the presenter to be owned by a shared_ptr, as over() does with make_shared. Every
 * callback checks that its std::function is set before calling it.
 */
#include "library/manage/views/ScreenPromptPresenter.h"

#include "ui/TKStyledCustomViews/InfoAlert.h"

namespace tickora {

void ScreenPromptPresenter::promptForName(const std::string& title, const std::string& message,
                                          const std::string& placeholder, const std::string& initialText,
                                          std::function<void(const std::string&)> accepted) {
    auto vc = screen();
    if (!vc) return;
    // A name of only blanks comes back as none; the rules above answer it with
    // their own alert, so it is handed on as the empty text it is.
    InfoAlert::showTextFieldAlertFrom(vc, title, message, initialText, placeholder, "OK", "Cancel",
                                      [self = shared_from_this(),
                                       accepted = std::move(accepted)](std::optional<std::string> typed) {
                                          // A missing value reaches accepted as the empty string,
                                          // so the caller gets "" in that case.
                                          if (accepted) accepted(typed.value_or(""));
                                      });
}

void ScreenPromptPresenter::showAlert(const std::string& title, const std::string& message,
                                      const std::string& buttonTitle, std::function<void()> dismissed) {
    auto vc = screen();
    if (!vc) return;
    InfoAlert::alertFromVC(vc, title, message, buttonTitle,
                           [self = shared_from_this(), dismissed = std::move(dismissed)](AlertAction&) {
                               if (dismissed) dismissed();
                           });
}

void ScreenPromptPresenter::askToReplace(const std::string& title, const std::string& message,
                                         std::function<void()> replace, std::function<void()> cancel) {
    auto vc = screen();
    if (!vc) return;
    // Replace takes the destructive style and Cancel the cancel style. Each action holds its own
    // reference to the presenter and to only the callback it runs.
    std::vector<AlertActionPtr> actions{
        AlertAction::actionWithTitle("Replace", AlertAction::Style::Destructive,
                                     [self = shared_from_this(), replace = std::move(replace)](AlertAction&) {
                                         if (replace) replace();
                                     }),
        AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel,
                                     [self = shared_from_this(), cancel = std::move(cancel)](AlertAction&) {
            if (cancel) cancel();
        })};
    InfoAlert::alertFromVC(vc, title, message, std::move(actions), false);
}

}  // namespace tickora
