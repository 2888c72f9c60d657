// Encodings web requests need: form bodies and Base64 for Basic authorisation.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tickora {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte outside the RFC 3986 unreserved set (letters, digits,
// "-", ".", "_", "~"), with upper-case hexadecimal digits. A blank becomes "%20",
// never "+", so that "a&b=c" stays one value.
std::string percentEncodeFormValue(std::string_view text);

// "name=value&name=value" in the given order, names and values percent-encoded.
std::string formURLEncodedBody(const FormFields& fields);

// Standard Base64 (RFC 4648) with padding and no line breaks.
std::string base64Encode(std::string_view bytes);

}  // namespace tickora
