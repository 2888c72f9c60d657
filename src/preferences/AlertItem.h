// An alert the settings publish for the declarative screens bound to them (the
// preferences screen presents it when it is set). A plain value; the screens own
// how it looks.
#pragma once

#include <string>

namespace tickora {

struct AlertItem {
    std::string id;
    std::string title;
    std::string message;
    std::string buttonTitle;

    friend bool operator==(const AlertItem&, const AlertItem&) = default;
};

}  // namespace tickora
