// The user default that asks the next launch to repair the store. Entity code
// sets it when it meets a broken record (a preset without its two rhythm lines, a
// playlist item without a usable preset); the start-up code clears it and runs
// the repair routines.
#pragma once

namespace tickora {

inline constexpr const char* kDefault_flaggedForRegistryFix = "kDefault_flaggedForRegistryFix";

// Sets kDefault_flaggedForRegistryFix to YES in the standard user defaults.
void flagStoreForRegistryFix();

}  // namespace tickora
