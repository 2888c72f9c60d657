// The on-screen keypad with its display: the user types a number of up to three
// digits and confirms it with DONE (NumberKeypad's rules). The playlist settings
// panel shows it for its active numeric setting. Keys are square, sized from the
// space the keypad gets; in landscape the keys stand left of the display.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls/NumberKeypad.h"

namespace tickora {

// One key: a digit, delete (−1, the "delete.left" symbol) or DONE (−2).
class NumberButton : public QAbstractButton {
  public:
    NumberButton(std::int64_t value, std::function<void(std::int64_t)> action, double size,
                 QWidget* parent = nullptr);
    std::int64_t value() const { return value_; }
    double keySize() const { return size_; }
    void setKeySize(double size);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::int64_t value_;
    double size_;
};

class NumberPickerView : public QWidget {
    Q_OBJECT
  public:
    NumberPickerView(const std::string& input, std::function<void(std::int64_t)> onCompletion,
                     bool isFirstPress = true, QWidget* parent = nullptr);

    const std::string& input() const { return keypad_.input(); }
    bool isFirstPress() const { return keypad_.isFirstPress(); }
    void press(std::int64_t key);
    // The key for a value (0 to 9, −1, −2), for tests and keyboard input.
    NumberButton* key(std::int64_t value) const;
    QLabel* display() const { return display_; }
    double keySize() const { return keySize_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void relayout();

    NumberKeypad keypad_;
    std::function<void(std::int64_t)> onCompletion_;
    QLabel* display_;
    std::vector<NumberButton*> keys_;
    double keySize_ = 100;
};

}  // namespace tickora
