// The audio settings page ("Audio Settings"): mixing with other audio, the
// master fader's link to the device volume, the pans of both rhythms and the
// metronome, the volume limit, Audiobus, short sounds and the voice-count
// language. Every control writes its setting at once; Preferences stores it and
// posts what makes the engine follow. The screen posts "kNC_preferencesUpdated"
// when the page goes away. No haptic row: desktops have no haptic engine.
#pragma once

#include <QLabel>
#include <QSlider>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

class Form;
class FormSection;

// A pan as a section: the description ("Centered", "50% Right") over an
// "L" slider "R" row of 0.0 to 1.0 in steps of 0.01.
class PanSlider : public FormWidgetRow {
  public:
    PanSlider(Binding<float> value, std::string header, QWidget* parent = nullptr);
    QSlider* slider() const { return slider_; }
    QLabel* description() const { return description_; }
    void refresh();

  private:
    Binding<float> value_;
    QSlider* slider_;
    QLabel* description_;
};

class PanVolMixerSettingsView : public DeclarativeView {
    Q_OBJECT
  public:
    explicit PanVolMixerSettingsView(Preferences& preferences, QWidget* parent = nullptr);

    Form* form() const { return form_; }
    PanSlider* panSlider(const std::string& header) const;
    QSlider* maxVolumeSlider() const { return maxVolume_; }
    FormSection* section(const std::string& header) const;

    // Opens the pages this one links to.
    PagePusher pushPage;

    static std::shared_ptr<HostingController> makeController();

  protected:
    void refresh() override;

  private:
    FormSection* addSection(const std::string& header, const std::string& footer = {});

    Preferences& preferences;
    Form* form_;
    BoundSwitches switches_;
    FormSection* mixSection_;
    std::vector<std::pair<std::string, PanSlider*>> pans_;
    std::vector<std::pair<std::string, FormSection*>> sections_;
    QSlider* maxVolume_;
};

}  // namespace tickora
