// Label classes that carry a look, given by their class's style-sheet block
// (StyledViewAppearance).
#pragma once

#include "ui/TKStyledCustomViews/StyledLabel.h"

namespace tickora {

// "labelSecondary" text.
class SecondaryLabel : public StyledLabel {
    Q_OBJECT
  public:
    using StyledLabel::StyledLabel;
};

// Text on buttons: "main", also inside table cells.
class ButtonLabel : public StyledLabel {
    Q_OBJECT
  public:
    using StyledLabel::StyledLabel;
};

// The background behind pickers: "mainViewBackground".
class PickerBGView : public StyledLabel {
    Q_OBJECT
  public:
    using StyledLabel::StyledLabel;
};

// The inbox's unread count.
class InboxMessagesBadge : public StyledLabel {
  public:
    using StyledLabel::StyledLabel;
};

}  // namespace tickora
