/*
 * Applies the transcribe screen's button looks. One modifier raises a widget's minimum size, and
 * two style sheets give filled accent or borderless accent buttons. The icon button factory sets
 * the button's names, icon size and tab focus. Its icon comes from setIconButtonImage, which
 * stores the symbol and the destructive flag as dynamic properties and redraws the icon only when
 * either one changes.
 */
#include "transcribe/screen/views/TranscribeButtonStyles.h"

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

void ButtonFrameAndPaddingModifier::apply(QWidget* button) const {
    if (!button) return;
    // Minimums are only raised to kMinimumSize, never lowered.
    button->setMinimumSize(std::max(button->minimumWidth(), kMinimumSize),
                           std::max(button->minimumHeight(), kMinimumSize));
}

void BorderedProminentButtonStyle::apply(QPushButton* button) const {
    if (!button) return;
    const QColor accent = ControlColors::main();
    // The accent colour fills the normal state, a darker(130) shade the pressed state, and system
    // grey the disabled state.
    button->setStyleSheet(QString("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                                  "padding: 7px 14px; font-weight: 600; }"
                                  "QPushButton:pressed { background: %2; }"
                                  "QPushButton:disabled { background: %3; }")
                              .arg(accent.name(), accent.darker(130).name(), Color::systemGray().name()));
}

void BorderlessButtonStyle::apply(QAbstractButton* button) const {
    if (!button) return;
    button->setStyleSheet(QString("QAbstractButton { background: transparent; border: none; color: %1; }")
                              .arg(ControlColors::main().name()));
    button->setCursor(Qt::PointingHandCursor);
}

QToolButton* transcribeIconButton(const std::string& image, const std::string& name, int imageSize, QWidget* parent,
                                  bool minimumFrame) {
    auto* button = new QToolButton(parent);
    // The same name serves as the object name and the accessible name.
    button->setObjectName(QString::fromStdString(name));
    button->setAccessibleName(QString::fromStdString(name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(imageSize, imageSize));
    button->setFocusPolicy(Qt::TabFocus);
    setIconButtonImage(button, image);
    if (minimumFrame) ButtonFrameAndPaddingModifier().apply(button);
    return button;
}

void setIconButtonImage(QToolButton* button, const std::string& image, bool destructive) {
    // If the stored symbol and flag already match, the icon is not rebuilt.
    if (button->property("symbol").toString().toStdString() == image &&
        button->property("destructive").toBool() == destructive) {
        return;
    }
    button->setProperty("symbol", QString::fromStdString(image));
    button->setProperty("destructive", destructive);
    // Destructive icons are drawn in system red; all others use the main control colour.
    button->setIcon(Image::systemName(image, destructive ? Color::systemRed() : ControlColors::main()));
}

}  // namespace tickora
