// The playlists library's list predicate. Every clause repeats the hidden flag
// and the 1970 boundary so that a label clause can never bring a system or
// hidden playlist back into the main view.
#include "playlists/PlaylistManagerPredicate.h"

#include "store/SystemTags.h"
#include "store/TagForPlaylists.h"

namespace tickora {

namespace {

// One second before 1 January 1970: system playlists are dated -3, -2 and -1 s.
Value systemBoundary() { return Value(Date::fromTimeIntervalSince1970(-1)); }

}  // namespace

Predicate PlaylistManagerPredicate::predicateFor(const PlaylistListFilter& filter) {
    // A playlist that never had the flag set is a main one.
    const Predicate hidden = filter.viewingHidden ? Predicate::equals("isHidden", Value(true))
                                                  : (Predicate::equals("isHidden", Value(false)) ||
                                                     Predicate::isNil("isHidden"));
    const Predicate listed = hidden && Predicate::greater("dateCreated", systemBoundary());
    Predicate result = listed;
    if (!filter.searchText.empty())
        result = Predicate::contains("name", filter.searchText,
                                     Predicate::CaseInsensitive | Predicate::DiacriticInsensitive) &&
                 listed;
    for (const auto& label : filter.labels) {
        if (!label || label->isDeleted()) continue;
        result = result && Predicate::equals("playlistHasTags", label->objectID());
    }
    if (filter.unlabelled)
        result = result && !Predicate::notEquals("playlistHasTags.firstLetter", Value(kSystemTagMarker));
    return result;
}

}  // namespace tickora
