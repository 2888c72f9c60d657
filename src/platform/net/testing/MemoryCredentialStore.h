// Credentials held in memory for tests: what a user would have put in the
// keyring or the credentials file, without touching either.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/net/Credentials.h"

namespace tickora::test {

class MemoryCredentialStore : public CredentialStore {
  public:
    std::optional<std::string> lookup(const std::string& name) override {
        auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    Status store(const std::string& name, const std::string& value) override {
        values[name] = value;
        return {};
    }
    Status remove(const std::string& name) override {
        values.erase(name);
        return {};
    }
    std::map<std::string, std::string> values;
};

}  // namespace tickora::test
