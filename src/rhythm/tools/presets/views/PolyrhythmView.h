// The polyrhythm generator on screen, thin over PolyrhythmViewModel:
//   RateDisplay          a rate as a large outlined number; a tap opens the
//                        RatePickerSheet (1-20) in a sheet
//   PolyrhythmView       the creation-type picker (playlist mode, not editing),
//                        the two rates with their sounds ("1..." "...1" around
//                        rate 2 for a range), the time signature as text or,
//                        when custom, as a picker with the beat's sound, and
//                        "Create" / "Update"
//   PolyrhythmViewInterface
//                        makes the screen in its navigation, titled
//                        "Polyrhythm Generator" or "Edit Polyrhythm", with an
//                        "xmark" that cancels
// The screen never touches a preset's lines; its owner builds the presets
// from what Create hands over, and dismisses it.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/HostingController.h"
#include "rhythm/tools/presets/PolyrhythmViewModel.h"
#include "sounds/TKSounds.h"

namespace tickora {

namespace sounds {
class SoundLabelView;
}
class TimeSigPicker;
class OptionPicker;

class RatePickerSheet : public QWidget {
  public:
    static constexpr std::int64_t kFirstRate = 1;
    static constexpr std::int64_t kLastRate = 20;

    RatePickerSheet(const std::string& title, Binding<std::int64_t> selection, std::function<void()> close,
                    QWidget* parent = nullptr);
    const std::vector<QPushButton*>& rateButtons() const { return buttons_; }

  private:
    std::vector<QPushButton*> buttons_;
};

class RateDisplay : public QPushButton {
  public:
    static constexpr int kMinimumWidth = 84;

    RateDisplay(std::string title, Binding<std::int64_t> selection, QWidget* parent = nullptr);
    void setPresenter(std::weak_ptr<ViewController> presenter) { presenter_ = std::move(presenter); }
    // Reads the bound rate again.
    void refresh();
    // The sheet while it shows.
    std::shared_ptr<ViewController> sheet() const { return sheet_; }
    void showSheet();

  private:
    std::string title_;
    Binding<std::int64_t> selection_;
    std::weak_ptr<ViewController> presenter_;
    std::shared_ptr<ViewController> sheet_;
};

class PolyrhythmView : public DeclarativeView {
    Q_OBJECT
  public:
    static constexpr const char* kCreateTitle = "Create";
    static constexpr const char* kUpdateTitle = "Update";
    static constexpr const char* kGeneratorTitle = "Polyrhythm Generator";
    static constexpr const char* kEditTitle = "Edit Polyrhythm";
    static constexpr const char* kCreationHeader = "Create a:";

    PolyrhythmView(std::shared_ptr<PolyrhythmViewModel> viewModel, sounds::TKSounds& catalogue,
                   QWidget* parent = nullptr);

    PolyrhythmViewModel& viewModel() { return *viewModel_; }
    void setPresenter(std::weak_ptr<ViewController> presenter);
    static std::string titleFor(const PolyrhythmViewModel& model);

    // Tests read these.
    OptionPicker* creationTypePicker() const { return creationPicker_; }
    RateDisplay* baseRateDisplay() const { return baseRate_; }
    RateDisplay* polyRateDisplay() const { return polyRate_; }
    QLabel* rangeStart() const { return rangeStart_; }
    QLabel* rangeEnd() const { return rangeEnd_; }
    QPushButton* timeSigText() const { return timeSigText_; }
    TimeSigPicker* timeSigPicker() const { return timeSigPicker_; }
    QPushButton* editTimeSigButton() const { return editTimeSig_; }
    sounds::SoundLabelView* soundLabel(std::size_t entry) const { return soundLabels_.at(entry); }
    QPushButton* createButton() const { return create_; }
    // A sound chosen in a label's sheet, as the sheet reports it.
    void soundSelected(std::size_t entry, const sounds::TKSoundPtr& sound);

  protected:
    void refresh() override;

  private:
    void showSoundPicker(std::size_t entry);

    std::shared_ptr<PolyrhythmViewModel> viewModel_;
    sounds::TKSounds& catalogue_;
    std::weak_ptr<ViewController> presenter_;
    std::shared_ptr<ViewController> soundSheet_;
    OptionPicker* creationPicker_ = nullptr;
    RateDisplay* baseRate_;
    RateDisplay* polyRate_;
    QLabel* rangeStart_;
    QLabel* rangeEnd_;
    QPushButton* timeSigText_;
    TimeSigPicker* timeSigPicker_;
    QPushButton* editTimeSig_;
    std::vector<sounds::SoundLabelView*> soundLabels_;
    QPushButton* create_;
};

class PolyrhythmViewInterface {
  public:
    // The generator in its navigation, ready to present. `didFinish` gets the
    // creation type and the settings; neither it nor the close button dismisses.
    static std::shared_ptr<ViewController> makeViewWithInitializingPreset(
        Preset::Ptr initializingPreset, bool isEditing, bool isPlaylistMode,
        std::function<void()> updateSounds, std::int64_t initialType,
        std::function<void(std::int64_t, const PolyRhythmStoredSettings&)> didFinish,
        std::function<void()> didCancel, sounds::TKSounds& catalogue = sounds::TKSounds::shared());
    // The screen inside what makeView… returns.
    static PolyrhythmView* generatorIn(const std::shared_ptr<ViewController>& made);
};

}  // namespace tickora
