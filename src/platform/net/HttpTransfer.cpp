/*
 * Carries one request through libcurl from start to its single completion. The calling thread
 * creates the transfer. On the engine thread, prepare checks the address, headers and method and
 * configures an easy handle. The static callbacks then gather headers and body and stamp
 * lastActivity_, which the engine reads through deadline() to enforce the idle limit. A finish
 * overload turns the outcome into a response or an Error, logs failures other than cancellation
 * with the redacted address, and hands the result once to deliver_.
 */
#include "platform/net/HttpTransfer.h"

#include <memory>

#include "platform/DevLog.h"

namespace tickora {

namespace {

bool holdsLineBreak(const std::string& text) {
    // The length argument keeps the NUL in the set; a plain literal would end at it and search for
    // CR and LF only.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// The scheme and host of an address, or an error that keeps it from being sent.
std::optional<Error> checkAddress(const std::string& url, const std::string& redacted) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return makeURLError(URLErrorCode::badURL, redacted);
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0);
    const std::string schemeText = scheme ? scheme : "";
    const bool hasHost = host && *host;
    curl_free(scheme);
    curl_free(host);
    if (schemeText == "http") return makeURLError(URLErrorCode::secureConnectionRequired, redacted);
    if (schemeText != "https") return makeURLError(URLErrorCode::unsupportedURL, redacted);
    if (!hasHost) return makeURLError(URLErrorCode::badURL, redacted);
    return std::nullopt;
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, HttpClientConfiguration configuration,
                           HttpClient::Completion completion, Deliver deliver)
    : request_(std::move(request)),
      configuration_(std::move(configuration)),
      completion_(std::move(completion)),
      deliver_(std::move(deliver)),
      redactedURL_(HttpClient::redactedURL(request_.url)) {
    // The negated comparison lets NaN, zero and negative intervals all fall back to the 60-second
    // default.
    if (!(request_.timeoutInterval > 0)) request_.timeoutInterval = HttpRequest::kDefaultTimeoutInterval;
}

HttpTransfer::~HttpTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
    if (headerList_) curl_slist_free_all(headerList_);
}

std::optional<Error> HttpTransfer::prepare() {
    // Every check comes before curl_easy_init, so a refused request never allocates a handle.
    if (auto refused = checkAddress(request_.url, redactedURL_)) return refused;
    for (const auto& [name, value] : request_.headers.fields()) {
        // A colon in a name, or a CR, LF or NUL anywhere, would end or split the header line that
        // libcurl writes.
        if (name.empty() || holdsLineBreak(name) || holdsLineBreak(value) ||
            name.find(':') != std::string::npos)
            return makeURLError(URLErrorCode::badURL, redactedURL_, "malformed header field");
    }
    if (holdsLineBreak(request_.method) || request_.method.empty())
        return makeURLError(URLErrorCode::badURL, redactedURL_, "malformed method");

    easy_ = curl_easy_init();
    if (!easy_) return makeURLError(URLErrorCode::unknown, redactedURL_, "no transfer handle");

    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    // libcurl writes its own message here when a transfer fails; errorFor prefers that message to
    // the generic text for the code.
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());

    // Secure transport only, redirects included, with the peer and its name checked.
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, configuration_.maximumRedirects);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host, and TLS 1.2 is the lowest version
    // allowed.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!configuration_.trustedCertificateAuthorityForTesting.empty()) {
        curl_easy_setopt(easy_, CURLOPT_CAINFO, configuration_.trustedCertificateAuthorityForTesting.c_str());
        // Clearing CAPATH leaves the given file as the only source of trust.
        curl_easy_setopt(easy_, CURLOPT_CAPATH, nullptr);
    }
    // An empty proxy string turns off every proxy, including those from the environment.
    if (!configuration_.useEnvironmentProxy) curl_easy_setopt(easy_, CURLOPT_PROXY, "");

    const auto timeoutMs = static_cast<long>(request_.timeoutInterval * 1000.0);
    // This limit bounds only the connection phase. An interval under a millisecond truncates to 0,
    // which libcurl reads as its own default, hence the floor of 1. After connecting, the idle
    // limit is the engine's deadline().
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, timeoutMs));
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, configuration_.userAgent.c_str());
    // Compressed answers are decoded before they are counted against the cap.
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    // Refuses early when the server announces a length above the cap; bodies of unannounced length
    // are still checked in onBody.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request_.maximumResponseBytes));

    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    // Without this libcurl never calls onProgress, and onProgress is how cancellation and upload
    // progress reach a running transfer.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);

    const std::string& method = request_.method;
    // A POST always sends a body, even an empty one of length 0, so libcurl keeps the POST method.
    const bool hasBody = !request_.body.empty() || method == "POST";
    if (method == "GET") {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else {
        if (method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (hasBody) {
            // The body lives in request_ for as long as the handle; libcurl does not copy it.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request_.body.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
        }
    }

    for (const auto& [name, value] : request_.headers.fields()) {
        // libcurl counts the body itself; a second, possibly different, length would break the request.
        if (HttpHeaders::equalNames(name, "Content-Length")) continue;
        // libcurl sends "Name;" as a field with an empty value, whereas "Name:" would remove that
        // field.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    // No "Expect: 100-continue" pause before larger bodies.
    headerList_ = curl_slist_append(headerList_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);

    // The idle clock starts here, so time spent queued does not count against the request.
    lastActivity_ = Clock::now();
    return std::nullopt;
}

HttpTransfer::Clock::time_point HttpTransfer::deadline() const {
    // Each callback moves lastActivity_ forward, so with a 10-second interval a transfer expires
    // 10 seconds after its last progress, not 10 seconds after it started.
    return lastActivity_ + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(request_.timeoutInterval));
}

std::size_t HttpTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    transfer->lastActivity_ = Clock::now();
    // A chunk that would take the body past the cap is refused whole; the body keeps only the
    // chunks accepted before it.
    if (transfer->response_.body.size() + bytes > transfer->request_.maximumResponseBytes) {
        transfer->sizeExceeded_ = true;
        return 0;  // makes libcurl stop with a write error
    }
    transfer->response_.body.append(data, bytes);
    return bytes;
}

std::size_t HttpTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    transfer->lastActivity_ = Clock::now();
    // Stripping CR and LF turns the blank line that ends the header block into an empty line,
    // which matches neither branch below.
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer begins (after a redirect or an interim answer): only the last one counts.
        transfer->response_.headers = HttpHeaders();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        // Only leading blanks and tabs are trimmed: "Content-Type:  text/plain" is stored as
        // ("Content-Type", "text/plain"), and an all-blank value becomes empty.
        const auto first = value.find_first_not_of(" \t");
        value = first == std::string::npos ? std::string() : value.substr(first);
        transfer->response_.headers.add(line.substr(0, colon), value);
    }
    return bytes;
}

int HttpTransfer::onProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal,
                             curl_off_t uploaded) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    // A non-zero return aborts the transfer; errorFor then reports it as cancelled because it
    // checks the flag first.
    if (transfer->cancelRequested) return 1;
    // libcurl also calls this while nothing moves; only changed byte counts count as activity,
    // otherwise a stalled transfer would never expire.
    if (uploaded != transfer->lastUploaded_ || downloaded != transfer->lastDownloaded_)
        transfer->lastActivity_ = Clock::now();
    if (uploaded != transfer->lastUploaded_ && uploadTotal > 0 && transfer->request_.uploadProgress) {
        UploadProgress progress{uploaded, uploadTotal};
        // Posts a copy of the callback and the numbers rather than the transfer, on the same path
        // as the completion; 250 of 1000 bytes gives a fractionCompleted of 0.25.
        transfer->deliver_([report = transfer->request_.uploadProgress, progress] { report(progress); });
    }
    transfer->lastUploaded_ = uploaded;
    transfer->lastDownloaded_ = downloaded;
    return 0;
}

Error HttpTransfer::errorFor(CURLcode code) const {
    const std::string detail =
        errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
    auto error = [&](URLErrorCode c) { return makeURLError(c, redactedURL_, detail); };
    // Checked before the code, so an abort from onProgress, which libcurl reports as a callback
    // error, reads as a cancellation.
    if (cancelRequested) return makeURLError(URLErrorCode::cancelled, redactedURL_);
    // Both routes to the cap end here: the flag set in onBody, whose refusal libcurl reports as a
    // write error, and libcurl's own check of an announced length.
    if (sizeExceeded_ || code == CURLE_FILESIZE_EXCEEDED)
        return error(URLErrorCode::dataLengthExceedsMaximum);
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return error(URLErrorCode::timedOut);
        // Only https is enabled, so any other protocol (an http redirect) lands here.
        case CURLE_UNSUPPORTED_PROTOCOL:
            return error(URLErrorCode::secureConnectionRequired);
        case CURLE_URL_MALFORMAT:
            return error(URLErrorCode::badURL);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return error(URLErrorCode::cannotFindHost);
        case CURLE_COULDNT_CONNECT:
            return error(URLErrorCode::cannotConnectToHost);
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return error(URLErrorCode::serverCertificateUntrusted);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return error(URLErrorCode::secureConnectionFailed);
        case CURLE_TOO_MANY_REDIRECTS:
            return error(URLErrorCode::httpTooManyRedirects);
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return error(URLErrorCode::networkConnectionLost);
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_BAD_CONTENT_ENCODING:
            return error(URLErrorCode::badServerResponse);
        default:
            return error(URLErrorCode::unknown);
    }
}

void HttpTransfer::finish(CURLcode code) {
    // A cancel requested after libcurl finished successfully still wins, so the caller sees
    // cancelled.
    if (code != CURLE_OK || cancelRequested) {
        finish(errorFor(code));
        return;
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    // After redirects the effective address is the one that answered; if libcurl gives none, the
    // requested address is used instead.
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effective);
    response_.statusCode = static_cast<int>(status);
    response_.url = effective ? effective : request_.url;
    deliver(std::move(response_));
}

void HttpTransfer::finish(Error error) {
    // Cancellations are expected and not logged; a detail string, when present, is appended after
    // " - ".
    if (!isURLError(error, URLErrorCode::cancelled)) {
        const Value& detail = error.userInfo.count("detail") ? error.userInfo.at("detail") : Value();
        devlog("HTTP %s %s failed: %s%s%s", request_.method.c_str(), redactedURL_.c_str(),
               error.localizedDescription.c_str(), detail.isString() ? " - " : "", detail.toString().c_str());
    }
    deliver(std::move(error));
}

void HttpTransfer::finish(URLErrorCode code) {
    finish(makeURLError(code, redactedURL_));
}

void HttpTransfer::deliver(Result<HttpResponse> result) {
    // Clearing completion_ below turns every later call into a no-op, which is what keeps each
    // request to a single completion.
    if (!completion_) return;
    // The completion and the result move into the posted task, so neither stays behind in the
    // transfer.
    deliver_([completion = std::move(completion_), result = std::move(result)]() mutable {
        completion(std::move(result));
    });
    completion_ = nullptr;
}

}  // namespace tickora
