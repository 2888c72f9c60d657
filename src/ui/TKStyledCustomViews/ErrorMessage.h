// An error a declarative screen shows as an alert: setting one presents it, and
// its fresh identifier tells one message from the next even when the texts match.
#pragma once

#include <QUuid>

#include <optional>
#include <string>

namespace tickora {

struct ErrorMessage {
    std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    std::string message;
    std::optional<std::string> helpURL;
    std::optional<std::string> helpText;
};

}  // namespace tickora
