// A beat written as two half-beat groups (an eighth and a sixteenth triplet,
// two pairs of sixteenths) reads as one beat only when its beams run across
// the boundary. Pairing finds such halves along a list of groups and joins
// their beams; everything else about the groups stays as it was.
#pragma once

#include <vector>

#include "notation/NoteGroup.h"

namespace tickora::notation {

// Joins every pair of neighbouring groups that starts on a beat (a multiple of
// four sixteenths from the start of the list) and together lasts one beat.
void pairBeats(std::vector<NoteGroup>& groups);

}  // namespace tickora::notation
