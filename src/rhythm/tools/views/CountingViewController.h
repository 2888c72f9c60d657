// The counting panel: a round button per spoken counting syllable, laid out in
// rings (or three circles side by side when the panel is small) around the
// "⚡️" button that counts the line automatically. The rules and the layout are
// CountingPanelModel's; this view builds the buttons once (doHeavyLoading),
// places them a tenth of a second after every layout pass, and forwards taps.
#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "platform/DispatchTimer.h"
#include "platform/ui/ViewController.h"
#include "rhythm/tools/CountingPanelModel.h"
#include "rhythm/tools/views/CirclePushButton.h"

namespace tickora {

class CountingViewController : public ViewController {
  public:
    static constexpr const char* kStoryboardName = "PresetsPlaylistsStoryboard";
    static constexpr double kCornerRadius = 15;

    explicit CountingViewController(CountingPanelModel::Sounds sounds);
    ~CountingViewController() override;
    // Over the application's spoken counting samples and sample player.
    static std::shared_ptr<CountingViewController> instantiateObjc();

    CountingPanelModel& model() { return model_; }
    void setDelegate(CountingViewControllerDelegate* delegate) { model_.setDelegate(delegate); }

    void doHeavyLoading();
    bool heavyLoadingDone() const { return heavyLoadingDone_; }
    void flashCountingButtonWithSoundNum(std::int64_t soundNum, bool shouldPlay);
    void flashButtonAtIndexWithIndex(std::size_t index);
    // Asks before the line is counted automatically.
    void applyAutoCounting();

    QWidget* circleContainerView() const { return container_; }
    CirclePushButton* autoCountingButton() const { return autoCountingButton_; }
    const std::vector<CirclePushButton*>& allButtons() const { return allButtons_; }
    const std::optional<CountingLayout>& currentLayout() const { return layout_; }

    void loadView() override;
    // Called on every layout pass of the container.
    void viewWillLayoutSubviews();

  private:
    void setupButtons();
    void layOutButtons();

    CountingPanelModel model_;
    QWidget* container_ = nullptr;
    CirclePushButton* autoCountingButton_ = nullptr;
    std::vector<CirclePushButton*> allButtons_;
    bool heavyLoadingDone_ = false;
    std::optional<CountingLayout> layout_;
    CancelToken pendingLayout_;
    CancelToken alive_;
};

}  // namespace tickora
