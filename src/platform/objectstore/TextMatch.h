// The string and value rules that predicates and sort descriptors share between
// SQL (as registered functions and collations) and in-memory evaluation. Having
// one implementation is what keeps a pending object and its saved row in step.
#pragma once

#include <string>

#include "platform/Value.h"

namespace tickora {

class TextMatch {
  public:
    // Case-folds ([c]) and/or strips diacritics ([d]); the text itself when neither.
    static std::string fold(const std::string& text, unsigned predicateOptions);
    // LIKE with `*` (any run, also empty) and `?` (exactly one character); every
    // other character, including SQL's % and _, matches only itself.
    static bool like(const std::string& text, const std::string& pattern);
    static bool beginsWith(const std::string& text, const std::string& prefix);
    static bool endsWith(const std::string& text, const std::string& suffix);
    static bool contains(const std::string& text, const std::string& part);

    // Total order on stored values as SQLite orders them: null first, then
    // numbers (booleans and dates are numbers), then text by bytes, then blobs.
    static int compare(const Value& a, const Value& b);
    // Equality under that order (1 == 1.0 == true).
    static bool equal(const Value& a, const Value& b) { return compare(a, b) == 0; }
};

}  // namespace tickora
