// Our own link parser and builder for tickora:// and https:// links. Unlike most
// URL libraries it keeps the case of the scheme and host as written, because the
// link rules compare them as the user typed them, and it never turns "+" into a
// blank in query values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tickora {

struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;  // absent for "?flag", empty for "?flag="
    friend bool operator==(const URLQueryItem&, const URLQueryItem&) = default;
};

class URLComponents {
public:
    URLComponents() = default;
    // Nullopt when the text is not a link (no scheme, bad percent escapes, control characters).
    static std::optional<URLComponents> parse(const std::string& text);

    std::string scheme;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::string host;
    std::optional<int> port;
    std::string path;  // percent-decoded
    std::optional<std::vector<URLQueryItem>> queryItems;
    std::optional<std::string> fragment;
    bool hasAuthority = false;  // "scheme://..." rather than "scheme:..."

    // The raw (still encoded) query as it was parsed or would be written.
    std::string percentEncodedQuery() const;
    // Every value of `name`, in order.
    std::vector<std::string> values(const std::string& name) const;
    std::optional<std::string> value(const std::string& name) const;

    // Builds the link text again, percent-encoding what needs it.
    std::string string() const;

    static std::string percentDecode(const std::string& text, bool* ok = nullptr);
    // Encodes everything outside RFC 3986's unreserved set.
    static std::string percentEncode(const std::string& text);
};

}  // namespace tickora
