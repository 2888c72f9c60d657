// The icon chooser page ("App Icon"): the six icon previews in two columns, the
// plain icons on the left and their counterparts on the right, 60 × 60 points
// with rounded corners. A click asks the model to switch. The page does not
// mark the icon in use.
#pragma once

#include <QWidget>

#include <memory>

#include "settings/AppIconService.h"

namespace tickora {

class HostingController;

class AppIconChooserView : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "App Icon";
    static constexpr int kIconSide = 60;
    static constexpr int kCornerRadius = 15;
    static constexpr int kRowSpacing = 20;

    explicit AppIconChooserView(QWidget* parent = nullptr);

    IconViewModel& viewModel() { return *viewModel_; }
    // The cell of an icon, named by its raw value.
    QWidget* cell(AppIcon icon) const;

    static std::shared_ptr<HostingController> makeController();

  private:
    std::unique_ptr<IconViewModel> viewModel_ = std::make_unique<IconViewModel>();
};

}  // namespace tickora
