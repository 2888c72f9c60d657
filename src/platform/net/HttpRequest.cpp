/*
 * Builds requests: the GET and POST factories fill in address, method, body and content type, and
 * the authorisation helpers write a single Authorization field.
 */
#include "platform/net/HttpRequest.h"

namespace tickora {

HttpRequest HttpRequest::get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::formPost(std::string url, const FormFields& fields) {
    return post(std::move(url), formURLEncodedBody(fields), "application/x-www-form-urlencoded");
}

HttpRequest HttpRequest::post(std::string url, std::string body, const std::string& contentType) {
    HttpRequest request;
    request.url = std::move(url);
    request.method = "POST";
    request.body = std::move(body);
    request.headers.set("Content-Type", contentType);
    return request;
}

HttpRequest HttpRequest::post(std::string url, const Data& body, const std::string& contentType) {
    // Copies the bytes into a string body and reuses the string overload.
    return post(std::move(url), std::string(body.begin(), body.end()), contentType);
}

void HttpRequest::setBearerToken(const std::string& token) {
    headers.set("Authorization", "Bearer " + token);
}

void HttpRequest::setBasicAuthorization(const std::string& user, const std::string& password) {
    // set replaces any earlier Authorization, so a bearer token and Basic credentials never
    // coexist; user "a" and password "b" give "Basic YTpi".
    headers.set("Authorization", "Basic " + base64Encode(user + ":" + password));
}

}  // namespace tickora
