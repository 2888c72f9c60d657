// Which playlists the playlists library lists: the search text, the hidden or
// main view, the chosen labels and the "unlabelled" switch, turned into one
// typed predicate. The search text is only ever a bound value, never part of a
// query's text. System playlists (import, clipboard, quick access: created
// before 1970) never match.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/objectstore/Predicate.h"

namespace tickora {

class TagForPlaylists;

struct PlaylistListFilter {
    std::string searchText;
    bool viewingHidden = false;
    // Each label must be carried; labels gone from the store are dropped.
    std::vector<std::shared_ptr<TagForPlaylists>> labels;
    // Only playlists without a user label (system labels have firstLetter ".s").
    bool unlabelled = false;
};

class PlaylistManagerPredicate {
  public:
    static Predicate predicateFor(const PlaylistListFilter& filter);
};

}  // namespace tickora
