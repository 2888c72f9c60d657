// Screens that the design keeps in storyboards. Ours are built in code, so the
// factory makes the screen itself; the storyboard's name stays as the class's
// `storyboardName`, which tells where the scene belongs.
//
//   class RepPickerViewController : public ViewController,
//                                   public Storyboarded<RepPickerViewController> { ... };
//   auto picker = RepPickerViewController::instantiate();
#pragma once

#include <memory>

namespace tickora {

template <class Screen>
class Storyboarded {
  public:
    static std::shared_ptr<Screen> instantiate() { return std::make_shared<Screen>(); }
    static std::shared_ptr<Screen> instantiateFromStoryboard() { return instantiate(); }
};

}  // namespace tickora
