// The voice-count language page: "Done", what the page is for, the note that
// the change needs a restart, and the three languages to pick from. The choice
// is stored the moment it is made; "Done" only closes the page.
#pragma once

#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/HostingController.h"
#include "settings/VoiceCountLanguageModel.h"

namespace tickora {

class OptionPicker;

class VoiceCountLanguageSelection : public QWidget {
    Q_OBJECT
  public:
    explicit VoiceCountLanguageSelection(std::function<void()> dismiss, QWidget* parent = nullptr);

    VoiceCountLanguageModel& model() { return model_; }
    // The picker of the languages, in the form's menu style.
    OptionPicker* picker() const { return picker_; }
    QPushButton* doneButton() const { return done_; }
    void choose(const std::string& name);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    VoiceCountLanguageModel model_;
    std::function<void()> dismiss_;
    QPushButton* done_;
    OptionPicker* picker_;
    bool appeared_ = false;
};

class VoiceCountLanguageSelectionInterface {
  public:
    // The page on a clear background; `dismiss` is what "Done" does (none: the
    // screen closes itself the way it was shown).
    static std::shared_ptr<HostingController> makeVoiceCountLanguageSelectionWithDismiss(
        std::function<void()> dismiss);
};

}  // namespace tickora
