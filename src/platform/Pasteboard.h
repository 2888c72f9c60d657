// The general pasteboard: what the support pages copy and what the library's
// chart action reads. Plain C++: at start-up the desktop's clipboard is
// installed as its writer and reader (installDesktopPasteboard); without them
// (tests, tools) the text is only kept here, so a copy can be checked and a
// test can put text on it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tickora {

class Pasteboard {
  public:
    static Pasteboard& generalPasteboard();

    void setString(const std::string& text);
    // What was last copied through this pasteboard.
    const std::string& string() const { return string_; }
    // What the pasteboard holds now: the desktop clipboard's text when it is
    // installed (none when it holds no text), else what was last copied here.
    std::optional<std::string> pastedString() const;

    void setWriter(std::function<void(const std::string&)> writer) { writer_ = std::move(writer); }
    void setReader(std::function<std::optional<std::string>()> reader) { reader_ = std::move(reader); }

  private:
    std::string string_;
    std::function<void(const std::string&)> writer_;
    std::function<std::optional<std::string>()> reader_;
};

}  // namespace tickora
