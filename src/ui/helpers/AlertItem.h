// A one-button alert that a declarative screen's model publishes ("Copied").
// Each item made gets a fresh random identifier, so assigning a new item always
// counts as a new alert, even with the same texts; the screen's alert modifier
// shows it and clears it when the user taps the button.
#pragma once

#include <string>

namespace tickora {

struct AlertItem {
    std::string id;  // a random 128-bit identifier in its 8-4-4-4-12 text form
    std::string title;
    std::string message;
    std::string buttonTitle;

    static AlertItem make(std::string title, std::string message, std::string buttonTitle);

    // The same alert only when the identifiers match.
    friend bool operator==(const AlertItem& a, const AlertItem& b) { return a.id == b.id; }
};

}  // namespace tickora
