// The answer to a web request. Any HTTP status is an answer; callers decide what
// counts as success (most want isSuccess(), 200 to 299).
#pragma once

#include <string>

#include "platform/Value.h"
#include "platform/net/HttpHeaders.h"

namespace tickora {

struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers;  // of the final answer after redirects
    std::string body;     // bytes
    std::string url;      // the address that answered, after redirects

    bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
    Data bodyData() const { return Data(body.begin(), body.end()); }

    // The short standard phrase for a status ("not found" for 404), falling back to
    // the status class ("client error") for codes without one of their own.
    static std::string localizedStringForStatusCode(int statusCode);
};

}  // namespace tickora
