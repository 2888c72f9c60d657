// The custom tuplet picker's rules without its wheels: x notes in the time of
// y note values of one note type. Three openers use it. The saved-rhythms panel
// opens it without a note type (x:y mode: the numbers come from, and go back
// to, the x:y settings) and enters the previewed tuplet; the tempo entry and
// the polyrhythm creator show only the two number wheels and keep their own
// numbers. Every change is reported as it happens, and the final numbers once
// when the picker closes, with or without "Done".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class CustomNoteGroupViewControllerDelegate {
  public:
    virtual ~CustomNoteGroupViewControllerDelegate() = default;
    virtual void customNoteGroupRateNumberChangedTo(std::int64_t x) = 0;
    virtual void customNoteGroupBottomNumberChangedTo(std::int64_t y) = 0;
    virtual void noteTypeChangedTo(std::int64_t noteType) = 0;
    // The previewed tuplet: x notes over `rate` sixteenths.
    virtual void addListEntry(const Value& x, std::int64_t rate) = 0;
    virtual void customNoteGroupViewControllerFinished(std::int64_t top, std::int64_t bottom,
                                                       std::int64_t noteType) = 0;
};

// A delegate made of callbacks, for openers that are not objects of their own
// (the tempo entry). A missing callback ignores its report.
struct CustomNoteGroupCallbacks : CustomNoteGroupViewControllerDelegate {
    std::function<void(std::int64_t)> rateChanged, bottomChanged, noteTypeChanged;
    void customNoteGroupRateNumberChangedTo(std::int64_t x) override {
        if (rateChanged) rateChanged(x);
    }
    void customNoteGroupBottomNumberChangedTo(std::int64_t y) override {
        if (bottomChanged) bottomChanged(y);
    }
    void noteTypeChangedTo(std::int64_t noteType) override {
        if (noteTypeChanged) noteTypeChanged(noteType);
    }
    // The tempo entry takes its multiplier from the numbers as they change; it
    // adds no note group and has nothing to do when the picker closes.
    void addListEntry(const Value&, std::int64_t) override {}
    void customNoteGroupViewControllerFinished(std::int64_t, std::int64_t, std::int64_t) override {}
};

class CustomNoteGroupModel {
  public:
    static constexpr const char* kRateXYKey = "kDefault_CustomPickerRateXY";
    static constexpr const char* kNumXYKey = "kDefault_CustomPickerNumXY";
    static constexpr const char* kNoteTypeXYKey = "kDefault_CustomPickerNoteTypeXY";
    static constexpr std::int64_t kMaxRate = 60;
    static constexpr std::int64_t kMaxNumNotes = 32;
    static constexpr int kRowHeight = 30;
    static constexpr int kRowLabelHeight = 44;
    static constexpr double kRowPointSize = 18;
    enum Wheel : int { RateWheel = 1, NumNotesWheel = 2, NoteTypeWheel = 3 };

    static const std::vector<std::int64_t>& noteTypeOptions();     // 1 2 3 4 6 8 12 16
    static const std::vector<std::string>& noteTypeLetters();      // s e e. q q. h h. w
    static int rowForNoteType(std::int64_t noteType);               // 0 for an unknown type
    static std::int64_t noteTypeForRow(int row);                    // 0 beyond the list
    static void registerDefaults();

    void setDelegate(CustomNoteGroupViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    void setCalledByTempoEntry(bool called) { calledByTempoEntry_ = called; }
    void setCalledByPolyrhythmCreator(bool called) { calledByPolyrhythmCreator_ = called; }
    bool calledByTempoEntry() const { return calledByTempoEntry_; }
    bool calledByPolyrhythmCreator() const { return calledByPolyrhythmCreator_; }
    // The tempo entry and the polyrhythm creator see only the two number wheels.
    bool showsNoteTypeAndPreview() const { return !calledByTempoEntry_ && !calledByPolyrhythmCreator_; }

    void initialRate(std::int64_t x, std::int64_t y, std::int64_t noteType);
    void viewDidLoad();
    // Takes the starting numbers (x:y mode for the other openers) before the panel shows.
    void showPicker();

    bool xyMode() const { return xyMode_; }
    std::int64_t topNumber() const { return topNumber_; }
    std::int64_t bottomNumber() const { return bottomNumber_; }
    std::int64_t noteType() const { return noteType_; }
    std::int64_t groupLengthIn16ths() const { return noteType_ * bottomNumber_; }
    int selectedRow(Wheel wheel) const;
    static int numberOfRows(Wheel wheel);
    static std::string titleForRow(Wheel wheel, int row);

    void didSelectRow(Wheel wheel, int row);
    void buttonPressed();
    void doneTouched();
    void viewDidDisappear();
    bool commitOnDisappear() const { return commitOnDisappear_; }

  private:
    void storeXY() const;

    CustomNoteGroupViewControllerDelegate* delegate_ = nullptr;
    bool calledByTempoEntry_ = false;
    bool calledByPolyrhythmCreator_ = false;
    bool xyMode_ = false;
    bool commitOnDisappear_ = false;
    std::int64_t topNumber_ = 1;
    std::int64_t bottomNumber_ = 1;
    std::int64_t noteType_ = 0;
};

}  // namespace tickora
