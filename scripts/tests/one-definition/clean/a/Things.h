// Names that look alike but are not two definitions of one name.
#pragma once
#include <functional>
namespace tickora {
class Thing;                                  // a declaration
struct Holder { struct Run { int a; }; };     // nested: tickora::Holder::Run
template <class T> struct Box { T value; };
enum class Shape { round };
inline int count(struct Holder* h) { return h ? 1 : 0; }
}  // namespace tickora
template <> struct std::hash<tickora::Shape> { std::size_t operator()(tickora::Shape) const { return 0; } };
