/*
 * Splits a URL into scheme, optional authority (user, password, host, port), path, query items and
 * fragment, percent-decoding each part, and string() writes the parts back, encoding each with the
 * separators it may keep. parse returns nullopt for control characters, spaces, a bad scheme, a
 * malformed escape in host, path, query or fragment, and a bad port. Query items keep their order
 * and duplicates: values() gives every match, value() the first.
 */
#include "platform/URLComponents.h"

#include <cctype>

namespace tickora {

namespace {

// -1 marks a character that is not a hex digit; callers treat it as a malformed escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Encodes what cannot stand in a path or query as written; keeps separators that belong there.
std::string encodeKeeping(const std::string& text, const char* keep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (isUnreserved(c) || (c && std::string_view(keep).find(static_cast<char>(c)) != std::string_view::npos)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High nibble, then low: a space (0x20) becomes "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string URLComponents::percentDecode(const std::string& text, bool* ok) {
    std::string out;
    out.reserve(text.size());
    bool good = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // A "%" with fewer than two characters after it, as in "100%", is kept literally,
            // marked as a failure, and decoding carries on.
            if (i + 2 >= text.size()) {
                good = false;
                out += text[i];
                continue;
            }
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) {
                good = false;
                out += text[i];
                continue;
            }
            // Skipping both digits means a decoded "%" is not decoded again: "%2541" gives "%41".
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += text[i];
        }
    }
    // ok may be null when the caller does not need to know.
    if (ok) *ok = good;
    return out;
}

std::string URLComponents::percentEncode(const std::string& text) { return encodeKeeping(text, ""); }

std::optional<URLComponents> URLComponents::parse(const std::string& text) {
    // Checked on the whole text before any splitting, so no part can hold a raw space or control
    // character.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f || c == ' ') return std::nullopt;

    URLComponents url;
    const auto colon = text.find(':');
    // A colon at index 0 would leave an empty scheme.
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    url.scheme = text.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(url.scheme[0]))) return std::nullopt;
    for (unsigned char c : url.scheme)
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;

    std::string rest = text.substr(colon + 1);
    // The fragment is split off at the first "#" before the query, so a "?" after "#" belongs to
    // the fragment.
    if (auto hash = rest.find('#'); hash != std::string::npos) {
        bool ok = true;
        url.fragment = percentDecode(rest.substr(hash + 1), &ok);
        if (!ok) return std::nullopt;
        rest.resize(hash);
    }
    std::optional<std::string> rawQuery;
    if (auto q = rest.find('?'); q != std::string::npos) {
        rawQuery = rest.substr(q + 1);
        rest.resize(q);
    }
    if (rest.rfind("//", 0) == 0) {
        url.hasAuthority = true;
        rest.erase(0, 2);
        const auto slash = rest.find('/');
        // The authority runs up to the first "/"; with no "/" the path is empty.
        std::string authority = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
        // The last "@" ends the user info. User and password are decoded without checking, so a
        // stray "%" there stays as written.
        if (auto at = authority.rfind('@'); at != std::string::npos) {
            std::string userInfo = authority.substr(0, at);
            authority.erase(0, at + 1);
            // Only the first ":" splits, so a password may contain colons.
            const auto sep = userInfo.find(':');
            url.user = percentDecode(userInfo.substr(0, sep));
            if (sep != std::string::npos) url.password = percentDecode(userInfo.substr(sep + 1));
        }
        // A port follows the last colon unless the host is a bracketed IPv6 address.
        const auto portColon = authority.rfind(':');
        // "[::1]:8080" has its last colon after the "]" and yields port 8080; in "[::1]" a "]"
        // follows the last colon, so there is no port.
        if (portColon != std::string::npos && authority.find(']', portColon) == std::string::npos) {
            const std::string port = authority.substr(portColon + 1);
            authority.resize(portColon);
            // "host:" drops the colon and leaves the port unset.
            if (!port.empty()) {
                // At most five digits reach stoi, so it cannot overflow int before the 65535
                // check.
                if (port.size() > 5) return std::nullopt;
                for (unsigned char c : port)
                    if (!std::isdigit(c)) return std::nullopt;
                const int p = std::stoi(port);
                if (p > 65535) return std::nullopt;
                url.port = p;
            }
        }
        bool ok = true;
        url.host = percentDecode(authority, &ok);
        if (!ok) return std::nullopt;
    }
    bool ok = true;
    url.path = percentDecode(rest, &ok);
    if (!ok) return std::nullopt;

    if (rawQuery) {
        std::vector<URLQueryItem> items;
        std::size_t start = 0;
        while (start <= rawQuery->size()) {
            const auto amp = rawQuery->find('&', start);
            const std::string part = rawQuery->substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            // A bare "?" gives an empty list. "a&" gives two items, the second with an empty name.
            if (!part.empty() || amp != std::string::npos || !rawQuery->empty()) {
                URLQueryItem item;
                const auto eq = part.find('=');
                // percentDecode assigns ok on every call, so reusing the flag from the path cannot
                // carry an earlier result.
                item.name = percentDecode(part.substr(0, eq), &ok);
                if (!ok) return std::nullopt;
                // "flag" leaves the value unset, while "flag=" sets it to "".
                if (eq != std::string::npos) {
                    item.value = percentDecode(part.substr(eq + 1), &ok);
                    if (!ok) return std::nullopt;
                }
                items.push_back(std::move(item));
            }
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
        url.queryItems = std::move(items);
    }
    return url;
}

std::string URLComponents::percentEncodedQuery() const {
    std::string out;
    if (!queryItems) return out;
    bool first = true;
    for (const auto& item : *queryItems) {
        if (!first) out += '&';
        first = false;
        // "+" stays literal when we read, so it must be escaped when we write.
        out += encodeKeeping(item.name, "!$'()*,;:@/?");
        if (item.value) {
            out += '=';
            out += encodeKeeping(*item.value, "!$'()*,;:@/?=");
        }
    }
    return out;
}

std::vector<std::string> URLComponents::values(const std::string& name) const {
    std::vector<std::string> out;
    if (!queryItems) return out;
    for (const auto& item : *queryItems)
        if (item.name == name) out.push_back(item.value.value_or(""));
    return out;
}

std::optional<std::string> URLComponents::value(const std::string& name) const {
    if (!queryItems) return std::nullopt;
    for (const auto& item : *queryItems)
        if (item.name == name) return item.value;
    return std::nullopt;
}

std::string URLComponents::string() const {
    std::string out = scheme;
    out += ':';
    if (hasAuthority || !host.empty()) {
        out += "//";
        if (user) {
            out += encodeKeeping(*user, "!$&'()*+,;=");
            if (password) {
                out += ':';
                out += encodeKeeping(*password, "!$&'()*+,;=");
            }
            out += '@';
        }
        // Colons and brackets stay only in an IPv6 literal; in any other host a
        // colon would start a port when the link is read again.
        const bool ipLiteral = host.size() >= 2 && host.front() == '[' && host.back() == ']';
        out += encodeKeeping(host, ipLiteral ? "!$&'()*+,;=:[]" : "!$&'()*+,;=");
        if (port) {
            out += ':';
            out += std::to_string(*port);
        }
    }
    // Without an authority a path may not begin with "//", which would read as
    // one: its first slash is written encoded.
    if (!hasAuthority && host.empty() && path.rfind("//", 0) == 0)
        out += "%2F" + encodeKeeping(path.substr(1), "/!$&'()*+,;=:@");
    else
        out += encodeKeeping(path, "/!$&'()*+,;=:@");
    // A present but empty list writes a lone "?", which parse reads back as an empty list.
    if (queryItems) {
        out += '?';
        out += percentEncodedQuery();
    }
    if (fragment) {
        out += '#';
        // The fragment keeps "/" and "?"; a "#" inside it is encoded.
        out += encodeKeeping(*fragment, "/?!$&'()*+,;=:@");
    }
    return out;
}

}  // namespace tickora
