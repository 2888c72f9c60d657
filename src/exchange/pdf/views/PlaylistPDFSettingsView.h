// The playlist PDF settings page ("Playlist PDF settings"): numbering, tempo, key
// and upper case of the item titles, how long titles are handled and the
// largest font size. Every control writes its setting at once; the next playlist
// PDF or mail text reads it, nothing here makes a document.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

class Form;
class OptionPicker;

class PlaylistPDFSettingsView : public DeclarativeView {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Playlist PDF settings";
    static constexpr const char* kNumberSongs = "Number Songs";
    static constexpr const char* kShowTempo = "Show Tempo";
    static constexpr const char* kShowKey = "Show Key";
    static constexpr const char* kMakeUppercase = "Make UPPERCASE";
    static constexpr const char* kLongTitleHandling = "Long Title Handling";
    static constexpr const char* kMaxFontSize = "Max Font Size";

    // `fontSizes`: the choices of the maximum font size, in order.
    PlaylistPDFSettingsView(Preferences& preferences, std::vector<std::int64_t> fontSizes,
                            QWidget* parent = nullptr);

    Form* form() const { return form_; }
    OptionPicker* longTitlePicker() const { return longTitle_; }
    OptionPicker* fontSizePicker() const { return fontSize_; }

    static std::shared_ptr<ViewController> makeController(std::vector<std::int64_t> fontSizes,
                                                          std::function<void()> dismiss);

  protected:
    void refresh() override { switches_.refresh(); }

  private:
    Form* form_;
    OptionPicker* longTitle_;
    OptionPicker* fontSize_;
    BoundSwitches switches_;
    std::vector<std::string> fontSizeTitles_;  // the picker rows view these
};

class PlaylistPDFSettingsViewInterface {
  public:
    // Over the shared settings with the sizes 20 to 50 in steps of 5.
    static std::shared_ptr<ViewController> makePlaylistPDFSettingsViewWithDismiss(
        std::function<void()> dismiss);
};

}  // namespace tickora
