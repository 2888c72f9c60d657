// The two text forms a rhythm pattern travels in. The raw values double as
// version numbers: a link says v=2, and a JSON document claiming version 2 is
// a link that was mistaken for JSON.
#pragma once

namespace tickora::notation {

enum class EncodingFormat : int {
    json = 1,
    compactURL = 2,
};

}  // namespace tickora::notation
