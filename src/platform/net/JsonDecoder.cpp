/*
 * Implements the strict decoder. parse first checks the body's nesting depth, then parses without
 * exceptions and, under the snake-case strategy, rebuilds the tree with converted keys. JsonNode's
 * accessors walk that tree and extend a dotted coding path such as "items[0].snippet" as they
 * descend. Every failure goes through failAt, which throws a JsonDecodingFailure carrying that
 * path in its userInfo. The throw unwinds out of the record's decode functions to
 * JsonDecoder::decode, which returns the Error, so no node reports failure through a return value.
 */
#include "platform/net/JsonDecoder.h"

namespace tickora {

namespace {

// An empty path is the document root; any other path is quoted, so a.b appears as "a.b" in the
// message.
std::string where(const std::string& path) {
    return path.empty() ? "the top level" : "\"" + path + "\"";
}

// Names a value's kind for typeMismatch messages; numbers include their text, so 3.5 found where
// an integer was wanted reads "the number 3.5".
std::string describe(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a Boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "the number " + json.dump();
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

// Joins a key to a parent path with a dot, except at the root: ("", "items") gives "items", and
// ("items[0]", "snippet") gives "items[0].snippet".
std::string memberPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Every decoding failure ends here; the throw passes through the record's decode functions and is
// caught only in JsonDecoder::decode, which returns the carried Error.
[[noreturn]] void failAt(JSONDecodingErrorCode code, const std::string& path, const std::string& message) {
    Dictionary info;
    info[kJSONDecodingCodingPathKey] = Value(path);
    throw detail::JsonDecodingFailure{
        Error(kJSONDecodingErrorDomain, static_cast<std::int64_t>(code), message, std::move(info))};
}

// Nesting depth of the document, counted without building it, so that a hostile
// answer cannot exhaust the stack of whatever walks the tree later.
int nestingDepth(std::string_view body) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    // Quotes and backslash escapes are tracked so that brackets inside strings are not counted:
    // {"a":["]"]} has depth 2. Stray closers can push depth below zero, but only the maximum is
    // kept, and malformed text is left for the parser to reject.
    for (char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Rebuilds the whole tree with converted keys; nlohmann::json objects iterate in key order, so
// when two keys convert to the same name, the value of the later one in that order is kept.
nlohmann::json convertKeys(const nlohmann::json& json) {
    if (json.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, value] : json.items())
            out[JsonDecoder::convertFromSnakeCase(key)] = convertKeys(value);
        return out;
    }
    if (json.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& element : json) out.push_back(convertKeys(element));
        return out;
    }
    return json;
}

// ASCII-only case mapping that does not depend on the locale; every other byte, including those of
// UTF-8 sequences, passes through unchanged.
char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Answers false for a non-object instead of failing; decodeIfPresent checks the object kind itself
// before calling this.
bool JsonNode::contains(std::string_view key) const {
    return json_->is_object() && json_->contains(key);
}

JsonNode JsonNode::member(std::string_view key) const {
    if (!json_->is_object()) typeMismatch("an object");
    auto it = json_->find(key);
    // The missing key's own path is reported, not the parent's, so a missing "title" under
    // "items[0]" names "items[0].title".
    if (it == json_->end())
        failAt(JSONDecodingErrorCode::keyNotFound, memberPath(path_, key),
               "No value associated with key " + where(memberPath(path_, key)) + ".");
    return JsonNode(*it, memberPath(path_, key));
}

std::vector<JsonNode> JsonNode::elements() const {
    if (!json_->is_array()) typeMismatch("an array");
    std::vector<JsonNode> out;
    out.reserve(json_->size());
    for (std::size_t i = 0; i < json_->size(); ++i)
        out.emplace_back((*json_)[i], path_ + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<std::string> JsonNode::keys() const {
    if (!json_->is_object()) typeMismatch("an object");
    std::vector<std::string> out;
    // nlohmann::json objects iterate in key order, which is why the keys come out sorted.
    for (const auto& [key, value] : json_->items()) out.push_back(key);
    return out;
}

void JsonNode::fail(JSONDecodingErrorCode code, const std::string& message) const {
    failAt(code, path_, message + " at " + where(path_) + ".");
}

void JsonNode::typeMismatch(const char* expected) const {
    // A null found where a kind was expected is reported as valueNotFound; any other wrong kind is
    // reported as typeMismatch.
    if (json_->is_null())
        failAt(JSONDecodingErrorCode::valueNotFound, path_,
               std::string("Expected ") + expected + " but found null at " + where(path_) + ".");
    failAt(
        JSONDecodingErrorCode::typeMismatch, path_,
        std::string("Expected ") + expected + " but found " + describe(*json_) + " at " + where(path_) + ".");
}

Result<nlohmann::json> JsonDecoder::parse(std::string_view body) const {
    auto corrupted = [](const std::string& why) {
        return Error(
            kJSONDecodingErrorDomain, static_cast<std::int64_t>(JSONDecodingErrorCode::dataCorrupted),
            "The given data was not valid JSON: " + why + ".", {{kJSONDecodingCodingPathKey, Value("")}});
    };
    // Depth is checked on the raw text, so an over-deep body is never built; both refusals carry
    // an empty coding path, meaning the root.
    if (nestingDepth(body) > kMaximumDepth) return corrupted("nested too deeply");
    // With exceptions off, a parse failure yields a discarded value, which is tested next, instead
    // of throwing.
    nlohmann::json document = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return corrupted("it does not parse");
    // Keys are converted once here, so every JsonNode lookup afterwards must use the camel-case
    // names.
    if (keyDecodingStrategy == KeyDecodingStrategy::convertFromSnakeCase) document = convertKeys(document);
    return document;
}

std::string JsonDecoder::convertFromSnakeCase(std::string_view key) {
    // Trace of "__one_two__": first is 2, last is 8 and middle is "one_two"; the leading "__" is
    // copied, "one" and "two" become "one" and "Two", and the trailing "__" is appended, giving
    // "__oneTwo__".
    const auto first = key.find_first_not_of('_');
    // A key that is empty or made only of underscores has no word to convert.
    if (first == std::string_view::npos) return std::string(key);
    const auto last = key.find_last_not_of('_');
    const std::string_view middle = key.substr(first, last - first + 1);
    // A middle with no underscore is returned untouched, case included, so "URL" stays "URL".
    if (middle.find('_') == std::string_view::npos) return std::string(key);

    std::string out(key.substr(0, first));
    bool firstWord = true;
    std::size_t start = 0;
    // The <= lets the last word, which ends at middle.size() rather than at an underscore, be
    // processed; after it, start is size + 1 and the loop ends.
    while (start <= middle.size()) {
        const auto end = std::min(middle.find('_', start), middle.size());
        const std::string_view word = middle.substr(start, end - start);
        for (std::size_t i = 0; i < word.size(); ++i)
            out.push_back(!firstWord && i == 0 ? asciiUpper(word[i]) : asciiLower(word[i]));
        if (!word.empty()) firstWord = false;
        start = end + 1;
    }
    out += key.substr(last + 1);
    return out;
}

}  // namespace tickora
