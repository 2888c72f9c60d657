// The defaults the settings register in code at every start: the main table, then
// the notification group. A key the defaults resource also holds takes these values.
#pragma once

#include "platform/Value.h"

namespace tickora {

const Dictionary& mainDefaultsTable();
const Dictionary& notificationDefaultsGroup();

}  // namespace tickora
