// The button looks of the transcribe screen and its sheets: the minimum touch
// area of its icon buttons, the filled accent ("bordered prominent") look of a
// sheet's main action, the borderless look of a link-like action, and the
// icon button itself.
#pragma once

#include <QPushButton>
#include <QToolButton>

#include <string>

namespace tickora {

// Gives an icon button at least a 44 × 44 point touch area, whatever its image
// size, without adding a margin of its own.
struct ButtonFrameAndPaddingModifier {
    static constexpr int kMinimumSize = 44;
    void apply(QWidget* button) const;
};

struct BorderedProminentButtonStyle {
    void apply(QPushButton* button) const;
};

struct BorderlessButtonStyle {
    void apply(QAbstractButton* button) const;
};

// A flat button showing the system symbol `image` at `imageSize` points, named
// `name` for tests and accessibility. It gets the 44-point frame unless told not to.
QToolButton* transcribeIconButton(const std::string& image, const std::string& name, int imageSize,
                                  QWidget* parent, bool minimumFrame = true);
// Shows `image` on a button made by transcribeIconButton.
void setIconButtonImage(QToolButton* button, const std::string& image, bool destructive = false);

}  // namespace tickora
