// The reset-type picker's rules without its widget: the six reset types of a
// rhythm line's sticking and accent lists with their titles, the choice the
// picker opens on (a stored value outside 0 to 5 opens on "Reset OFF"), and
// reporting each new choice at once. The picker has no Done of its own: its
// caller applies every choice and closes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/Observable.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class ResetTypePickerModel : public ObservableObject {
  public:
    ResetTypePickerModel(std::string headerText, std::string helpPageKey, std::int64_t initialType,
                         std::function<void(std::int64_t)> completion);

    // The title of a stored reset type; any other value reads as "Reset OFF",
    // which is how the picker shows it.
    static std::string titleForType(std::int64_t type);
    static AccentResetType typeFromStored(std::int64_t stored);

    const std::string& headerText() const { return headerText_; }
    const std::string& helpPageKey() const { return helpPageKey_; }
    Published<AccentResetType> type{this, AccentResetType::resetOff};
    // Chooses a type: the completion hears of it only when it differs.
    void choose(AccentResetType chosen);
    Binding<AccentResetType> typeBinding() {
        return Binding<AccentResetType>([this] { return type(); }, [this](const AccentResetType& t) { choose(t); });
    }

  private:
    std::string headerText_;
    std::string helpPageKey_;
    std::function<void(std::int64_t)> completion_;
};

}  // namespace tickora
