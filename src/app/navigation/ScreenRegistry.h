// How the coordinator reaches screens it does not own. The subsystem that owns a
// screen registers a factory for it at start-up: per page (`TickoraPage`) for the
// pages that links, the tab bar and the menu open, and per name for the other
// screens the coordinator shows (a playlist's settings, the label list, ...).
// A page or screen nobody registered answers a placeholder that says it is not
// available yet, so every path through the application works while subsystems
// are still missing, and tests register only what they look at.
//
//   ScreenRegistry::registerPage(TickoraPage::Tuner, [](const ScreenRequest& r) {
//       return TunerScreenInterface::makeTunerScreenWithDismiss(r.dismiss);
//   });
//
// Main thread only. A later registration replaces an earlier one.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/TickoraPage.h"
#include "platform/Value.h"

namespace tickora {

class Preset;
class ViewController;

// What a factory is given to make its screen.
struct ScreenRequest {
    // The page's parameters as links hand them ("tag", "year", "id" as texts), or
    // the screen's inputs under the names its screen constant documents.
    Dictionary parameters;
    // Closes the screen the way the coordinator showed it (its shared dismiss
    // action: a fade). Empty when the screen is not dismissed by the coordinator.
    std::function<void()> dismiss;
    // The object a screen works on, when it has one (a playlist for its settings).
    std::any subject;
};

using ScreenFactory = std::function<std::shared_ptr<ViewController>(const ScreenRequest&)>;

class ScreenRegistry {
  public:
    static void registerPage(TickoraPage page, ScreenFactory factory);
    static void registerScreen(const std::string& name, ScreenFactory factory);
    static bool hasPage(TickoraPage page);
    static bool hasScreen(const std::string& name);

    // The registered screen, or the placeholder titled with the page's display
    // name (or the screen's name). Never null: a factory that answers nothing
    // also gives the placeholder.
    static std::shared_ptr<ViewController> makePage(TickoraPage page, const ScreenRequest& request = {});
    static std::shared_ptr<ViewController> makeScreen(const std::string& name,
                                                      const ScreenRequest& request = {});

    // Forgets one screen's registration, so it is answered by the placeholder
    // again (tests of what a launch does before a screen exists).
    static void unregisterScreen(const std::string& name);
    // Forgets every registration (tests).
    static void resetForTesting();
};

// The screens the coordinator shows that are not pages, by the name their owner
// registers. Inputs, where a screen takes some, are listed beside it.
namespace screens {
// The preferences (page `Preferences`), the backup page (`Backups`), the tuner
// (`Tuner`), the notification settings (`NotificationSettings`), the daily
// reminder (`DailyReminder`, "showNevermind" true), the practice log
// (`PracticeLog`, "filterType" integer), the inbox (`Inbox`, "messageID"
// integer), the yearly wrap-up (`YearWrap`, "year" integer, "showPreScreen"
// Boolean) and the menu (`Menu`) are registered by their page.
inline constexpr const char* kTagList = "TagListView";
inline constexpr const char* kPendingNotifications = "PendingNotificationsAdminView";
// "stringToEncode", "shortURL", "messageText", "title" texts; "allowGenerate" Boolean.
inline constexpr const char* kQuickShareQR = "QuickShareQRView";
// subject: the playlist (std::shared_ptr<Setlist>); "isDefaultPlaylist" Boolean.
inline constexpr const char* kPlaylistControls = "PlaylistControlsView";
inline constexpr const char* kUserDefaultsList = "UserDefaultsView";
inline constexpr const char* kTestView = "TestView";
inline constexpr const char* kAutoSaveSettings = "AutoSaveView";
// The demo presets page of the settings: re-installs the demo library.
inline constexpr const char* kDemoPresetSettings = "DemoPresetSettingsView";
// subject: an EditWebsiteSubject; "buttonTitle", "url" texts.
inline constexpr const char* kEditWebsite = "EditWebsiteView";
inline constexpr const char* kWhatsNew = "WhatsNewView";
// "appName", "appVersion", "build", "instagramURL", "facebookURL", "xURL" texts.
inline constexpr const char* kAbout = "AboutView";
inline constexpr const char* kRemoteControlSettings = "RemoteControlSettingsView";
// The minimum practice time to log, a page of the settings root.
inline constexpr const char* kMinPracticeTimeSettings = "MinPracticeTimeSettingsView";
// "fontSizes" array of integers (the maximum font size choices). A page of the settings root.
inline constexpr const char* kPlaylistPDFSettings = "PlaylistPDFSettingsView";
// subject: the preset (std::shared_ptr<Preset>); a null preset makes a new one
// from the loaded preset. The preset details editor.
inline constexpr const char* kEditPreset = "EditPresetTableViewController";
// subject: the playlist item (std::shared_ptr<SetlistSong>). Its settings page.
inline constexpr const char* kEditSetlistSong = "EditSetlistSongTableViewController";
// subject: the preset (std::shared_ptr<Preset>). Its linked copies in playlists.
inline constexpr const char* kSiblings = "SiblingsViewController";
// The label screen of the library. subject: the preset to label
// (std::shared_ptr<Preset>) with the "assignMode" Boolean; or, as the practice
// log's label picker (one label, then it closes, pushed), a
// std::function<void(std::shared_ptr<Tag>)> called with the chosen label.
inline constexpr const char* kTagsToFilterOn = "TagsToFilterOnViewController";
// The goals' stored day records, and their manual order (pushed from the goals page).
inline constexpr const char* kGoalRecords = "GoalRecordsViewController";
inline constexpr const char* kGoalSorting = "GoalSortingTableViewController";
// The video search sheet. subject: a std::function<void(const std::string&)>
// that receives the chosen video's id.
inline constexpr const char* kYouTubeSearch = "YouTubeSearchView";
// The main screen's tempo keypad, for the pages that edit a tempo or a number.
// subject: its model (std::shared_ptr<TempoEntryModel>), configured by the caller.
inline constexpr const char* kTempoKeypad = "TempoEntryViewController";
}  // namespace screens

// What the edit-website sheet works on: the preset, and where its answer goes
// (the button title and, when one was entered, the address).
struct EditWebsiteSubject {
    std::shared_ptr<Preset> preset;
    std::function<void(const std::string& title, const std::optional<std::string>& url)> done;
};

}  // namespace tickora
