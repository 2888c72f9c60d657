#include "store/GoalRecord.h"

namespace tickora {}  // namespace tickora
