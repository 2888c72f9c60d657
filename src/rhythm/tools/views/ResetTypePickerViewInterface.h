// The reset-type picker on screen: the header text over a form whose one
// section picks one of the six reset types, each choice reported at once
// (ResetTypePickerModel). The caller presents the returned screen and closes it.
#pragma once

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/HostingController.h"
#include "preferences/views/OptionPicker.h"
#include "rhythm/tools/ResetTypePickerModel.h"

namespace tickora {

class ResetTypePickerView : public QWidget {
  public:
    explicit ResetTypePickerView(std::shared_ptr<ResetTypePickerModel> model, QWidget* parent = nullptr);
    ResetTypePickerModel& model() { return *model_; }
    QLabel* headerLabel() const { return header_; }
    OptionPicker* picker() const { return picker_; }

  private:
    std::shared_ptr<ResetTypePickerModel> model_;
    QLabel* header_;
    OptionPicker* picker_;
};

class ResetTypePickerViewInterface {
  public:
    static std::shared_ptr<HostingController> makeViewControllerWithHeaderText(
        const std::string& headerText, const std::string& helpPageKey, std::int64_t initialType,
        std::function<void(std::int64_t)> completion);
    static std::string titleForType(std::int64_t type) { return ResetTypePickerModel::titleForType(type); }
};

}  // namespace tickora
