// One wheel choosing how many times a playlist item repeats: "Loop" (0, without
// end) or 1 to 199. The item editor embeds it, sets the value, and hears of
// changes and of the user finishing through its delegate, with a caller number.
// A turn of the wheel is reported but not kept: Done reports the value last given
// to setReps (the delegate writes back what it wants kept).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/PickerView.h"
#include "platform/ui/ViewController.h"
#include "ui/TKStyledCustomViews/Storyboarded.h"

namespace tickora {

class RepPickerViewControllerDelegate {
  public:
    virtual ~RepPickerViewControllerDelegate() = default;
    virtual void repPickerDidSetReps(std::int64_t reps, std::int64_t callerId) = 0;
    virtual void repPickerIsDone(std::int64_t callerId, std::int64_t reps) = 0;
};

class RepPickerViewController : public ViewController,
                                public Storyboarded<RepPickerViewController>,
                                private PickerViewDataSource,
                                private PickerViewDelegate {
  public:
    static constexpr int kRows = 200;
    static const char* storyboardName() { return "PresetsPlaylistsStoryboard"; }

    std::weak_ptr<RepPickerViewControllerDelegate> delegate;
    std::int64_t callerId = 0;

    std::int64_t reps() const { return reps_; }
    // Stores the value and turns the wheel to it (loads the view first).
    void setReps(std::int64_t reps);
    void done();
    void reset();

    PickerView* pickerView() const { return picker_; }
    static std::string titleForRow(int row) { return row == 0 ? "Loop" : std::to_string(row); }

    void loadView() override;

  private:
    int numberOfRowsInComponent(PickerView&, int) override { return kRows; }
    std::string titleForRow(PickerView&, int row, int) override { return titleForRow(row); }
    void didSelectRow(PickerView&, int row, int) override;

    PickerView* picker_ = nullptr;
    std::int64_t reps_ = 0;
};

}  // namespace tickora
