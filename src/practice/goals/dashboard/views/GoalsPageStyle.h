// The goals page's own look: its tint (the asset colour "goalSpecific"), the
// green of a completed day, and its plain-text labels.
#pragma once

#include <QColor>
#include <QLabel>

#include "platform/ui/Color.h"

namespace tickora::goalspage {

inline QColor goalSpecific() {
    return Color::hasNamed("goalSpecific") ? Color::named("goalSpecific") : Color::systemOrange();
}

inline QColor completeGreen() {
    return Color::systemGreen();
}

// A plain-text label (names come from the user) in the system font at `pointSize`.
inline QLabel* label(QWidget* parent, const char* name, int pointSize, bool bold) {
    auto* made = new QLabel(parent);
    made->setObjectName(name);
    made->setTextFormat(Qt::PlainText);
    QFont font = made->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    made->setFont(font);
    return made;
}

}  // namespace tickora::goalspage
