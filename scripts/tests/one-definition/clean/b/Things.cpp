#include "a/Things.h"
namespace tickora {
namespace {
struct Run { int b; };   // private to this file
}  // namespace
struct Other { struct Run { int c; }; };
const char* text = "class Holder { }";
int f() { struct Local { int d; } local{1}; return local.d; }
}  // namespace tickora
namespace tickora::sub {
class Thing { };
}
