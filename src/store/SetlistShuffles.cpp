// The order of a playlist's items, a section's items or whole sections shuffled,
// with each count-in kept in front of its item.
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/Shuffle.h"

namespace tickora {

namespace {

// An empty function falls back to the system random source; a supplied one is wrapped and used
// instead.
Shuffle::RandomBelow shuffleRandomOrSystem(const Setlist::RandomBelow& random) {
    return random ? Shuffle::RandomBelow(random) : Shuffle::systemRandom();
}

// Items are grouped before shuffling and flattened afterwards, so a count-in moves together with
// the item it precedes.
std::vector<std::shared_ptr<SetlistSong>> shuffledChunks(
    const std::vector<std::shared_ptr<SetlistSong>>& items, const Setlist::RandomBelow& random) {
    auto chunks = Setlist::chunkCountInsWithPresetsFrom(items);
    Shuffle::shuffle(chunks, shuffleRandomOrSystem(random));
    return Shuffle::unchunk(chunks);
}

}  // namespace

// When the first item has a count-in, that count-in is put in front of the walk so it is grouped
// with that item. A count-in directly followed by a non-count-in forms a pair, and every other
// item stands alone: count-in, A, B, count-in, count-in, D gives [count-in, A], [B], [count-in],
// [count-in, D].
std::vector<Setlist::Chunk> Setlist::chunkCountInsWithPresetsFrom(
    const std::vector<std::shared_ptr<SetlistSong>>& items) {
    std::vector<Chunk> chunks;
    if (items.empty()) return chunks;
    std::vector<std::shared_ptr<SetlistSong>> walk = items;
    if (auto countIn = items.front()->retrieveCountIn()) walk.insert(walk.begin(), countIn);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        Chunk chunk{walk[i]};
        if (walk[i]->isACountIn() && i + 1 < walk.size() && !walk[i + 1]->isACountIn())
            chunk.push_back(walk[++i]);
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

void Setlist::shuffle(const RandomBelow& random) {
    setSetlistSongs(shuffledChunks(setlistSongs(), random));
}

// Does nothing unless header is a section header with a non-empty section and an owning playlist.
// The shuffled order overwrites the owner's rows from the row after the header, stopping at the
// end of the list.
void Setlist::shufflePlaylistSectionContentsForSelistSongHeader(const std::shared_ptr<SetlistSong>& header,
                                                                const RandomBelow& random) {
    if (!header || !header->isSectionHeader()) return;
    const auto section = header->setlistSongsInSection();
    const auto owner = header->setlist();
    if (!section || section->empty() || !owner) return;
    auto items = owner->setlistSongs();
    const auto order = shuffledChunks(*section, random);
    const auto first = static_cast<std::size_t>(header->songIndex() + 1);
    for (std::size_t i = 0; i < order.size() && first + i < items.size(); ++i) items[first + i] = order[i];
    owner->setSetlistSongs(items);
}

// A group starts at row 0, whatever that row is, and at each later header. Rows before the first
// header therefore shuffle as a group of their own: X, H1, a, H2, b gives [X], [H1, a], [H2, b].
void Setlist::shuffleSections(const RandomBelow& random) {
    const auto items = setlistSongs();
    std::vector<std::vector<std::shared_ptr<SetlistSong>>> groups;
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (groups.empty() || (row > 0 && items[row]->isSectionHeader())) groups.emplace_back();
        groups.back().push_back(items[row]);
    }
    Shuffle::shuffle(groups, shuffleRandomOrSystem(random));
    setSetlistSongs(Shuffle::unchunk(groups));
}

}  // namespace tickora
