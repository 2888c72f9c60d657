/*
 * Builds the playlist command models over the shared context, hands the main screen's line edits
 * the modify model's answers, and fills in the screen operations those models answer. Operations
 * set without a check replace any earlier answer. The renaming, select-all, playlist sharing and
 * practice-log entries are set only when empty, so an answer installed before this keeps priority.
 */
#include "library/screen/LibraryPlaylistCommands.h"

#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryItemMenus.h"
#include "library/screen/LibraryScreenOperations.h"
#include "main/state/LineActionPorts.h"
#include "main/state/MainLineModels.h"

namespace tickora {

// Members are built in declaration order. noView_ and view_ come before the models, so view_
// already points at the detached view when the insertions and share models receive it.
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
    // The current services are copied and only the library part is replaced, so the others stay as
    // they were. modifyAlive_, declared last, is destroyed first, so the installed answers see it
    // expired before modify_ goes.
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
    // The loaded playlist is read when the operation runs, not when it is installed.
    ops.showPlaylistPDF = [this] { share_.displayPDFofSetlist(c_.loadedPlaylist()); };
    ops.emailPlaylistAsText = [this] { share_.emailTextSetlist(c_.loadedPlaylist()); };
    if (!ops.renamePlaylist) ops.renamePlaylist = [this] { share_.renamePlaylist(); };
    ops.loadPresetAppropriately = [this](const Preset::Ptr& preset) {
        presetPlaylists_.loadPresetAppropriately(preset);
    };
    if (!ops.selectAll) ops.selectAll = [this] { presetPlaylists_.selectAll(); };
    ops.addSelectedPresetsToSelectedPlaylist = [this] { presetPlaylists_.addSelectedPresetsToSelectedPlaylist(); };
    ops.moveSelectedPresetsToAnotherPlaylist = [this] { presetPlaylists_.moveSelectedPresetsToAnotherPlaylist(); };
    ops.dateCreatedToNowForSelectedPresets = [this] { presetPlaylists_.dateCreatedToNowForSelectedPresets(); };
    ops.shareButtonTouched = [this] { presetPlaylists_.shareButtonTouched(); };
    if (!ops.sharePlaylist) ops.sharePlaylist = [this] { presetPlaylists_.sharePlaylist(); };
    ops.practiceLogButtonTouched = [this] { practiceLog_.practiceLogButtonTouched(); };
    if (!ops.viewPracticeLog) ops.viewPracticeLog = [this] { practiceLog_.viewPracticeLogForPlaylist(); };
    if (!ops.showPracticeLogForSelected) ops.showPracticeLogForSelected = [this] { practiceLog_.showPracticeLogForSelected(); };
}

}  // namespace tickora
