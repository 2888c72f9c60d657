// The presets a playlist covers, read as identifiers with aggregate fetches: the
// practice log filters its events on them, and a playlist of fifty items would
// otherwise load every item, its preset and the preset's rhythm lines, one
// statement each. The rules are those of the object forms in SetlistLinks.cpp:
// an item counts when its preset is not empty (its longest line has a pattern),
// and a link item adds the items of the playlist it stands for, one level deep.
#include <algorithm>
#include <map>

#include "platform/objectstore/PersistentContainer.h"
#include "store/CreationDateIdentity.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

constexpr const char* kLinkedPlaylistMark = "\u2949";

struct ItemRow {
    ObjectID setlist;
    ObjectID preset;
    bool isLink = false;
    std::optional<Date> linkedDate;
    std::uint16_t longestLine = 0;
};

ObjectID idFromURI(const Value& uri, ManagedObjectContext& context) {
    const std::string* text = uri.asString();
    return text ? context.container().managedObjectIDForURIRepresentation(*text) : ObjectID();
}

// The items of the playlists, each playlist's in its own order.
std::vector<ItemRow> itemsOf(const std::vector<ObjectID>& setlists, ManagedObjectContext& context) {
    FetchRequest request("SetlistSong");
    request.predicate = Predicate::in("setlist", setlists);
    request.propertiesToFetch = {PropertyToFetch::property("setlist"), PropertyToFetch::property("preset"),
                                 PropertyToFetch::property("preset.name"),
                                 PropertyToFetch::property("preset.statsLastPlayed"),
                                 PropertyToFetch::property("preset.metronomeWithLongestPattern")};
    request.sortDescriptors = {SortDescriptor::by("setlist"), SortDescriptor::by("setlist_order")};
    auto rows = context.executeDictionaryFetch(request);
    std::vector<ItemRow> items;
    if (!rows) return items;
    for (const Dictionary& row : *rows) {
        ItemRow item;
        item.setlist = idFromURI(row.at("setlist"), context);
        item.preset = idFromURI(row.at("preset"), context);
        const std::string* name = row.at("preset.name").asString();
        item.isLink = item.preset.isValid() && name && name->find(kLinkedPlaylistMark) != std::string::npos;
        item.linkedDate = row.at("preset.statsLastPlayed").toDate();
        item.longestLine = static_cast<std::uint16_t>(row.at("preset.metronomeWithLongestPattern").toInt());
        items.push_back(std::move(item));
    }
    return items;
}

// Each preset's rhythm lines' pattern lengths, in the lines' order.
std::map<ObjectID, std::vector<std::int16_t>> linePatternLengths(const std::vector<ObjectID>& presets,
                                                                 ManagedObjectContext& context) {
    FetchRequest request("Metronome");
    request.predicate = Predicate::in("preset", presets);
    request.propertiesToFetch = {PropertyToFetch::property("preset"),
                                 PropertyToFetch::property("numberOf16thsInPattern")};
    request.sortDescriptors = {SortDescriptor::by("preset"), SortDescriptor::by("preset_order")};
    std::map<ObjectID, std::vector<std::int16_t>> lines;
    auto rows = context.executeDictionaryFetch(request);
    if (!rows) return lines;
    for (const Dictionary& row : *rows)
        lines[idFromURI(row.at("preset"), context)].push_back(
            static_cast<std::int16_t>(row.at("numberOf16thsInPattern").toInt()));
    return lines;
}

// The playlists the link items stand for, in the order of the items, each once.
std::vector<ObjectID> linkedSetlistIDs(const std::vector<ItemRow>& items, ManagedObjectContext& context) {
    Array dates;
    for (const ItemRow& item : items)
        if (item.isLink && item.linkedDate) dates.emplace_back(*item.linkedDate);
    if (dates.empty()) return {};
    // One object fetch: a playlist found by its creation date is the oldest of that date.
    auto found = Setlist::allInstancesWithPredicate(Predicate::in("dateCreated", dates),
                                                    std::vector{SortDescriptor::by("dateCreated")}, 0, context);
    std::vector<ObjectID> linked;
    if (!found) return linked;
    for (const ItemRow& item : items) {
        if (!item.isLink || !item.linkedDate) continue;
        const auto match = std::find_if(found->begin(), found->end(), [&](const Setlist::Ptr& s) {
            return s->dateCreated() == item.linkedDate;
        });
        if (match != found->end() && std::find(linked.begin(), linked.end(), (*match)->objectID()) == linked.end())
            linked.push_back((*match)->objectID());
    }
    return linked;
}

}  // namespace

std::vector<ObjectID> Setlist::nonEmptySetlistSongPresetIDsAndThoseInLinkedSetlists(const ObjectID& setlist,
                                                                                      ManagedObjectContext& context) {
    if (!setlist.isValid()) return {};
    std::vector<ItemRow> items = itemsOf({setlist}, context);
    const std::vector<ObjectID> linked = linkedSetlistIDs(items, context);
    if (!linked.empty()) {
        std::vector<ItemRow> more = itemsOf(linked, context);
        // In the order the links name them, as the object form walks them.
        std::stable_sort(more.begin(), more.end(), [&](const ItemRow& a, const ItemRow& b) {
            return std::find(linked.begin(), linked.end(), a.setlist) <
                   std::find(linked.begin(), linked.end(), b.setlist);
        });
        items.insert(items.end(), more.begin(), more.end());
    }
    std::vector<ObjectID> presets;
    for (const ItemRow& item : items)
        if (item.preset.isValid()) presets.push_back(item.preset);
    const auto lines = linePatternLengths(presets, context);
    std::vector<ObjectID> nonEmpty;
    for (const ItemRow& item : items) {
        if (!item.preset.isValid()) continue;
        const auto found = lines.find(item.preset);
        if (found == lines.end() || item.longestLine >= found->second.size()) continue;
        if (found->second[item.longestLine] >= 1) nonEmpty.push_back(item.preset);
    }
    return nonEmpty;
}

}  // namespace tickora
