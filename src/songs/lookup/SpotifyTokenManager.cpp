// Fetching and caching the streaming service's client-credentials token.
//
// The answer is checked before it is kept: the token goes into an Authorization
// header of every later request, so it must be plain printable ASCII of a sane
// length, and the lifetime a whole number of seconds within ten years.
#include "songs/lookup/SpotifyTokenManager.h"
#include "songs/lookup/CompleteLater.h"

#include "platform/Date.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/net/Credentials.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonDecoder.h"

namespace tickora {
namespace {

// A longer token is refused wherever it is checked: in a fresh answer and in the cached one read
// before use.
constexpr std::size_t kMaximumTokenBytes = 4096;
// That is 10 × 365 × 24 × 3600 = 315,360,000 seconds; a larger "expires_in" is refused, so a
// stored expiry is at most ten 365-day years ahead.
constexpr std::int64_t kMaximumLifetimeSeconds = 10LL * 365 * 24 * 3600;

// Every token error has this domain and code 0, so the errors differ only in their message text.
Error tokenError(const char* message) {
    return Error(kSpotifyTokenManagerErrorDomain, 0, message);
}

// Only visible ASCII from 0x21 to 0x7E passes, so an empty token, one with a space, a newline or
// any byte above 0x7E is refused.
bool isHeaderSafeToken(const std::string& token) {
    if (token.empty() || token.size() > kMaximumTokenBytes) return false;
    for (unsigned char c : token)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

struct TokenAnswer {
    std::string accessToken;
    std::int64_t expiresIn = 0;
};

// The token and its lifetime from the body, or the error the caller reports.
Result<TokenAnswer> readTokenAnswer(const std::string& body) {
    // A body that is not JSON or not an object is reported as invalid data, which sets it apart
    // from an object that lacks the fields.
    auto document = JsonDecoder().parse(body);
    if (!document.ok() || !document.value().is_object()) return tokenError(kTokenInvalidResponseData);
    auto answer = JsonDecoder().decode<TokenAnswer>(body, [](const JsonNode& node) {
        return TokenAnswer{node.decode<std::string>("access_token"), node.decode<std::int64_t>("expires_in")};
    });
    // Unsafe token text and an out-of-range lifetime get the same error as missing fields. A
    // lifetime of 0 is accepted: the expiry is then "now", so the next unforced call fetches
    // again.
    if (!answer.ok() || !isHeaderSafeToken(answer->accessToken) || answer->expiresIn < 0 ||
        answer->expiresIn > kMaximumLifetimeSeconds)
        return tokenError(kTokenMissingTokenOrExpiry);
    return answer;
}

}  // namespace

// The constructor is private, so the manager is built here into a shared pointer; `fetchToken`
// relies on `shared_from_this`, which needs one.
std::shared_ptr<SpotifyTokenManager> SpotifyTokenManager::make(KeyValueStore& userDefaults,
                                                               SongLookupConfiguration configuration) {
    devlog("init token manager");
    return std::shared_ptr<SpotifyTokenManager>(
        new SpotifyTokenManager(userDefaults, std::move(configuration)));
}

SpotifyTokenManager::SpotifyTokenManager(KeyValueStore& userDefaults, SongLookupConfiguration configuration)
    : userDefaults_(userDefaults), configuration_(std::move(configuration)) {}

void SpotifyTokenManager::getAccessToken(bool forceRefresh, TokenCompletion completion) {
    if (!forceRefresh) {
        const auto token = Credentials::lookup(keyToken);
        const auto expiry = userDefaults_.objectForKey(keyExpiry).toDate();
        // The cached token is checked again before it is reused, so a bad stored value leads to a
        // fresh fetch instead of into a header; a missing or past expiry does the same.
        if (token && isHeaderSafeToken(*token) && expiry && Date::now() < *expiry) {
            return completeLater(std::move(completion), Result<std::string>(*token));
        }
    }
    fetchToken(std::move(completion));
}

void SpotifyTokenManager::fetchToken(TokenCompletion completion) {
    // `fail` moves the completion out of its reference, so each early return calls it once. The
    // success path instead moves the completion into the send closure.
    auto fail = [&completion](Error error) { completeLater(std::move(completion), std::move(error)); };
    auto clientId = Credentials::require(kSpotifyClientIdCredential);
    if (!clientId.ok()) return fail(clientId.error());
    auto clientSecret = Credentials::require(kSpotifyClientSecretCredential);
    if (!clientSecret.ok()) return fail(clientSecret.error());
    // The credentials are read first, so a missing id or secret is reported before a token address
    // that `isLinkOnRoot` refuses; in both cases nothing is sent.
    if (!isLinkOnRoot(configuration_.spotifyAccountsRoot + "/api/token", configuration_.spotifyAccountsRoot))
        return fail(tokenError(kTokenInvalidURL));

    auto request =
        HttpRequest::post(configuration_.spotifyAccountsRoot + "/api/token",
                          std::string("grant_type=client_credentials"), "application/x-www-form-urlencoded");
    request.setBasicAuthorization(clientId.value(), clientSecret.value());
    request.timeoutInterval = configuration_.spotifyTimeout;
    request.maximumResponseBytes = kSongLookupMaximumAnswerBytes;

    // The status is not looked at: a refusal has no token in its body either.
    HttpClient::shared().send(std::move(request), [self = shared_from_this(),
                                                   completion =
                                                       std::move(completion)](Result<HttpResponse> response) {
        // The captured `self` keeps the manager alive until the answer arrives, even if its search
        // client has let go of it.
        if (!response.ok()) return completion(response.error());
        auto answer = readTokenAnswer(response->body);
        if (!answer.ok()) return completion(answer.error());
        // A failed keychain write is only logged: this request still gets its token, and the
        // expiry is still written.
        if (auto stored = Credentials::store(self->keyToken, answer->accessToken); !stored.ok())
            devlog("The access token could not be kept: %s", stored.error().localizedDescription.c_str());
        // Expiry is now plus the lifetime; for example, 3600 means that unforced calls reuse the
        // token for an hour.
        self->userDefaults_.setObject(
            Value(Date::now().addingTimeInterval(static_cast<double>(answer->expiresIn))), self->keyExpiry);
        completion(answer->accessToken);
    });
}

}  // namespace tickora
