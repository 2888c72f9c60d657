// How the big-numbers display of the engine counts, stored as the case index;
// without Qt, so the display's model can keep it.
#pragma once

#include <vector>

namespace tickora {

enum class BigNumbersBounceOptions : int { plain = 0, bounce = 1 };
std::vector<BigNumbersBounceOptions> allBigNumbersBounceOptions();
// plain → bounce → plain.
BigNumbersBounceOptions advance(BigNumbersBounceOptions option);

}  // namespace tickora
