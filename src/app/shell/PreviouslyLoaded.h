// Which preset and playlist were loaded, remembered by creation date in the user
// defaults ("loadedPreset", "loadedSetlist"), so the next launch can load them
// again. The crash check also writes "loadedPreset": the default preset's date.
#pragma once

#include <memory>

#include "platform/objectstore/ManagedObjectContext.h"

namespace tickora {

class Preset;
class Setlist;

class PreviouslyLoaded {
  public:
    // The import system records are never remembered; an item without a
    // creation date removes the key.
    static void rememberLoadedPreset(const Preset& preset);
    static void rememberLoadedSetlist(const Setlist& setlist);
    // The remembered item in `context`, or null.
    static std::shared_ptr<Preset> previouslyLoadedPresetInContext(ManagedObjectContext& context);
    static std::shared_ptr<Setlist> previouslyLoadedSetlistInContext(ManagedObjectContext& context);
};

// The current date, as one class method for callers that want it by name.
class CurrentFacade {
  public:
    static Date date();
};

}  // namespace tickora
