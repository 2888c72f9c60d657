// The rhythm palette's rules without its widgets: which note value is chosen
// (with or without the dot), what each group button and the custom X button
// show, the length in sixteenths each entry is sent with, and the keys a
// hardware keyboard forwards. The palette holds no rhythm: every choice goes to
// its delegate (the line editor), which edits the line.
//
// The widget (RhythmPaletteViewController) implements RhythmPaletteView and
// forwards its taps, long presses and picker choices here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class RhythmPaletteViewControllerDelegate {
  public:
    virtual ~RhythmPaletteViewControllerDelegate() = default;
    // `entry` is the note count (0 a rest); `overNum16ths` is the group's length,
    // or -1 for one bar when a digit key sends the bar value unconverted.
    virtual void addListEntry(const Value& entry, std::int64_t overNum16ths, bool shouldEdit) = 0;
    virtual void backSpace() = 0;
    virtual void showSavedRhythms() = 0;
};

// What one palette button is told before it redraws.
struct PaletteButtonContent {
    Value noteRestInfo;
    std::int64_t durationAsNumberOf16ths = 0;
    std::int64_t timeSigTop = 0;
    std::int64_t timeSigBottom = 0;
    friend bool operator==(const PaletteButtonContent&, const PaletteButtonContent&) = default;
};

class RhythmPaletteView {
  public:
    virtual ~RhythmPaletteView() = default;
    virtual void redrawRhythmButton(std::size_t index, const PaletteButtonContent& content) = 0;
    // The custom-count picker and its background hide for the bar value.
    virtual void redrawCustomXButton(const PaletteButtonContent& content, bool customPickerHidden) = 0;
    // The note-value picker shows the dotted or the plain list, at `row`.
    virtual void showNoteValueRow(int row, bool dotted) = 0;
    virtual void showCustomCountRow(int row) = 0;
    virtual void flashRhythmButton(std::size_t index) = 0;
};

class RhythmPaletteModel {
  public:
    static constexpr const char* kCustomXRhythmButtonKey = "CustomXRhythmButton";
    static constexpr std::int64_t kWholeBar = -1;
    // The X button's counts: the picker's rows are 5 to 64.
    static constexpr std::int64_t kFirstCustomCount = 5;
    static constexpr int kCustomCountRows = 60;
    static constexpr std::int64_t kDefaultCustomCount = 9;
    // The largest count a tap sends, and the largest a long press opens for editing.
    static constexpr std::int64_t kMaxTappedCount = 98;
    static constexpr std::int64_t kMaxEditedCount = 59;
    static constexpr int kNoteValueRowHeight = 40;
    static constexpr int kCustomCountRowHeight = 20;
    static constexpr double kNoteValueGlyphPointSize = 35;

    static const std::vector<std::int64_t>& regularNoteTypes();  // -1, 16, 8, 4, 2, 1
    static const std::vector<std::int64_t>& dottedNoteTypes();   // 14, 12, 7, 6, 3
    // The seven group buttons' note counts, in button order (0 = rest).
    static const std::array<std::int64_t, 7>& rhythmButtonRates();
    // The stored custom count as the palette reads it: 6 to 64 kept, else 9.
    static std::int64_t customCountFromStored(std::int64_t stored);

    void setView(RhythmPaletteView* view) { view_ = view; }  // not owned
    void setDelegate(RhythmPaletteViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    RhythmPaletteViewControllerDelegate* delegate() const { return delegate_; }

    // Reads the custom count, then chooses the quarter note and draws every button.
    void viewDidLoad();
    // Stores the custom count.
    void viewWillDisappear();

    std::int64_t timeSigTop() const { return timeSigTop_; }
    std::int64_t timeSigBottom() const { return timeSigBottom_; }
    // A different value redraws the buttons; the same value does nothing.
    void setTimeSigTop(std::int64_t top);
    void setTimeSigBottom(std::int64_t bottom);
    std::int64_t currentMultiplierType() const { return currentMultiplierType_; }
    void setCurrentMultiplierType(std::int64_t type) { currentMultiplierType_ = type; }
    std::int64_t customXRate() const { return customXRate_; }
    bool dotSelected() const { return dotSelected_; }
    const std::vector<std::int64_t>& shownNoteTypes() const;
    int selectedNoteValueRow() const { return selectedRow_; }

    // Sixteenths of a note value; the bar value is the bar of the time signature
    // (a top or bottom below 2 counts as 1), 0 when the bottom exceeds 16.
    std::int64_t num16thsForMultiplierType(std::int64_t type) const;
    PaletteButtonContent contentForRhythmButton(std::size_t index) const;
    PaletteButtonContent contentForCustomXButton() const;

    void updateButtons();
    void updateCustomXButton();
    void selectAndUpdatePickerWithRow(int row);
    void customCountPickerDidSelectRow(int row);

    // Index 0-6: the group buttons; kCustomXButtonIndex: the X button.
    static constexpr std::size_t kCustomXButtonIndex = 7;
    void rhythmButtonTouched(std::size_t index);
    // Group buttons only; the X button has no long press.
    void rhythmButtonLongPressed(std::size_t index);
    void dotButtonTouched();
    void delTouched();
    void revealSavedRhythmsButtonTouched();
    void keyboardLetterOrNumberPressed(const std::string& key);
    void flashRateButton(std::int64_t count);

    // The row titles of the pickers: a note glyph, and row + 5.
    std::string noteValueGlyphForRow(int row) const;
    static std::string customCountTitleForRow(int row);

  private:
    void send(const PaletteButtonContent& content, bool shouldEdit, std::int64_t maxCount);

    RhythmPaletteView* view_ = nullptr;
    RhythmPaletteViewControllerDelegate* delegate_ = nullptr;
    std::int64_t customXRate_ = kFirstCustomCount;
    std::int64_t timeSigTop_ = 4;
    std::int64_t timeSigBottom_ = 4;
    std::int64_t currentMultiplierType_ = 4;
    bool dotSelected_ = false;
    int selectedRow_ = 3;
};

}  // namespace tickora
