// Rearranging the loaded playlist's items and dropping a file on a row. Items
// move only in select mode; a moved item brings the other selected items along
// right behind it, in selection order. A file dropped on a preset row or an
// item row is attached to that row's preset: one regular file at a time, no
// larger than the cap, only onto item rows of the playlist table; the file is
// stored and attached by their owners (`LibraryScreenServices`).
// Main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "library/screen/LibraryScreenContext.h"
#include "library/screen/LibraryTables.h"

namespace tickora {

inline constexpr const char* kDropFailedTitle = "Whoops";
inline constexpr const char* kDropFailedMessage = "Couldn't save file";

class LibraryRowMoves {
  public:
    // Larger files are refused before anything is stored.
    static constexpr std::uintmax_t kMaximumDroppedFileBytes = 512ull * 1024 * 1024;

    explicit LibraryRowMoves(LibraryScreenContext& context) : c_(context) {}

    bool canMoveRowAtIndexPath(LibraryTable table, const IndexPath& indexPath) const;
    IndexPath targetIndexPathForMove(const IndexPath& from, const IndexPath& proposed) const;
    void moveRowAtIndexPath(const IndexPath& from, const IndexPath& to);
    bool canEditRowAtIndexPath(LibraryTable table, const IndexPath& indexPath) const;

    // What a drop over a row may do: nothing, or copy into that row.
    enum class DropProposal { cancel, copyIntoRow };
    DropProposal dropSessionDidUpdate(LibraryTable table, std::size_t itemCount,
                                      const std::optional<IndexPath>& destination);
    // The file dropped on `destination`; none: dropped on empty space.
    void performDrop(LibraryTable table, const std::optional<IndexPath>& destination,
                     const std::filesystem::path& file);

  private:
    void dropFailed();

    LibraryScreenContext& c_;
};

}  // namespace tickora
