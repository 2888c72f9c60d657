/*
 * Builds the filter texts from whichever holder is in use: namesOf drops null and deleted labels,
 * joined makes the comma-separated text, and the in-memory holder just keeps the two vectors it is
 * given.
 */
#include "library/screen/LabelFilters.h"

#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora {

namespace {

template <class T>
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<T>>& tags) {
    // Order is kept, and null or deleted labels are skipped, so the list can be shorter than the
    // one that was set.
    std::vector<std::string> names;
    for (const auto& tag : tags)
        if (tag && !tag->isDeleted()) names.push_back(tag->tagName());
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    // There is no separator before the first name: {"A", "B"} gives "A, B", and an empty list
    // gives "".
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

class InMemoryLabelFilters : public LibraryLabelFilters {
  public:
    // Getters return copies of the stored vectors, and setters replace them whole.
    std::vector<std::shared_ptr<Tag>> tagsToFilterOn() const override { return presets_; }
    void setTagsToFilterOn(std::vector<std::shared_ptr<Tag>> tags) override { presets_ = std::move(tags); }
    std::vector<std::shared_ptr<TagForPlaylists>> tagsToFilterOnPlaylist() const override { return playlists_; }
    void setTagsToFilterOnPlaylist(std::vector<std::shared_ptr<TagForPlaylists>> tags) override {
        playlists_ = std::move(tags);
    }

  private:
    std::vector<std::shared_ptr<Tag>> presets_;
    std::vector<std::shared_ptr<TagForPlaylists>> playlists_;
};

}  // namespace

std::string LibraryLabelFilters::labelsBeingFilteredOn() const {
    return joined(namesOf(tagsToFilterOn()));
}

std::string LibraryLabelFilters::labelsBeingFilteredOnPlaylist() const {
    return joined(namesOf(tagsToFilterOnPlaylist()));
}

std::vector<std::string> LibraryLabelFilters::filterViewLabels() const {
    return namesOf(tagsToFilterOn());
}

std::vector<std::string> LibraryLabelFilters::filterViewLabelsPlaylist() const {
    return namesOf(tagsToFilterOnPlaylist());
}

std::shared_ptr<LibraryLabelFilters> LibraryLabelFilters::inMemory() {
    // Each call makes a new, separate holder with empty filters.
    return std::make_shared<InMemoryLabelFilters>();
}

}  // namespace tickora
