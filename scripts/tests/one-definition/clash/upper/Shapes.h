/*
 * Defines tickora::ButtonShape with two enumerators and the default int base.
 */
#pragma once
namespace tickora {
enum class ButtonShape { round, square };
}
