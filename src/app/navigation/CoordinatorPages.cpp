// Opening pages by name: the tab pages keep the tab bar in step and return the
// library to its root; the others show a screen, post what the main and library
// screens answer, or open an address.
#include "app/navigation/Coordinator.h"

#include <ctime>

#include "app/shell/AdminMenu.h"
#include "app/shell/DeepLinks.h"
#include "app/shell/HelpPages.h"
#include "app/shell/NavigationNotifications.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"

namespace tickora {

namespace {

// Posts with no sender object; the optional userInfo is moved in.
void post(const char* name, Value userInfo = {}) {
    NotificationCenter::defaultCenter().post(name, nullptr, std::move(userInfo));
}

// The post runs a main-queue turn later. The name is captured as a pointer, so it must point to
// static storage, such as the navigation constants.
void postLater(const char* name) {
    DispatchQueue::main().async([name] { post(name); });
}

// "kNC_tagName" = the "tag" parameter, when the link gave one.
Value tagInfo(const DeepLinkParameters& parameters) {
    // With no "tag" parameter the userInfo is an empty Value.
    const auto tag = parameters.find("tag");
    if (tag == parameters.end()) return {};
    return Dictionary{{navigation::kNC_tagName, Value(tag->second)}};
}

// A missing or unparsable value, or one outside the 32-bit range, yields nullopt so the caller's
// default applies: "year=abc" falls back, "year=7" gives 7.
std::optional<int> integerParameter(const DeepLinkParameters& parameters, const char* name) {
    const auto found = parameters.find(name);
    if (found == parameters.end()) return std::nullopt;
    const auto value = PolyrhythmHelpers::integerFromText(found->second);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<int>(*value);
}

// Tab pages additionally post a tab selection and pop back to the root in openPage.
bool isTabPage(TickoraPage page) {
    switch (page) {
        case TickoraPage::Library:
        case TickoraPage::Playlist:
        case TickoraPage::Presets:
        case TickoraPage::Goals:
        case TickoraPage::Metronome:
        case TickoraPage::PracticeLog:
            return true;
        default:
            return false;
    }
}

// The tab is stored both in Preferences and as an integer in user defaults under
// kDefault_libraryTab.
void rememberLibraryTab(LibraryTabPage tab) {
    Preferences::shared().setLibraryTab(tab);
    UserDefaults::standardUserDefaults().setInteger(static_cast<std::int64_t>(tab), kDefault_libraryTab);
}

// For a playlist the show-playlist post is deferred a further turn, so the lookup notification
// goes out first; for presets, the presets view is posted before the lookup.
void songLookup(bool forPlaylist) {
    DispatchQueue::main().async([forPlaylist] {
        if (forPlaylist)
            postLater(navigation::kNShowPlaylist);
        else
            post(navigation::kNC_viewPresetsWithTag);
        post(forPlaylist ? navigation::kNSongLookupPlaylist : navigation::kNSongLookupPreset);
    });
}

}  // namespace

// The dashboard is recognised by the top view's objectName; a view that is not loaded counts as
// not showing, so it is not loaded just to check.
bool Coordinator::isShowingGoals() const {
    if (!navigationController_) return false;
    auto top = navigationController_->topViewController();
    return top && top->isViewLoaded() && top->view()->objectName() == kGoalDashboardName;
}

// The service's year is used when it is installed and returns one. Otherwise the result is the
// current local year minus one, with tm_year counting from 1900.
int Coordinator::defaultYearWrapYear() const {
    if (services_.yearlyWrapUpYear) {
        if (const auto year = services_.yearlyWrapUpYear()) return *year;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900 - 1;
}

void Coordinator::openPage(TickoraPage page, const DeepLinkParameters& parameters) {
    // Goals already on top returns at once, with no tab post. The pop to root is deferred a
    // main-queue turn, while the tab selection is posted immediately.
    if (isTabPage(page)) {
        if (page == TickoraPage::Goals && isShowingGoals()) return;
        DispatchQueue::main().async([alive = std::weak_ptr<bool>(alive_), this] {
            if (alive.lock()) popToRoot();
        });
        post(navigation::kDidSelectTabNotification, Value(pages::rawValue(page)));
    }
    switch (page) {
        case TickoraPage::Metronome:
            showQuickMetronome();
            break;
        case TickoraPage::Sequencer:
            showSequencer();
            break;
        case TickoraPage::Library: {
            // The library page follows the remembered library tab: presets or playlists are posted
            // with the tag, goals a turn later, and any other tab posts nothing.
            const TickoraPage list = deeplinks::pageForLibraryTab(Preferences::shared().libraryTab());
            if (list == TickoraPage::Presets) post(navigation::kNC_viewPresetsWithTag, tagInfo(parameters));
            if (list == TickoraPage::PlaylistManager)
                post(navigation::kNC_viewPlaylistsWithTag, tagInfo(parameters));
            if (list == TickoraPage::Goals) postLater(navigation::kNShowGoalListFromLibrary);
            break;
        }
        case TickoraPage::Presets:
            post(navigation::kNC_viewPresetsWithTag, tagInfo(parameters));
            break;
        case TickoraPage::PlaylistManager:
            post(navigation::kNC_viewPlaylistsWithTag, tagInfo(parameters));
            break;
        case TickoraPage::Goals:
            postLater(navigation::kNShowGoalListFromLibrary);
            break;
        case TickoraPage::Playlist:
            postLater(navigation::kNShowPlaylist);
            break;
        case TickoraPage::YearWrap:
            // The link's year when it has a valid one, else defaultYearWrapYear().
            showYearlyStatsWithYear(integerParameter(parameters, "year").value_or(defaultYearWrapYear()));
            break;
        case TickoraPage::PracticeLog:
            showPracticeLogWithFilterType(0);
            break;
        case TickoraPage::DailyJournal:
            showJournal();
            break;
        case TickoraPage::Inbox:
            // A missing or invalid "id" becomes -1.
            showInboxWithLoadedMessageID(integerParameter(parameters, "id").value_or(-1));
            break;
        case TickoraPage::Preferences:
            showPreferences();
            break;
        case TickoraPage::Backups:
            showBackups();
            break;
        case TickoraPage::Tuner:
            showTuner();
            break;
        case TickoraPage::Menu:
            showMenu();
            break;
        case TickoraPage::SongLookup:
            songLookup(false);
            break;
        case TickoraPage::SongLookupPlaylist:
            songLookup(true);
            break;
        case TickoraPage::NotificationSettings:
            // Shown 0.1 s later, and only while the coordinator is alive.
            DispatchQueue::main().asyncAfter(0.1, [alive = std::weak_ptr<bool>(alive_), this] {
                if (alive.lock()) showNotificationSettings();
            });
            break;
        case TickoraPage::DailyReminder:
            DispatchQueue::main().asyncAfter(0.1, [alive = std::weak_ptr<bool>(alive_), this] {
                if (alive.lock()) showDailyReminder();
            });
            break;
        case TickoraPage::AppStore:
            openAppStorePage();
            break;
        case TickoraPage::RateTickora:
            openRatingPageOnAppStore();
            break;
        case TickoraPage::Help:
            openWebPageInSafariWithUrlString(HelpPages::urlString(HelpPages::kGettingStarted));
            break;
        case TickoraPage::PublicLibrary:
            openPublicLibrary();
            break;
    }
}

void Coordinator::showQuickMetronome() {
    // Closes any modal, pops to the root, shows presets and remembers that tab before the admin
    // methods load the default and mark the quick metronome, in that order.
    dismissModal();
    popToRoot();
    post(navigation::kNC_viewPresetsWithTag);
    rememberLibraryTab(LibraryTabPage::presets);
    AdminMenu::triggerMethodWithName("loadDefault");
    AdminMenu::triggerMethodWithName("quickMetronomeLoadedFromTab");
}

void Coordinator::showSequencer() {
    dismissModal();
    popToRoot();
    AdminMenu::triggerMethodWithName("showSequencerIfNotVisible");
}

void Coordinator::libraryTabSelected(LibraryTabPage tab, std::function<void()> before,
                                     std::function<void()> after) {
    // The tab is remembered at once. The rest runs 0.2 s later: before, leaving goals mode,
    // opening the tab's page, and then after on a further main-queue turn.
    rememberLibraryTab(tab);
    DispatchQueue::main().asyncAfter(
        kAppropriateDismissDelay, [alive = std::weak_ptr<bool>(alive_), this, tab, before = std::move(before),
                                   after = std::move(after)] {
            if (!alive.lock()) return;
            if (before) before();
            TKState::setInGoalsMode(false);
            openPage(deeplinks::pageForLibraryTab(tab));
            if (after) DispatchQueue::main().async(after);
        });
}

}  // namespace tickora
