// The general pasteboard the support pages copy to. Plain C++: the window
// installs the desktop clipboard as its writer at start-up; without one (tests,
// tools) the text is only kept here, so a copy can be checked.
#pragma once

#include <functional>
#include <string>

namespace tickora {

class Pasteboard {
  public:
    static Pasteboard& generalPasteboard();

    void setString(const std::string& text);
    // What was last copied through this pasteboard.
    const std::string& string() const { return string_; }

    void setWriter(std::function<void(const std::string&)> writer) { writer_ = std::move(writer); }

  private:
    std::string string_;
    std::function<void(const std::string&)> writer_;
};

}  // namespace tickora
