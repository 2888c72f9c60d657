// The shapes of the gradient push buttons and grouped panels, as their style
// record and the interface files number them: a circle (or capsule when the
// view is not square), rounded corners, square corners, or no shape layers at all.
#pragma once

namespace tickora {

enum class ButtonShape : int { circle = 0, rounded = 1, square = 2, plain = 3 };

}  // namespace tickora
