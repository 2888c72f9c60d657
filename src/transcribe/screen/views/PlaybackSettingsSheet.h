// The transcribe screen's "Settings" sheet: song looping (the song's own, told
// to the host on every flip), transcribe mode and score mode (the model's,
// through bindings), the overlay click track (administrators only) and the
// choice of the marker-editing row's first button (both application
// settings). It stores nothing itself; every change is handed on at once.
#pragma once

#include <QPointer>

#include <functional>

#include "platform/Observable.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Switch.h"

namespace tickora {

class OptionPicker;
class Preferences;
class TranscribeSheetController;

class PlaybackSettingsSheet : public DeclarativeView {
  public:
    static constexpr const char* kTitle = "Settings";
    static constexpr const char* kSongLooping = "Song Looping";
    static constexpr const char* kSongLoopingOn = "The current song will loop continuously.";
    static constexpr const char* kSongLoopingOff = "Playback will stop at the end of the song.";
    static constexpr const char* kTranscribeMode = "Transcribe Mode";
    static constexpr const char* kTranscribeModeOn = "Playback resumes from the last manually selected position.";
    static constexpr const char* kTranscribeModeOff = "Playback resumes from where it previously stopped.";
    static constexpr const char* kScoreMode = "Score Mode";
    static constexpr const char* kScoreModeOn =
        "Bar numbering continues through sections. You can specify a custom start bar number for a section.";
    static constexpr const char* kScoreModeOff = "Bar count resets to 1 for each new section.";
    static constexpr const char* kOverlayClickTrack = "Overlay Click Track";
    static constexpr const char* kLeftHandEditButton = "Left Hand Edit Button";

    PlaybackSettingsSheet(Preferences& preferences, bool songLooping, std::function<void(bool)> setSongLooping,
                          Binding<bool> isTranscribeMode, Binding<bool> scoreMode, bool adminMode,
                          QWidget* parent = nullptr);

    // The sheet titled "Settings" with the shared "Done" button.
    static std::shared_ptr<TranscribeSheetController> makeSheet(PlaybackSettingsSheet* content,
                                                                std::function<void()> onDismissed = {});

    Form* form() const { return form_; }
    // The form's entries: three switch sections, the click track when shown, the picker.
    int entryCount() const { return entries_; }
    Switch* songLoopingSwitch() const { return songLooping_; }
    Switch* transcribeModeSwitch() const { return transcribeMode_; }
    Switch* scoreModeSwitch() const { return scoreMode_; }
    Switch* overlayClickSwitch() const { return overlayClick_; }
    OptionPicker* leftHandPicker() const { return picker_; }
    std::string footerOf(Switch* control) const;

  protected:
    void refresh() override;

  private:
    Switch* addSwitchSection(const char* title);

    Preferences& preferences_;
    bool songLoopingValue_;
    std::function<void(bool)> setSongLooping_;
    Binding<bool> isTranscribeMode_;
    Binding<bool> scoreModeBinding_;
    Form* form_;
    int entries_ = 0;
    Switch* songLooping_ = nullptr;
    Switch* transcribeMode_ = nullptr;
    Switch* scoreMode_ = nullptr;
    Switch* overlayClick_ = nullptr;
    OptionPicker* picker_ = nullptr;
};

}  // namespace tickora
