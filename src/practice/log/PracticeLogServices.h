// What the practice log's engine adds to the application's launch.
#pragma once

namespace tickora {

// Installs the store-ready step that sets the practice-log filter to its
// defaults; a step installed before (a test's) is kept.
void installPracticeLogServices();

}  // namespace tickora
