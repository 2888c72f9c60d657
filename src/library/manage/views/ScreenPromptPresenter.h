// The library's prompts and alerts shown over a screen: what the preset
// operations ask the user goes through the application's alerts, presented by
// the screen that asked. A screen that has gone presents nothing. The
// presenter lives as long as what it shows: the preset operations hold it only
// weakly, so the answer to a prompt still finds it when the caller that made it
// is long gone.
#pragma once

#include <memory>

#include "library/manage/PresetPromptPresenter.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class ScreenPromptPresenter : public PresetPromptPresenter,
                              public std::enable_shared_from_this<ScreenPromptPresenter> {
  public:
    explicit ScreenPromptPresenter(std::weak_ptr<ViewController> screen) : screen_(std::move(screen)) {}
    static PromptCaller over(const std::shared_ptr<ViewController>& screen) {
        return std::make_shared<ScreenPromptPresenter>(screen);
    }

    std::shared_ptr<ViewController> screen() const { return screen_.lock(); }

    void promptForName(const std::string& title, const std::string& message, const std::string& placeholder,
                       const std::string& initialText,
                       std::function<void(const std::string& typed)> accepted) override;
    void showAlert(const std::string& title, const std::string& message, const std::string& buttonTitle,
                   std::function<void()> dismissed) override;
    void askToReplace(const std::string& title, const std::string& message, std::function<void()> replace,
                      std::function<void()> cancel) override;

  private:
    std::weak_ptr<ViewController> screen_;
};

}  // namespace tickora
