// Button classes that carry a look. Their title and background colours come from
// their class's style-sheet block (StyledViewAppearance); the rounded corners and
// the selected background are their own.
#pragma once

#include "ui/TKStyledCustomViews/StyledButton.h"

namespace tickora {

// Corner radius 10, clipped; black title on "main" (theme).
class ButtonWithBody : public StyledButton {
    Q_OBJECT
  public:
    explicit ButtonWithBody(QWidget* parent = nullptr);
};

// Corner radius 10, clipped; its background is "main" while selected and
// "buttonBG" otherwise, set again on every write of `selected`. Until the first
// write it has no background of its own.
class ButtonShowsBGWhenSelected : public StyledButton {
    Q_OBJECT
  public:
    explicit ButtonShowsBGWhenSelected(QWidget* parent = nullptr);
    void setSelected(bool selected) override;
};

// White titles, normal and selected (theme).
class NoteEditButton : public StyledButton {
    Q_OBJECT
  public:
    using StyledButton::StyledButton;
};

// A white title (theme).
class WhiteTextButton : public StyledButton {
    Q_OBJECT
  public:
    using StyledButton::StyledButton;
};

// An "overridden" title (theme).
class DestructiveButton : public StyledButton {
    Q_OBJECT
  public:
    using StyledButton::StyledButton;
};

// "practiceLogColor", "goalSpecific" when selected (theme).
class PracticeLogButton : public StyledButton {
    Q_OBJECT
  public:
    using StyledButton::StyledButton;
};

}  // namespace tickora
