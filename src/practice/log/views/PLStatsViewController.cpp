// The small today's-progress screen.
#include "practice/log/views/PLStatsViewController.h"

#include <QVBoxLayout>

#include "ui/controls/CircularProgressView.h"

namespace tickora {

void PLStatsViewController::loadView() {
    auto* root = new QWidget();
    auto* layout = new QVBoxLayout(root);
    // The ring reads fraction_ through the binding's getter on each refresh. The setter ignores
    // writes, so the ring cannot change the controller's value.
    progressToday = new CircularProgressView(Binding<float>([this] { return fraction_; }, [](const float&) {}),
                                             QColor::fromRgbF(0.519f, 0.794f, 1.0f), root);
    progressToday->setMinimumSize(120, 120);
    layout->addWidget(progressToday, 0, Qt::AlignCenter);
    setView(root);
}

void PLStatsViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    animateView(nullptr, 55.0f);
}

void PLStatsViewController::animateView(QWidget*, float value) {
    ringValue_ = value;
    // The ring takes a fraction: 55 percent becomes 0.55, and refreshNow redraws it at once.
    fraction_ = value / 100.0f;
    progressToday->refreshNow();
}

}  // namespace tickora
