// The label filters of the presets list and of the playlists library, kept in
// one place that both lists read: the library screen sets the presets filter,
// the label screen sets either, the playlist manager reads and clears the
// playlists filter. The practice-log engine holds them when it is installed
// (`LibraryScreenServices::labelFilters`); until then one in-memory holder per
// process answers. The texts for the filter bar and the label screen are made
// from the labels here, so every owner shows the same words. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tickora {

class Tag;
class TagForPlaylists;

class LibraryLabelFilters {
  public:
    virtual ~LibraryLabelFilters() = default;

    // The presets list's labels (every one must be carried); empty: no filter.
    virtual std::vector<std::shared_ptr<Tag>> tagsToFilterOn() const = 0;
    virtual void setTagsToFilterOn(std::vector<std::shared_ptr<Tag>> tags) = 0;
    // The playlists library's labels.
    virtual std::vector<std::shared_ptr<TagForPlaylists>> tagsToFilterOnPlaylist() const = 0;
    virtual void setTagsToFilterOnPlaylist(std::vector<std::shared_ptr<TagForPlaylists>> tags) = 0;

    // "A, B": the names of the chosen labels, for messages and the label screen.
    std::string labelsBeingFilteredOn() const;
    std::string labelsBeingFilteredOnPlaylist() const;
    // The names the filter bar lists.
    std::vector<std::string> filterViewLabels() const;
    std::vector<std::string> filterViewLabelsPlaylist() const;

    // A holder of its own (the process's fallback, and tests).
    static std::shared_ptr<LibraryLabelFilters> inMemory();
};

}  // namespace tickora
