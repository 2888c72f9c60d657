// The shape and the texts of the library's two tables, without widgets: the
// presets table (the presets list in its sections, one blank section when the
// list is empty, the collapsible time-signature sections, the alphabetical
// index, the "+ Get More Presets" footer) and the playlist table (the items of
// the loaded playlist or of its search, the quick-access strip and the two
// settings rows). It answers counts, heights, header texts and buttons, what a
// row shows (the preset row's details and strip, the item row's kind and
// number) and the playlist time row; the cells only draw what it answers.
// Taps, moves and the row buttons are the concerns beside it
// (`LibraryRowSelection`, `LibraryRowMoves`, `LibraryRowButtons`).
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/screen/LibraryScreenContext.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "platform/ui/IndexPath.h"
#include "store/SetlistItemsRead.h"

namespace tickora {

// Texts of the tables as the screen shows them.
inline constexpr const char* kGetMorePresets = "+ Get More Presets";
inline constexpr const char* kSectionHeaderPlaceholder = "Section Header Text Here";
inline constexpr const char* kPlaylistHeaderQuickAccessContents = "Quick Access Contents";
inline constexpr const char* kPlaylistHeaderPlaylist = "Playlist";
inline constexpr const char* kPlaylistHeaderEditing = " (Editing)";
inline constexpr const char* kSettingsHeader = "Settings";
inline constexpr const char* kPleaseReloadThisPlaylist = "PLEASE RELOAD THIS PLAYLIST";
inline constexpr const char* kTapToGoToWebsite = "Tap to go to website";
// The icon font's labels symbol (U+F02C) before a preset's label names.
inline constexpr const char* kLabelsSymbol = "\xEF\x80\xAC";
// The icon font's clock (U+F017) in front of the time row's title.
inline constexpr const char* kPlaylistTimeRowSummary = "\xEF\x80\x97 Playlist Time";
// The icon font's gears (U+F085), as on the settings row, before the automation row's title.
inline constexpr const char* kTempoAutomationRowSummary = "\xEF\x82\x85 Tempo Automation";

class LibraryTables {
  public:
    static constexpr int kItemsSection = 0;
    static constexpr int kQuickAccessSection = 1;
    static constexpr int kSettingsSection = 2;
    // The settings section's rows: the playlist settings, the playlist time, the tempo automation page.
    static constexpr int kPlaylistSettingsRow = 0;
    static constexpr int kPlaylistTimeRow = 1;
    static constexpr int kTempoAutomationRow = 2;
    static constexpr double kAutomaticHeight = -1.0;
    static constexpr double kItemRowTallHeight = 80.0;
    static constexpr double kItemRowMediumHeight = 68.0;
    static constexpr double kItemRowSmallHeight = 60.0;
    static constexpr double kWebsiteLinkHeightFactor = 1.4;
    static constexpr double kQuickAccessRowHeight = 60.0;
    static constexpr double kPresetsFooterHeight = 44.0;
    // `onlineID` is a 16-bit field: longer runs are stored as its largest value.
    static constexpr std::int64_t kLongestStoredPlaylistTime = 32767;

    // What a header carries at its right edge.
    enum class HeaderButton { none, done, closeQuickAccess, viewNotes };
    enum class HeaderKind { none, playlistItems, quickAccess, settings, presets, timeSignature };
    struct Header {
        HeaderKind kind = HeaderKind::none;
        std::string text = kSectionHeaderPlaceholder;
        HeaderButton button = HeaderButton::none;
        // Time-signature headers: the section is open.
        bool expanded = false;
    };

    // What an item row shows, in the order its cell is configured.
    enum class ItemRowKind { emptyPlaylist, pleaseReload, error, websiteLink, linkToPlaylist, regular };
    struct ItemRow {
        ItemRowKind kind = ItemRowKind::error;
        SetlistSong::Ptr item;
        std::string number;
        bool soloed = false;
        bool autoAdvance = false;
        bool voiceCue = false;
        bool loaded = false;
    };

    // A preset row: the name, the details and the accessory.
    enum class PresetAccessory { none, buttonStrip, countBadge };
    struct PresetRow {
        Preset::Ptr preset;
        std::string name;
        std::string detail;
        PresetAccessory accessory = PresetAccessory::none;
        // The strip's buttons: notes when populated, more info for extra content.
        bool populated = false;
        bool hasMoreButton = false;
        bool hasGoal = false;
        // "(%ld)" while presets are picked for the playlist; empty when not in it.
        std::string countBadge;
        bool isAdminLink = false;
        bool isLoaded = false;
    };

    explicit LibraryTables(LibraryScreenContext& context) : c_(context) {}

    // ------------------------------------------------------------ the presets list
    // Made on first use (by the presets list's owner when one is installed);
    // dropping it makes the next use build it again.
    FetchedResultsController* fetchedResultsController();
    void dropFetchedResultsController() { frc_.reset(); }
    std::int64_t presetSortBy() const;
    Preset::Ptr presetAtIndexPath(const IndexPath& indexPath);
    bool frcContainsIndexPath(const IndexPath& indexPath);

    // ------------------------------------------------------------ structure
    int numberOfSections(LibraryTable table);
    int numberOfRowsInSection(LibraryTable table, int section);
    double heightForRow(LibraryTable table, const IndexPath& indexPath);
    double heightForHeaderInSection(LibraryTable table, int section);
    double heightForFooterInSection(LibraryTable table, int section);
    std::optional<Header> headerForSection(LibraryTable table, int section);
    // The footer with "+ Get More Presets" ends the presets table.
    bool hasGetMorePresetsFooter(int section);
    bool isSectionCollapsed(int section);
    // Opens or closes a time-signature section; answers whether the table
    // should go back to `offset` (the last open section closed near the top).
    bool toggleSection(int section, double offset);
    const std::optional<std::set<std::string>>& expandedTimeSigSections() const {
        return expandedTimeSigSections_;
    }
    std::vector<std::string> sectionIndexTitles();
    // A title the list lacks stays where the table is: none.
    std::optional<int> sectionForSectionIndexTitle(const std::string& title);

    // ------------------------------------------------------------ the playlist header
    std::string setLengthLabelText();
    std::string repsDisplayText();
    std::string bpmChangeDisplayText();
    std::string playlistTypeDisplayText();
    std::string playlistEditingDisplayText();
    HeaderButton configureHeaderButton();

    // ------------------------------------------------------------ rows
    // The items section 0 shows: the search results while searching, else the playlist's.
    std::vector<SetlistSong::Ptr> itemsShown();
    bool isSearchingPlaylist() const { return c_.state.setlistSearchResults.has_value(); }
    const std::vector<std::string>& setlistTableCellNumbering();
    ItemRow itemRow(std::int64_t row);
    PresetRow presetRow(const IndexPath& indexPath);
    std::string presetDetailText(const Preset& preset, std::int64_t sortBy);
    std::string calcSetlistTimeRowDetailsString();
    // The preset behind a row: an item's in section 0 of the playlist, a listed preset's.
    Preset::Ptr getPresetForTableView(LibraryTable table, const IndexPath& indexPath);
    // Reloads the row that shows a preset: an item's own copy in the playlist, else the presets row.
    void reloadRowForPreset(const Preset::Ptr& preset);
    // The two settings rows' texts of the time row.
    void refreshPlaylistTimeDetails();
    // The loaded item's row, for the highlight.
    bool isLoadedItemRow(std::int64_t row);

  private:
    LibraryScreenContext& c_;
    std::unique_ptr<FetchedResultsController> frc_;
    std::optional<std::set<std::string>> expandedTimeSigSections_;
    std::vector<std::string> numbering_;
    // The loaded playlist's items as last read for the numbering or the time row;
    // held so that the next refresh finds them in memory.
    SetlistItemsRead itemsRead_;
};

}  // namespace tickora
