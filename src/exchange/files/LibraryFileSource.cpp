/*
 * Works out where an imported library file came from by searching its percent-encoded address for
 * marker substrings. The first mark in the table that occurs anywhere in the address wins. So an
 * address holding both "%7Bshr%7D" and "%7Blib%7D" counts as library, and one with no mark gives
 * notSet.
 */
#include "exchange/files/LibraryFileSource.h"

#include <array>
#include <utility>

namespace tickora {

TKDataSourceOrDestination importSourceForFileAddress(const std::string& address) {
    // Tested in this order: a shared file from the library is a library file.
    static constexpr std::array<std::pair<const char*, TKDataSourceOrDestination>, 6> kMarks{{
        {"%7Blib%7D", TKDataSourceOrDestination::library},
        {"%7Bshr%7D", TKDataSourceOrDestination::shared},
        {kPresetsDemoFileName, TKDataSourceOrDestination::demo},
        {kPlaylistsDemoFileName, TKDataSourceOrDestination::demo},
        {"%7Bbackup%7D", TKDataSourceOrDestination::backup},
        {"/store/", TKDataSourceOrDestination::store},
    }};
    for (const auto& [mark, source] : kMarks)
        if (address.find(mark) != std::string::npos) return source;
    return TKDataSourceOrDestination::notSet;
}

}  // namespace tickora
