// One of the four links a user may attach to a pedal, a MIDI control or a
// shortcut: its name and address as the remote-control settings store them under
// "CustomDeepLink<n>Name" and "CustomDeepLink<n>URL" (each empty when absent).
// Read afresh each time one is made, so a changed setting counts at once.
#pragma once

#include <string>

namespace tickora {

class CustomDeepLink {
  public:
    static constexpr int kCount = 4;

    // `number` from 1 to 4.
    explicit CustomDeepLink(int number);

    int number() const { return number_; }
    const std::string& name() const { return name_; }
    const std::string& url() const { return url_; }

    // The user's name, else "Custom Deep Link <n>", with " - unused" when no
    // address is stored.
    std::string displayName() const;

    static std::string nameKey(int number);
    static std::string urlKey(int number);

  private:
    int number_;
    std::string name_;
    std::string url_;
};

}  // namespace tickora
