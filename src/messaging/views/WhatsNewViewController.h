// The what's-new sheet: this version's items, each with its symbol, and a
// "Continue" button; Escape closes it too. One sheet serves every request, made
// the first time it is asked for.
#pragma once

#include <memory>
#include <vector>

#include "messaging/NewFeaturesList.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class WhatsNewViewController : public ViewController {
  public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 520;

    explicit WhatsNewViewController(std::vector<NewFeatureItem> items);
    // The shared sheet with the running version's items.
    static std::shared_ptr<WhatsNewViewController> shared();
    // Answers the coordinator's requests for the what's-new screen with the shared sheet.
    static void registerScreen();

    const std::vector<NewFeatureItem>& items() const { return items_; }

  protected:
    void viewDidLoad() override;

  private:
    std::vector<NewFeatureItem> items_;
};

}  // namespace tickora
