/*
 * Copies the input in one pass, appending each kept byte or a blank's escape in input order.
 */
#include "exchange/share/SanitizeURLString.h"

#include <cstring>

namespace tickora {

std::string sanitizeURLString(const std::string& text) {
    static const char* kKeptSymbols = "-._~:/?[]@!$&'()*+,;=%";
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        // The zero test matters because strchr counts the terminator as part of the string, so a
        // NUL byte would otherwise be kept.
        if (c == ' ') {
            out += "%20";
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   (c != 0 && std::strchr(kKeptSymbols, c))) {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace tickora
