// Stands in for a screen whose subsystem is not built yet: its title and one
// line saying that the page is not available yet.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

#include "platform/ui/ViewController.h"

namespace tickora {

class PlaceholderScreen : public ViewController {
  public:
    explicit PlaceholderScreen(std::string name);

    const std::string& name() const { return name_; }
    // "Practice Log is not available yet."
    std::string message() const;

    void loadView() override;
    // The close button shows only where the stand-in is a sheet, not a pane.
    void viewWillAppear(bool animated) override;

  private:
    std::string name_;
    QPointer<QWidget> close_;
};

}  // namespace tickora
