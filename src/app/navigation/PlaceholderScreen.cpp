#include "app/navigation/PlaceholderScreen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tickora {

PlaceholderScreen::PlaceholderScreen(std::string name) : name_(std::move(name)) {
    setTitle(name_);
}

std::string PlaceholderScreen::message() const {
    return name_ + " is not available yet.";
}

void PlaceholderScreen::loadView() {
    ViewController::loadView();
    auto* layout = new QVBoxLayout(view());
    auto* label = new QLabel(QString::fromStdString(message()), view());
    label->setObjectName("placeholderMessage");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}

}  // namespace tickora
