// The per-element tuplet record of the MusicXML writer.
#pragma once

#include <optional>

namespace tickora::notation {

struct TupletInfo {
    int tupletActual = 0;
    int tupletNormal = 0;
    std::optional<bool> tupletStart;
    std::optional<bool> tupletStop;
    std::optional<int> tupletNumber;
    bool showBeam = false;

    friend bool operator==(const TupletInfo&, const TupletInfo&) = default;
};

}  // namespace tickora::notation
