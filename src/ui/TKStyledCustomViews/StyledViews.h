// The look-carrying views the screens are assembled from. Most add nothing but a
// class name: screens pick a look by picking a class, and the theme's style-sheet
// block for the class gives every instance its colours (see StyledViewAppearance).
// A few carry their own look: a background chosen by an overridable operation
// that can grow, fade and remove itself, fixed rounded corners, and an adjustable
// corner radius.
#pragma once

#include <QBoxLayout>

#include "ui/TKStyledCustomViews/StyledView.h"

namespace tickora {

class ColorResource;

// A themed background: "mainViewBackground" unless a subclass names another
// colour. Screens lay one over their content as a cover and take it away with
// removeAfterGrowAndFade.
class StandardBGView : public StyledView {
  public:
    explicit StandardBGView(QWidget* parent = nullptr);
    // The background a view of this class has unless a screen gives it another.
    virtual const ColorResource& defaultBackgroundColor() const;
    QColor backgroundColor() const override;
    // Grows to 1.5 and fades over 0.3 s, then leaves its superview and is deleted,
    // also when the animation is cut short.
    void removeAfterGrowAndFade();
};

class TranscribeExtendView : public StandardBGView {
  public:
    using StandardBGView::StandardBGView;
    const ColorResource& defaultBackgroundColor() const override;
};

// Containers that screens name; they draw nothing of their own.
class SequencerAndLibraryParentView : public StyledView {
  public:
    using StyledView::StyledView;
};
class SequencerAndLibraryANCHORView : public StyledView {
  public:
    using StyledView::StyledView;
};
class ControlButtonParentView : public StyledView {
    Q_OBJECT
  public:
    using StyledView::StyledView;
};
class MainParentView : public StyledView {
  public:
    using StyledView::StyledView;
};
class TranscribeParentView : public StyledView {
  public:
    using StyledView::StyledView;
};
class MetronomeParentView : public StyledView {
  public:
    using StyledView::StyledView;
};
class SingleLinkPlaylistCellView : public StyledView {
    Q_OBJECT
  public:
    using StyledView::StyledView;
};
class ToolBarView : public StyledView {
  public:
    using StyledView::StyledView;
};

// Background "navBarMainBackground" from the theme.
class NavBarExtendView : public StyledView {
    Q_OBJECT
  public:
    using StyledView::StyledView;
};

// Background black from the theme.
class TabBarExtendView : public StyledView {
    Q_OBJECT
  public:
    using StyledView::StyledView;
};

// Corner radius 20, clipped; background "goalListCell" from the theme.
class GoalListCellBGView : public StyledView {
    Q_OBJECT
  public:
    explicit GoalListCellBGView(QWidget* parent = nullptr);
};

// A view whose corner radius a screen sets. It reads 2 from creation, but the
// radius reaches the corners only when written, so a view nobody gives a radius
// keeps square corners.
class ViewWithRoundedCorners : public StyledView {
  public:
    explicit ViewWithRoundedCorners(QWidget* parent = nullptr) : StyledView(parent) {}
    double cornerRadius() const { return cornerRadius_; }
    // Clips to the corners exactly when the radius is above 0.
    void setCornerRadius(double radius);

  private:
    double cornerRadius_ = 2;
};

// The mixer's row of faders: a stack of subviews along one axis.
class VolumeMixerStackView : public StyledView {
  public:
    explicit VolumeMixerStackView(Qt::Orientation axis = Qt::Horizontal, QWidget* parent = nullptr);
    void addArrangedSubview(QWidget* view);
    QBoxLayout* stackLayout() const { return layout_; }

  private:
    QBoxLayout* layout_;
};

}  // namespace tickora
