// The label of the main screen that tells how often the loaded preset repeats
// and, while playing, which repetition runs (RepeatsModel). A tap tells the
// delegate. Whether the metronome plays is read through a reader the global
// state registers at start-up (tests set their own).
#pragma once

#include <QLabel>
#include <QRect>

#include <cstdint>
#include <functional>

#include "ui/controls/GroupView.h"
#include "ui/controls/RepeatsModel.h"

namespace tickora {

class RepeatsControlDelegate {
  public:
    virtual ~RepeatsControlDelegate() = default;
    virtual void repeatsButtonTouched() = 0;
};

class RepeatsControl : public GroupView {
  public:
    static constexpr const char* kSampleText = "Play 222 Times (222)";

    explicit RepeatsControl(QWidget* parent = nullptr);
    // A 100 × 100 control reporting to `delegate` (not owned).
    static RepeatsControl* initWithDelegate(RepeatsControlDelegate* delegate, QWidget* parent = nullptr);

    static void setPlayingStateReader(std::function<bool()> reader);
    static std::int64_t mRepsDisplayed() { return RepeatsModel::mRepsDisplayed; }
    static void setMRepsDisplayed(std::int64_t value) { RepeatsModel::mRepsDisplayed = value; }

    void setDelegate(RepeatsControlDelegate* delegate) { delegate_ = delegate; }
    RepeatsControlDelegate* delegate() const { return delegate_; }
    bool usingTimer() const { return model_.usingTimer; }
    void setUsingTimer(bool usingTimer) { model_.usingTimer = usingTimer; }
    bool isUsingPlaylist() const { return model_.isUsingPlaylist; }
    // Recolours the text.
    void setIsUsingPlaylist(bool usingPlaylist);

    void resetRepeats(std::int64_t repeats);
    void updateRepeatsWithRepeatsRemainingValue(std::int64_t remaining);
    bool isLooping() const { return model_.isLooping(); }

    void labelTapped();
    QLabel* repeatsLabel() const { return label_; }
    QColor textColor() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refreshTextColor();

    RepeatsControlDelegate* delegate_ = nullptr;
    RepeatsModel model_;
    QLabel* label_;
    QRect previousBounds_;
};

}  // namespace tickora
