// The auto-save page ("Auto Save"): for each kind of copy of a preset (in the
// library, in the same playlist, in other playlists) whether the main screen asks,
// always saves or never saves when the user updates copies. Each picker writes
// its setting at once; the main screen reads them each time it updates copies.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"

namespace tickora {

class Form;

class AutoSaveView : public DeclarativeView {
  public:
    explicit AutoSaveView(Preferences& preferences, QWidget* parent = nullptr);
    Form* form() const { return form_; }

  private:
    Form* form_;
};

class AutoSaveViewInterface {
  public:
    // Over the shared settings; a dismiss action gives the page a close button.
    static std::shared_ptr<ViewController> makeAutoSaveViewWithDismiss(std::function<void()> dismiss);
};

}  // namespace tickora
