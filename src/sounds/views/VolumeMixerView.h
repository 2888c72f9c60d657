// The volume mixer panel: 37 faders in nine groups side by side in a
// horizontal scroller, group captions over them, the buttons placed over or
// under particular faders, and a menu column on the left that shows one group
// at a time. The panel applies nothing: every fader movement goes to the
// delegate (the main screen) as (value, channel), and the host pushes values
// back. Which faders and buttons show is VolumeMixerModel's to say.
//
// The host creates a new panel each time the mixer shows, sets the delegate
// and pushes in the hidden faders, titles and values.
#pragma once

#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sounds/VolumeMixerModel.h"
#include "ui/controls/FaderVolumeControl.h"

namespace tickora::sounds {

class VolumeMixerViewDelegate {
  public:
    virtual ~VolumeMixerViewDelegate() = default;
    virtual void volumeValueChangedTo(int value, std::uint32_t channel) = 0;
    virtual void volumeValueFinishedAt(int value, std::uint32_t channel) = 0;
    virtual void volumeWillChangeForFaderLabel(const std::string& title, std::uint32_t channel,
                                               const QFont& font) = 0;
    virtual void showGiantFaderForFader(FaderVolumeControl& fader) = 0;
    virtual void changeSoundsForMet(int met) = 0;
    virtual void overlaySoundsButtonTouched() = 0;
    virtual void markerPositionButtonTouched() = 0;
    virtual void bigNumberModeButtonTouched() = 0;
    virtual void delayAmountButtonTouched() = 0;
    virtual void swingLinkButtonIsOn(bool on) = 0;
    virtual void delayLinkButtonIsOn(bool on) = 0;
    // The host brings the panel's changeable texts up to date (the panel never sends it).
    virtual void updateChangeableThings() = 0;
};

class VolumeMixerView : public QWidget, private FaderVolumeControlDelegate {
  public:
    static constexpr int kTitleAreaTop = 3;
    static constexpr int kStackInset = 5;
    static constexpr int kSpacerWidth = 4;

    explicit VolumeMixerView(QWidget* parent = nullptr);

    // Not owned; the host outlives the panel.
    void setDelegate(VolumeMixerViewDelegate* delegate) { delegate_ = delegate; }
    const VolumeMixerModel& model() const { return model_; }

    // --- What the host calls.
    void updateChangeableThings();
    void updateMixerHidingFadersInArray(const std::set<int>& hidden,
                                        const std::map<int, std::string>& titles);
    void setHapticState(bool on);
    void setSwingLinkState(bool on);
    void setDelayLinkState(bool on);
    void setMasterVolume(float volume);
    // One value per position; a list of another length moves only the positions it has.
    void setFaderVolumes(const std::vector<int>& volumes);
    void setFaderVolume(int value, int position);
    FaderVolumeControl* adjacentFaderTo(int position, bool requestPrevious) const;
    void showMetronomeSection();
    void filterToSectionWithTag(int tag);
    void updateMixerLockState(bool locked);

    // --- Look-ups.
    FaderVolumeControl* faderForIndex(int position) const;
    int volumeForFaderWithTag(int position) const;
    QLabel* labelForFaderWithTag(int position) const;
    // The first fader of a channel, or none.
    FaderVolumeControl* faderForTag(std::uint32_t channel) const;
    QPushButton* button(MixerButton which) const { return buttons_[static_cast<std::size_t>(which)]; }
    QPushButton* menuButton(int tag) const { return menuButtons_.at(static_cast<std::size_t>(tag)); }
    QLabel* met0GroupTitleLabel() const { return captions_[1]; }
    QLabel* met1GroupTitleLabel() const { return captions_[3]; }
    QScrollArea* dataScrollView() const { return scroll_; }
    // Where a group lies in the scroller's content (empty while hidden).
    QRect stackRect(MixerStack stack) const { return stackRects_[static_cast<std::size_t>(stack)]; }

    // A menu button's tap.
    void showMixerSection(int tag);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Content;

    // FaderVolumeControlDelegate
    void volumeValueChangedTo(int value, std::uint32_t tag) override;
    void volumeValueFinishedAt(int value, std::uint32_t tag) override;
    void volumeWillChangeForFaderLabel(const std::string& title, std::uint32_t tag,
                                       const QFont& font) override;
    void faderWasTapped(FaderVolumeControl& fader) override;

    void buildFaders();
    void buildButtons();
    void buildMenu();
    void buttonTouched(MixerButton which);
    // Brings every part in line with the model, then lays the content out again.
    void applyModel();
    void layoutContent();

    VolumeMixerModel model_;
    VolumeMixerViewDelegate* delegate_ = nullptr;
    QWidget* menuStackView_ = nullptr;
    std::vector<QPushButton*> menuButtons_;
    QScrollArea* scroll_ = nullptr;
    Content* content_ = nullptr;
    std::vector<FaderVolumeControl*> faders_;
    std::array<QPushButton*, kMixerButtonCount> buttons_{};
    std::array<QLabel*, kMixerStackCount> captions_{};
    std::array<QRect, kMixerStackCount> stackRects_{};
    bool locked_ = false;
};

}  // namespace tickora::sounds
