// Which playlist the library has loaded, and how it changes: loading one (the
// left one keeps its row, its soloed items are cleared), the playlist manager's
// answers (load, cancel, move items to, add presets to), the one-deep memory
// of the previous playlist, loading by creation date, and the system playlists
// used while importing or when nothing is loaded. Everything that changes the
// loaded playlist on this screen goes through here, so coming back to a
// playlist always resumes at the row it was left at. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/screen/LibraryRowButtons.h"
#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kMovedTo = "Moved to %@";
inline constexpr const char* kAddedTo = "Added to %@";
inline constexpr const char* kCheckMark = "\u2713";
inline constexpr const char* kImportingName = "Importing";

class PlaylistLoading {
  public:
    static constexpr double kEditingTipDelay = 0.3;
    static constexpr double kEditingTipSeconds = 8.0;
    static constexpr double kHudSeconds = 2.0;
    static constexpr double kHudDelay = 0.1;

    explicit PlaylistLoading(LibraryScreenContext& context) : c_(context) {}

    void loadSetlistAndMakeActive(const Setlist::Ptr& setlist, bool makeActive);
    // Saves the store first.
    void loadSetlist(const Setlist::Ptr& setlist);
    void reloadCurrentSetlist();
    void willUnloadSetlist(const Setlist::Ptr& setlist);
    void refreshSetlistValues();

    // ------------------------------------------------------------ the playlist manager's answers
    // `didDeleteActiveSetlist`: the manager deleted the playlist that was loaded.
    void didFinishLoadingSetlist(const Setlist::Ptr& setlist, bool didDeleteActiveSetlist = false);
    void didCancel(bool shouldShowPresets, bool didDeleteActiveSetlist = false);
    void didFinishChoosingSetlistToMoveSongsTo(const Setlist::Ptr& setlist, bool shouldLoadSetlist);
    void didFinishChoosingSetlistToAddPresetsTo(const Setlist::Ptr& setlist, bool shouldLoadSetlist);

    void jumpToSavedLocationInSetlist();
    void updateSetlistTitleButton();
    // A message's "%@" or "%ld" filled in with plain text.
    static std::string replacingFirst(std::string text, const std::string& what, const std::string& with);
    static std::string addArrowToString(const std::string& text) { return "\u25B6 " + text; }
    void showTipAboutEditingLoadedPlaylist();

    // ------------------------------------------------------------ the previous playlist
    void addToPreviousSetlists(const Setlist::Ptr& setlist);
    std::optional<Date> popPreviousSetlistAndRetrieveDate();
    void loadPreviousSetlist();
    const std::vector<Date>& previousSetlists() const { return previousSetlists_; }

    // ------------------------------------------------------------ by creation date, and the system playlists
    // Answers whether a playlist or preset of that date was found and loaded.
    bool loadSetlistWithDateCreated(Date date);
    bool loadPresetWithDateCreated(Date date);
    // Without making it active: the playlist becomes the loaded one, its items wait.
    void loadDefaultSetlist();
    // The import's playlist and preset, named "Importing", loaded.
    void importWillStart();

  private:
    void showHud(const char* format, const Setlist::Ptr& setlist);
    LibraryScreenContext& c_;
    std::vector<Date> previousSetlists_;
};

}  // namespace tickora
