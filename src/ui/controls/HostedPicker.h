// A scrolling column of text buttons that reports which one was tapped, by its
// position (equal titles are distinct items), then asks to be dismissed. The
// popover menu hosts it for its glyph style.
#pragma once

#include <QFont>
#include <QPushButton>
#include <QScrollArea>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

class HostedPicker : public QScrollArea {
    Q_OBJECT
  public:
    HostedPicker(std::vector<std::string> menuItems, std::optional<QFont> font,
                 std::function<void(std::int64_t)> completion, std::function<void()> dismissBlock,
                 QWidget* parent = nullptr);

    const std::vector<QPushButton*>& buttons() const { return buttons_; }

  private:
    void tapped(std::size_t index);

    std::vector<QPushButton*> buttons_;
    std::function<void(std::int64_t)> completion_;
    std::function<void()> dismissBlock_;
};

}  // namespace tickora
