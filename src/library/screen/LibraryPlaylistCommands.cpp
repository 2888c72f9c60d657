#include "library/screen/LibraryPlaylistCommands.h"

#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryItemMenus.h"
#include "library/screen/LibraryScreenOperations.h"
#include "main/state/LineActionPorts.h"
#include "main/state/MainLineModels.h"

namespace tickora {

inline constexpr const char* kCopyItems = "Copy";
inline constexpr const char* kCurrentPlaylistFormat = "Current Playlist (";
inline constexpr const char* kNewPlaylist = "New Playlist";
inline constexpr const char* kAddAutoTempoChange = "Add Auto Tempo Change";
inline constexpr const char* kChoosePlaylist = "Choose Playlist\u2026";
inline constexpr const char* kSharePresets = "Share";

LibraryPlaylistCommands::LibraryPlaylistCommands(LibraryScreenContext& context)
    : c_(context),
      insertions_(context, view_),
      groups_(context),
      duplicates_(context, insertions_, groups_),
      shuffles_(context),
      modify_(context),
      share_(context, view_),
      presetPlaylists_(context, insertions_),
      practiceLog_(context),
      // Not owning: it only tells the installed answers whether this model still lives.
      modifyAlive_(&modify_, [](LibraryModify*) {}) {
    LineActionServices services = c_.main.lines().context().services;
    services.library = LibraryModify::lineServicesFor(modifyAlive_);
    c_.main.lines().setServices(std::move(services));
}

LibraryPlaylistCommands::~LibraryPlaylistCommands() = default;

void LibraryPlaylistCommands::installOperations(LibraryScreenOperations& ops) {
    ops.createNewBarInPlaylist = [this] { insertions_.createNewBarInPlaylist(); };
    ops.duplicateItemsWithDuplicateNumber = [this](std::int64_t count, bool sections, bool autoNumber) {
        duplicates_.duplicateItemsWithDuplicateNumber(count, sections, autoNumber);
    };
    ops.duplicateSelectedItems = [this] { duplicates_.duplicateItemsDuplicatingSections(false); };
    ops.shufflePlaylist = [this] { shuffles_.shufflePlaylistOptions(); };
    ops.showPlaylistPDF = [this] { share_.displayPDFofSetlist(c_.loadedPlaylist()); };
    ops.emailPlaylistAsText = [this] { share_.emailTextSetlist(c_.loadedPlaylist()); };
    if (!ops.renamePlaylist) ops.renamePlaylist = [this] { share_.renamePlaylist(); };
    ops.playlistCommandMenuItems = [this] { return chosenItemsMenuItems(); };
    ops.loadPresetAppropriately = [this](const Preset::Ptr& preset) {
        presetPlaylists_.loadPresetAppropriately(preset);
    };
    if (!ops.selectAll) ops.selectAll = [this] { presetPlaylists_.selectAll(); };
    // Until the presets menu is built in full, the chosen presets' playlist entries.
    if (!ops.presetsMenu) ops.presetsMenu = [this] { return presetsPlaylistMenu(); };
    ops.addSelectedPresetsToSelectedPlaylist = [this] { presetPlaylists_.addSelectedPresetsToSelectedPlaylist(); };
    ops.moveSelectedPresetsToAnotherPlaylist = [this] { presetPlaylists_.moveSelectedPresetsToAnotherPlaylist(); };
    ops.dateCreatedToNowForSelectedPresets = [this] { presetPlaylists_.dateCreatedToNowForSelectedPresets(); };
    ops.shareButtonTouched = [this] { presetPlaylists_.shareButtonTouched(); };
    if (!ops.sharePlaylist) ops.sharePlaylist = [this] { presetPlaylists_.sharePlaylist(); };
    ops.practiceLogButtonTouched = [this] { practiceLog_.practiceLogButtonTouched(); };
    if (!ops.viewPracticeLog) ops.viewPracticeLog = [this] { practiceLog_.viewPracticeLogForPlaylist(); };
    if (!ops.showPracticeLogForSelected) ops.showPracticeLogForSelected = [this] { practiceLog_.showPracticeLogForSelected(); };
}

MenuItem LibraryPlaylistCommands::presetsPlaylistMenu() {
    const auto& presets = c_.state.selectedPresets;
    if (presets.empty()) return MenuItem::submenu(kNothingSelectedMenu, "", {});
    std::vector<MenuItem> add;
    if (auto loaded = c_.loadedPlaylist())
        add.push_back(MenuItem::action(kCurrentPlaylistFormat + loaded->name() + ")", "playlist",
                                       [this] { presetPlaylists_.addSelectedPresetsToCurrentPlaylist(); }));
    add.push_back(MenuItem::action(kNewPlaylist, "plus.circle",
                                   [this] { presetPlaylists_.addSelectedPresetsToPlaylist(); }));
    add.push_back(MenuItem::action(kChoosePlaylist, "books.vertical",
                                   [this] { presetPlaylists_.addSelectedPresetsToSelectedPlaylist(); }));
    std::vector<MenuItem> children;
    children.push_back(MenuItem::submenu(kAddToPlaylistTitle, "plus.rectangle.on.folder", std::move(add)));
    children.push_back(MenuItem::action(kAddAutoTempoChange, "speedometer", [this] {
        presetPlaylists_.createPlaylistWithAutoTempoChangeCalledFromSequencer(false);
    }));
    children.push_back(MenuItem::action(kSharePresets, "square.and.arrow.up", [this] { presetPlaylists_.shareButtonTouched(); }));
    const std::string title =
        presets.size() == 1 ? presets.front()->name() : std::to_string(presets.size()) + " presets";
    return MenuItem::submenu(title, "", std::move(children));
}

std::vector<MenuItem> LibraryPlaylistCommands::chosenItemsMenuItems() {
    const auto& selected = c_.state.selectedSetlistSongs;
    std::vector<MenuItem> items;
    if (selected.empty()) return items;
    const bool headers = LibraryItemLists::selectedAreAllSectionHeaders(selected);
    const bool oneGroupLink = selected.size() == 1 && selected.front()->isGroupLink();
    if (headers) items.push_back(duplicates_.duplicateSectionsAction());
    items.push_back(duplicates_.duplicateSelectedItemsAction());
    if (selected.size() == 1) items.push_back(duplicates_.duplicateWithNewNameAction());
    items.push_back(duplicates_.duplicateWithAutoNumberAction());
    items.push_back(
        MenuItem::action(kCopyItems, "doc.on.doc", [this] { share_.copySelectedPlaylistItems(); }));
    if (!headers) items.push_back(duplicates_.addCountInAction());
    items.push_back(headers && selected.size() == 1 ? duplicates_.repeatSectionAction()
                                                    : duplicates_.repeatSelectedAction());
    if (oneGroupLink)
        items.push_back(duplicates_.ungroupSelectedAction());
    else if (headers && selected.size() == 1)
        items.push_back(duplicates_.convertSectionToGroupAction());
    else
        items.push_back(duplicates_.groupSelectedAction());
    return items;
}

}  // namespace tickora
