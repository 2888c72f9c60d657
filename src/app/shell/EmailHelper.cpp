/*
 * Builds the mailto address by concatenation: the recipient goes in as given, and the subject and
 * body are percent-encoded.
 */
#include "app/shell/EmailHelper.h"

#include "platform/URLComponents.h"

namespace tickora {

std::string EmailHelper::mailtoURL(const std::string& recipient, const std::string& subject,
                                   const std::string& body) {
    return "mailto:" + recipient + "?subject=" + URLComponents::percentEncode(subject) +
           "&body=" + URLComponents::percentEncode(body);
}

}  // namespace tickora
