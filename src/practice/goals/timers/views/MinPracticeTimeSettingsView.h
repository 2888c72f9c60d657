// The "Practice Log" preferences page: the shortest stretch of playing that is
// logged as practice ("Min Time to Log"). The choice goes straight into the
// shared preferences, which the metronome reads when playing stops.
#pragma once

#include <memory>

#include "platform/ui/HostingController.h"

namespace tickora {

class OptionPicker;
class Preferences;

class MinPracticeTimeSettingsView : public DeclarativeView {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Practice Log";
    static constexpr const char* kHeader = "Min Time to Log";

    explicit MinPracticeTimeSettingsView(Preferences& preferences, QWidget* parent = nullptr);
    OptionPicker* picker() const { return picker_; }

    static std::shared_ptr<HostingController> makeController();
    // The page in the coordinator's registry, for the preferences list.
    static void registerScreen();

  protected:
    void refresh() override {}

  private:
    OptionPicker* picker_;
};

}  // namespace tickora
