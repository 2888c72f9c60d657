/*
 * Defines tickora::ButtonShape with an explicit int base and one enumerator.
 */
#pragma once
namespace tickora {
enum class ButtonShape : int { capsule };
}
