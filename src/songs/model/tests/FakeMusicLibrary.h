// A music library of the songs a test lists, answering queries as the real one
// does (every filter must match); for the song players and the transcribe model.
#pragma once

#include <vector>

#include "platform/musiclibrary/MusicLibrary.h"

namespace tickora::testing {

class FakeLibrary : public MusicLibrary {
  public:
    std::vector<MusicLibraryItem> items(const MusicLibraryQuery& query) override {
        std::vector<MusicLibraryItem> found;
        for (const auto& item : songs)
            if (query.matches(item)) found.push_back(item);
        return found;
    }
    std::vector<MusicLibraryItem> songs;
};

}  // namespace tickora::testing
