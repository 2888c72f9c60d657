/*
 * Stores header fields as an ordered list of name/value pairs and compares their names without
 * regard to case.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>

namespace tickora {

bool HttpHeaders::equalNames(std::string_view a, std::string_view b) {
    // Only ASCII letters are folded, so "Content-Type" matches "content-type" while every other
    // byte must match exactly.
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

void HttpHeaders::set(const std::string& name, const std::string& value) {
    // Removing first and then appending moves the field to the end of the list.
    remove(name);
    add(name, value);
}

void HttpHeaders::add(const std::string& name, const std::string& value) {
    fields_.emplace_back(name, value);
}

void HttpHeaders::remove(std::string_view name) {
    std::erase_if(fields_, [&](const Field& f) { return equalNames(f.first, name); });
}

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (equalNames(n, name)) return v;
    return std::nullopt;
}

}  // namespace tickora
