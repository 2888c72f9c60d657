// The commands that build and change the loaded playlist, one small model per
// concern over the screen's shared context:
//   LibraryInsertions     new items after the loaded one, the item adder page
//   LibraryGroups         groups as hidden playlists behind a link, and back
//   LibraryDuplicates     copies, count-ins, repeats, the ready-made menu entries
//   LibraryShuffles       the three shuffles and the question before them
//   LibraryModify         which items the main screen's edits also change
//   LibraryShare          renaming, copies to the clipboard, the PDF and the mail
//   LibraryPresetPlaylists  tapped presets, presets into playlists, new playlists from presets
//   LibraryPracticeLogActions  the practice log of the playlist or of the selection
// This holds them, gives them the widget's extra port, and fills in the screen
// operations they answer. Main thread.
#pragma once

#include "library/screen/DetachedLibraryView.h"
#include "library/screen/LibraryCommandsViewPort.h"
#include "library/screen/LibraryDuplicates.h"
#include "library/screen/LibraryGroups.h"
#include "library/screen/LibraryInsertions.h"
#include "library/screen/LibraryModify.h"
#include "library/screen/LibraryPracticeLogActions.h"
#include "library/screen/LibraryPresetPlaylists.h"
#include "library/screen/LibraryScreenContext.h"
#include "library/screen/LibraryShare.h"
#include "library/screen/LibraryShuffles.h"

namespace tickora {

struct LibraryScreenOperations;

class LibraryPlaylistCommands {
  public:
    // Installs the playlist-wide edit answers as the main screen's library line services.
    explicit LibraryPlaylistCommands(LibraryScreenContext& context);
    ~LibraryPlaylistCommands();
    LibraryPlaylistCommands(const LibraryPlaylistCommands&) = delete;
    LibraryPlaylistCommands& operator=(const LibraryPlaylistCommands&) = delete;

    // The widget's extra port, once it exists; null: none.
    void setView(LibraryCommandsViewPort* view) { view_ = view ? view : &noView_; }
    // Fills in the screen operations these models answer.
    void installOperations(LibraryScreenOperations& operations);

    LibraryInsertions& insertions() { return insertions_; }
    LibraryGroups& groups() { return groups_; }
    LibraryDuplicates& duplicates() { return duplicates_; }
    LibraryShuffles& shuffles() { return shuffles_; }
    LibraryModify& modify() { return modify_; }
    LibraryShare& share() { return share_; }
    LibraryPresetPlaylists& presetPlaylists() { return presetPlaylists_; }
    LibraryPracticeLogActions& practiceLog() { return practiceLog_; }

  private:
    LibraryScreenContext& c_;
    DetachedLibraryCommandsView noView_;
    LibraryCommandsViewPort* view_ = &noView_;
    LibraryInsertions insertions_;
    LibraryGroups groups_;
    LibraryDuplicates duplicates_;
    LibraryShuffles shuffles_;
    LibraryModify modify_;
    LibraryShare share_;
    LibraryPresetPlaylists presetPlaylists_;
    LibraryPracticeLogActions practiceLog_;
    std::shared_ptr<LibraryModify> modifyAlive_;
};

}  // namespace tickora
