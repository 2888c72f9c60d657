// Stands in for a screen whose subsystem is not built yet: its title and one
// line saying that the page is not available yet.
#pragma once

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

  private:
    std::string name_;
};

}  // namespace tickora
