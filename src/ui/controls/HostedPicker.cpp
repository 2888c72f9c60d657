/*
 * Builds one flat button per menu item in a centred column inside a frameless scroll area with no
 * scroll bars. Each button's click calls tapped with the button's position, which reports that
 * index and then asks for dismissal.
 */
#include "ui/controls/HostedPicker.h"

#include <QVBoxLayout>

namespace tickora {

HostedPicker::HostedPicker(std::vector<std::string> menuItems, std::optional<QFont> font,
                           std::function<void(std::int64_t)> completion, std::function<void()> dismissBlock,
                           QWidget* parent)
    : QScrollArea(parent), completion_(std::move(completion)), dismissBlock_(std::move(dismissBlock)) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->setSpacing(8);
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        // Shown as written: titles are glyphs or names, never looked up or formatted.
        auto* button = new QPushButton(QString::fromStdString(menuItems[i]), column);
        button->setFlat(true);
        if (font) button->setFont(*font);
        // The index is captured by value, so each button reports its own position even when titles
        // repeat.
        connect(button, &QPushButton::clicked, this, [this, i] { tapped(i); });
        layout->addWidget(button, 0, Qt::AlignHCenter);
        buttons_.push_back(button);
    }
    setWidget(column);
}

void HostedPicker::tapped(std::size_t index) {
    // Either callback may be empty; the completion always runs before the dismissal.
    if (completion_) completion_(std::int64_t(index));
    if (dismissBlock_) dismissBlock_();
}

}  // namespace tickora
