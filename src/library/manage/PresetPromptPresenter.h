// The screen a preset operation asks the user through: the design's `caller`.
// The operations stay free of any toolkit; the library's views implement this
// over their alerts, and tests answer it directly.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tickora {

class PresetPromptPresenter {
  public:
    virtual ~PresetPromptPresenter() = default;

    // A one-field prompt with "Cancel" and then "OK". `accepted` receives the
    // field's text exactly as typed; Cancel calls nothing.
    virtual void promptForName(const std::string& title, const std::string& message,
                               const std::string& placeholder, const std::string& initialText,
                               std::function<void(const std::string& typed)> accepted) = 0;
    // A message with one button; `dismissed` runs once it has closed.
    virtual void showAlert(const std::string& title, const std::string& message,
                           const std::string& buttonTitle, std::function<void()> dismissed) = 0;
    // "Replace" (destructive) and then "Cancel".
    virtual void askToReplace(const std::string& title, const std::string& message,
                              std::function<void()> replace, std::function<void()> cancel) = 0;
};

using PromptCaller = std::shared_ptr<PresetPromptPresenter>;

}  // namespace tickora
