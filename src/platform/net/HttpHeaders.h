// Header fields of a request or response: kept in order, looked up without regard
// to letter case, as HTTP field names are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tickora {

class HttpHeaders {
  public:
    using Field = std::pair<std::string, std::string>;

    // Replaces every field of that name (an empty value keeps an empty field).
    void set(const std::string& name, const std::string& value);
    // Adds one more field of that name.
    void add(const std::string& name, const std::string& value);
    void remove(std::string_view name);
    // The first value of that name.
    std::optional<std::string> value(std::string_view name) const;
    bool contains(std::string_view name) const { return value(name).has_value(); }

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

    static bool equalNames(std::string_view a, std::string_view b);

  private:
    std::vector<Field> fields_;
};

}  // namespace tickora
