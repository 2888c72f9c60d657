// The two colour pages pushed from the display settings: the big-numbers page,
// whose live sample ("4" and its detail lines on the chosen background) reads
// the same settings its pickers write, and the polyrhythm circles page. Both
// write Preferences directly; storing and announcing each colour is the
// settings object's work ("kNC_updateBigNumbersColors" for the big numbers,
// "kDefault_Seq1CircleColor" for all three circles).
#pragma once

#include <QLabel>

#include <memory>
#include <vector>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"
#include "settings/views/ColorPickerRow.h"

namespace tickora {

class Form;

class BigNumbersColorPickerView : public DeclarativeView {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Big # Color";
    static constexpr const char* kSampleNumber = "4";
    static constexpr const char* kSampleDetails = "Default\nRep 1\n120BPM";
    static constexpr const char* kSectionHeader = "Color Settings";
    static constexpr int kFormHeight = 200;
    static constexpr int kFormTopPadding = 50;

    explicit BigNumbersColorPickerView(Preferences& prefs, QWidget* parent = nullptr);

    QLabel* sampleNumber() const { return number_; }
    QLabel* sampleDetails() const { return details_; }
    Form* form() const { return form_; }
    ColorPickerRow* row(const std::string& title) const;

  protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Preferences& prefs;
    QLabel* number_;
    QLabel* details_;
    Form* form_;
    std::vector<ColorPickerRow*> rows_;
};

class PolyrhythmColorPickerView : public DeclarativeView {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Polyrhythm Circles";
    static constexpr const char* kSectionHeader = "Polyrhythm Circle Colors";

    explicit PolyrhythmColorPickerView(Preferences& prefs, QWidget* parent = nullptr);

    Form* form() const { return form_; }
    ColorPickerRow* row(const std::string& title) const;

  protected:
    void refresh() override;

  private:
    Preferences& prefs;
    Form* form_;
    std::vector<ColorPickerRow*> rows_;
};

// For the class-based screens: the big-numbers page as a screen of its own.
class TKColorPickerInterface {
  public:
    static std::shared_ptr<HostingController> makeBigNumbersTKColorPicker();
    static std::shared_ptr<HostingController> makePolyrhythmColorPicker();
};

}  // namespace tickora
