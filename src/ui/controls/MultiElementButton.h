// A push button that shows several short texts side by side (or stacked, when
// it is taller than wide) and marks one as selected: the accent editor's
// accent, diddle, flam/drag and tie choices. The selection survives a new list
// of texts while still in range.
#pragma once

#include <QBoxLayout>
#include <QFont>
#include <QLabel>

#include <optional>
#include <string>
#include <vector>

#include "ui/controls/PushButton.h"

namespace tickora {

class MultiElementButton : public PushButton {
  public:
    static constexpr double kSelectedScale = 1.2;

    explicit MultiElementButton(QWidget* parent = nullptr);

    // Replaces every label. An absent or unknown font name takes the system font.
    void setElements(const std::vector<std::string>& elements, const std::optional<std::string>& fontName,
                     double fontSize);
    const std::vector<std::string>& elements() const { return elements_; }
    const std::vector<QLabel*>& labels() const { return labels_; }

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    QFont elementFont() const { return elementFont_; }
    // The selected label loses its enlargement until the selection changes.
    void setElementFont(const QFont& font);

    // Horizontal when at least as wide as tall.
    bool isHorizontal() const;
    bool hasSelectedBackground() const { return selectedBackground_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applySelectionLook();

    std::vector<std::string> elements_;
    std::vector<QLabel*> labels_;
    QWidget* stack_ = nullptr;
    QBoxLayout* stackLayout_ = nullptr;
    QFont elementFont_;
    int selectedIndex_ = -1;
    bool selectedBackground_ = false;
};

}  // namespace tickora
