// The "Assigning Sounds" card: how to give a slot a sound, and a "Got It"
// button that runs the close handler. Drawn on a black rounded card at 0.8
// opacity, its parts stacked and centred 20 points apart.
#pragma once

#include <QWidget>

#include <functional>

namespace tickora::sounds {

class SoundPickerHelpView : public QWidget {
  public:
    static constexpr int kSpacing = 20;
    static constexpr int kPadding = 16;
    static constexpr int kCornerRadius = 20;
    static constexpr QSize kButtonSize{300, 40};

    explicit SoundPickerHelpView(std::function<void()> closeHandler, QWidget* parent = nullptr);
    QWidget* gotItButton() const { return gotIt_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void()> closeHandler_;
    QWidget* gotIt_;
};

}  // namespace tickora::sounds
