// Small text controls: a colour that moves between two colours with a progress,
// a clear button for text fields, a titled on/off button ("Grid:ON"), and empty
// views that carry a tag for actions that read their sender's tag.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/Observable.h"
#include "ui/TKStyledCustomViews/StyledButton.h"
#include "ui/TKStyledCustomViews/StyledLabels.h"

namespace tickora {

// A foreground colour at `animatableData` (0 to 1) of the way from one colour to
// another, component by component (red, green, blue, alpha; any colour is read
// as RGB first). Animating the progress animates the colour.
struct ColorAnimation {
    ColorAnimation(const QColor& start, const QColor& end, double progress);

    std::vector<std::pair<double, double>> rgbaPair;
    double animatableData = 0;

    QColor color() const;
    // Makes the colour the view's text colour (a styled label's, else its palette's).
    void apply(QWidget* view) const;
};

// A trailing "xmark.circle.fill" button in a text field, shown while the bound
// text is not empty; a tap empties the text.
struct TextFieldClearButton {
    Binding<std::string> text;

    // Adds the button to `field`; the field's edits write the binding.
    QAction* body(QLineEdit* field) const;
};

// A button that reads its title, a colon and "ON" or "OFF" ("Grid:OFF"), in
// "buttonSelected" with a glow when on and in "main" without one when off.
class CustomTextOnOffButton : public StyledButton {
  public:
    // Made as from an interface file: `resourceTitle` is the title it was given
    // there, which becomes the initial title; the button's own title is cleared.
    explicit CustomTextOnOffButton(const std::string& resourceTitle = {}, QWidget* parent = nullptr);

    std::string title() const { return title_; }
    void setTitle(const std::string& title);
    const std::string& initialTitle() const { return initialTitle_; }
    bool isOn = false;
    bool isActive() const { return isOn; }
    void setIsActive(bool active);
    ButtonLabel* myLabel() const { return myLabel_; }

    void updateAppearance();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::string title_;
    std::string initialTitle_;
    ButtonLabel* myLabel_;
};

class TagHelper {
  public:
    // A new empty view with a zero frame carrying `tag`.
    static QWidget* viewWithTag(long tag);
    static long tagOf(const QWidget* view);
};

}  // namespace tickora
