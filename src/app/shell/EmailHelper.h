// A mail to write in the desktop's mail program: "mailto:", the recipient, then
// the subject and body percent-encoded outside RFC 3986's unreserved set.
#pragma once

#include <string>

namespace tickora {

class EmailHelper {
  public:
    static std::string mailtoURL(const std::string& recipient, const std::string& subject,
                                 const std::string& body);
};

}  // namespace tickora
