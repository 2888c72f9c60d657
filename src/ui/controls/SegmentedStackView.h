// A grid of push buttons built from (name, tag) pairs, filled row by row, with
// single selection (the lit look alone marks the choice) or multiple selection
// (selected and lit, the tags collected). Each tap goes to the delegate. The
// sticking editors use it with the sticking glyph font.
#pragma once

#include <QFont>
#include <QHBoxLayout>
#include <QWidget>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/PushButton.h"

namespace tickora {

class SegmentedStackView;

class SegmentedStackViewDelegate {
  public:
    virtual ~SegmentedStackViewDelegate() = default;
    virtual void buttonTappedForControl(SegmentedStackView& control, int tag, const std::string& name) = 0;
};

class SegmentedStackView : public QWidget {
    Q_OBJECT
  public:
    using NameAndTag = std::pair<std::string, int>;
    static constexpr double kSpacing = 3.0;
    static constexpr double kButtonFontSize = 14.0;

    explicit SegmentedStackView(QWidget* parent = nullptr);

    // Not owned.
    void setDelegate(SegmentedStackViewDelegate* delegate) { delegate_ = delegate; }
    SegmentedStackViewDelegate* delegate() const { return delegate_; }
    // One row holding every pair.
    void setupWithNamesAndTags(const std::vector<NameAndTag>& pairs);
    // Button i goes to row i ÷ n, column i mod n. An empty list or fewer than one
    // button per row builds nothing.
    void setupWithNamesAndTags(const std::vector<NameAndTag>& pairs, int buttonsPerRow);

    bool multiSelectEnabled() const { return multiSelectEnabled_.value_or(false); }
    void setMultiSelectEnabled(bool enabled) { multiSelectEnabled_ = enabled; }
    // In multiple selection: the tags (not the positions) of the selected buttons.
    const std::set<int>& indexesOfSelectedButtons() const { return selectedTags_; }
    std::optional<QFont> buttonFont() const { return buttonFont_; }
    void setButtonFont(const QFont& font) { buttonFont_ = font; }
    const std::vector<PushButton*>& allButtons() const { return buttons_; }
    // The buttons of each column, top to bottom.
    std::vector<std::vector<PushButton*>> columns() const;

    void setupButton(PushButton* button);
    void buttonTapped(PushButton* button);
    // As if the button at `position` were tapped, the delegate's report included.
    void simultateTapForButtonAtIndex(int position);
    // Unselects and unlights every button; the collected tags stay.
    void deselectAll();
    void hideButtonsAtIndexes(const std::vector<int>& tags);
    void installGenericConstraints();

    // Whether a button shows lit (the glow of the lit look).
    static bool isLit(const PushButton* button) { return button->titleGlows(); }

  private:
    SegmentedStackViewDelegate* delegate_ = nullptr;
    std::optional<bool> multiSelectEnabled_;
    std::set<int> selectedTags_;
    std::optional<QFont> buttonFont_;
    QHBoxLayout* row_ = nullptr;
    std::vector<QWidget*> columnViews_;
    std::vector<PushButton*> buttons_;
    std::vector<NameAndTag> namesAndTags_;
};

}  // namespace tickora
