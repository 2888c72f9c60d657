// The quick metronome panel: "Subdivision" rows on the left, the saved sound
// sets under "Sounds" with "Edit" on the right, on the rounded control panel.
// The rows redraw from MetronomeSettingsPanelModel (a tapped row stays grey for
// 0.3 s); the screen asks the playlist question when it appears, and the main
// screen shows it as a 300 × 300 popover at its quick metronome button.
#pragma once

#include <QPushButton>

#include <memory>
#include <vector>

#include "main/state/MenusAndPromptsPort.h"
#include "platform/ui/HostingController.h"
#include "settings/MetronomeSettingsPanelModel.h"

class QLabel;
class QVBoxLayout;

namespace tickora {

class MetronomeSettingsView : public DeclarativeView {
    Q_OBJECT
  public:
    explicit MetronomeSettingsView(std::shared_ptr<MetronomeSettingsPanelModel> model,
                                   QWidget* parent = nullptr);

    MetronomeSettingsPanelModel& model() { return *model_; }
    const std::vector<QPushButton*>& rhythmButtons() const { return rhythmButtons_; }
    const std::vector<QPushButton*>& soundButtons() const { return soundButtons_; }
    QPushButton* editButton() const { return edit_; }
    // Says why the "Sounds" column is empty and what to do; hidden while sets are listed.
    QLabel* noSoundSetsLabel() const { return noSoundSets_; }
    // Whether a row is drawn grey now.
    static bool isHighlighted(const QPushButton* row);

    // Closes the panel ("Edit" runs it before the sound editing opens).
    std::function<void()> dismissPanel;

  protected:
    void refresh() override;

  private:
    void rebuildSounds();

    std::shared_ptr<MetronomeSettingsPanelModel> model_;
    std::vector<QPushButton*> rhythmButtons_;
    std::vector<QPushButton*> soundButtons_;
    QVBoxLayout* soundList_ = nullptr;
    QLabel* noSoundSets_ = nullptr;
    QPushButton* edit_;
};

// The screen of the panel: asks the playlist question when it appears.
class MetronomeSettingsViewController : public HostingController {
  public:
    explicit MetronomeSettingsViewController(MetronomeSettingsView* view);
    void viewDidAppear(bool animated) override;
    MetronomeSettingsView* panel() const { return panel_; }

  private:
    MetronomeSettingsView* panel_;
};

class MetronomeSettingsViewInterface {
  public:
    static constexpr int kPopoverSide = 300;
    // The main screen's handlers, as the view model takes them.
    static std::shared_ptr<MetronomeSettingsViewController> makeViewWithHandlers(
        MetronomeSettingsHandlers handlers);
};

}  // namespace tickora
