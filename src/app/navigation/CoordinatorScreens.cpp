// The screens the coordinator shows itself: each is made by its subsystem's
// registered factory (a placeholder until then), given what the coordinator
// passes, and shown in its fixed way. Unless a screen says otherwise its dismiss
// action is the shared fade.
#include "app/navigation/Coordinator.h"

#include "app/navigation/ScreenRegistry.h"
#include "app/shell/MakerWebsite.h"
#include "app/shell/NavigationNotifications.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "store/CoreDataManager.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// Holds a Date; showInboxWithLoadedMessageID sets it to kDistantPast whenever a message is chosen.
constexpr const char* kLastDownloadedInboxKey = "kNC_lastDownloadedInboxKey";
// Set to true each time the daily reminder screen opens, before that screen is made.
constexpr const char* kNotificationsDontAskAgain = "kDefault_notificationsDontAskAgain";
// The practice log's filter type of the daily journal.
constexpr int kDailyJournalFilterType = 8;
// The platform's distant past: year 1, as seconds since the reference date.
constexpr double kDistantPast = -63114076800.0;

// Posts only the name on the default center, with no object or user info.
void postScreenNotice(const char* name) {
    NotificationCenter::defaultCenter().post(name);
}

}  // namespace

// The style has to be set before the call, because the move leaves screen empty afterwards.
void Coordinator::showRegistered(std::shared_ptr<ViewController> screen, ModalPresentationStyle style) {
    screen->setModalPresentationStyle(style);
    presentVCWithViewController(std::move(screen));
}

// Pending store changes are saved and the load is announced before the page is built, so the page
// is made after both.
void Coordinator::showPracticeLogWithFilterType(int filterType) {
    CoreDataManager::sharedManager().saveContext();
    postScreenNotice(navigation::kNC_practiceLogWillLoad);
    ScreenRequest request;
    request.parameters["filterType"] = Value(filterType);
    auto screen = ScreenRegistry::makePage(TickoraPage::PracticeLog, request);
    screen->setTitle("Practice Log");
    // The daily journal asked for from a practice log already on screen goes
    // into that log's navigation: its done pops back to the log (a second sheet
    // could not be presented from the main navigation anyway).
    if (filterType == kDailyJournalFilterType && isModalPresented()) {
        presentVCWithViewController(std::move(screen), kNoModalTransition);
        return;
    }
    // Every other case, including the daily journal when no sheet is up, opens as a sheet inside
    // its own navigation controller with a close button.
    presentModallyWrappedInNavControllerWithCloseButton(std::move(screen));
}

// Only posts the notice; the coordinator builds no screen here.
void Coordinator::showJournal() {
    postScreenNotice(navigation::kNC_showDailyJournal);
}

void Coordinator::showYearlyStatsWithYear(int year) {
    ScreenRequest request;
    request.parameters["year"] = Value(year);
    // Only the first wrap-up of a run opens with its pre-screen.
    request.parameters["showPreScreen"] = Value(!yearWrapPreScreenShown_);
    // Set before presenting, so any later call on this coordinator passes showPreScreen false,
    // even if this first screen is closed at once.
    yearWrapPreScreenShown_ = true;
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makePage(TickoraPage::YearWrap, request),
                   ModalPresentationStyle::FormSheet);
}

// A messageID of 0 or below means no message was chosen, and the stored date is left as it is.
void Coordinator::showInboxWithLoadedMessageID(int messageID) {
    // A chosen message makes the inbox download again.
    if (messageID > 0)
        UserDefaults::standardUserDefaults().setObject(Value(Date(kDistantPast)), kLastDownloadedInboxKey);
    ScreenRequest request;
    request.parameters["messageID"] = Value(messageID);
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makePage(TickoraPage::Inbox, request), ModalPresentationStyle::PageSheet);
}

// Optional service hook; when it is unset, nothing happens.
void Coordinator::checkInboxInBackground() {
    if (services_.checkInboxInBackground) services_.checkInboxInBackground();
}

void Coordinator::showMenu() {
    ScreenRequest request;
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makePage(TickoraPage::Menu, request), ModalPresentationStyle::PageSheet);
}

void Coordinator::showTuner() {
    postScreenNotice(navigation::kAudioSession_willLoadTuner);
    ScreenRequest request;
    // Wraps the shared fade, so kAudioSession_didDismissTuner is posted only after the dismiss has
    // run, pairing with the will-load notice posted before the page is made.
    request.dismiss = [dismiss = dismissAction()] {
        dismiss();
        postScreenNotice(navigation::kAudioSession_didDismissTuner);
    };
    showRegistered(ScreenRegistry::makePage(TickoraPage::Tuner, request), ModalPresentationStyle::PageSheet);
}

void Coordinator::showPreferences() {
    ScreenRequest request;
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makePage(TickoraPage::Preferences, request),
                   ModalPresentationStyle::FormSheet);
}

void Coordinator::showBackups() {
    ScreenRequest request;
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makePage(TickoraPage::Backups, request),
                   ModalPresentationStyle::FormSheet);
}

void Coordinator::showPlaylistControlsWithSetlist(const std::shared_ptr<Setlist>& setlist) {
    // A null setlist shows nothing.
    if (!setlist) return;
    ScreenRequest request;
    request.subject = setlist;
    // Read once, when the screen is made.
    request.parameters["isDefaultPlaylist"] = Value(setlist->isDefaultSetlist());
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makeScreen(screens::kPlaylistControls, request),
                   ModalPresentationStyle::PageSheet);
}

void Coordinator::showNotificationSettings() {
    ScreenRequest request;
    request.parameters["showDailyNotificationView"] = Value(false);
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makePage(TickoraPage::NotificationSettings, request),
                   ModalPresentationStyle::FormSheet);
}

void Coordinator::showDailyReminder() {
    UserDefaults::standardUserDefaults().setBool(true, kNotificationsDontAskAgain);
    ScreenRequest request;
    request.parameters["showNevermind"] = Value(true);
    // The closures below outlive this call and capture a raw this; the weak copy of alive_ lets
    // each one check first that the coordinator's token still exists, and return otherwise.
    const std::weak_ptr<bool> alive = alive_;
    request.dismiss = [alive, this] {
        if (!alive.lock()) return;
        dismissPresentedWithTransition(kFade);
        // Scheduling waits 0.3 s after the fade starts, and the token and the service are checked
        // again when that timer fires.
        DispatchQueue::main().asyncAfter(0.3, [alive, this] {
            if (alive.lock() && services_.scheduleDailyReminderIfAllowed)
                services_.scheduleDailyReminderIfAllowed();
        });
    };
    // Presented directly, so no modal presentation style is set from here.
    presentVCWithViewController(ScreenRegistry::makePage(TickoraPage::DailyReminder, request));
    // Runs right after presenting, whether or not the reminder is later dismissed.
    if (services_.setNotificationTypesAllowed) services_.setNotificationTypesAllowed();
}

void Coordinator::showTagListView() {
    ScreenRequest request;
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makeScreen(screens::kTagList, request), ModalPresentationStyle::PageSheet);
}

void Coordinator::showPendingNotifications() {
    ScreenRequest request;
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makeScreen(screens::kPendingNotifications, request),
                   ModalPresentationStyle::FormSheet);
}

void Coordinator::showQRcode(const std::string& stringToEncode, const std::string& shortURL,
                             bool allowGenerate, const std::string& messageText, const std::string& title) {
    ScreenRequest request;
    // Replaces the whole parameter map with these five entries.
    request.parameters = {{"stringToEncode", Value(stringToEncode)},
                          {"shortURL", Value(shortURL)},
                          {"allowGenerate", Value(allowGenerate)},
                          {"messageText", Value(messageText)},
                          {"title", Value(title)}};
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makeScreen(screens::kQuickShareQR, request),
                   ModalPresentationStyle::FormSheet);
}

void Coordinator::showQRCodeGenerator() {
    // The generator is the QR screen with every text empty and generating allowed.
    showQRcode("", "", true, "", "");
}

void Coordinator::testQRCode() {
    // A sample on the maker's website; a build without one has no sample to
    // show, so the generator opens instead of a code of a made-up address.
    const auto sample = MakerWebsite::urlForPath("/library/files/sample.zef");
    // With no website address for the sample, the generator opens instead of a code.
    if (!sample) return showQRCodeGenerator();
    // Generating is turned off for the sample, and the short address falls back to empty when the
    // site gives none for /s/1.
    showQRcode(*sample, MakerWebsite::urlForPath("/s/1").value_or(""), false, "Scan to download the sample playlist",
               "Sample");
}

void Coordinator::showUserDefaultsList() {
    // Made without a request, so no dismiss action or presentation style is given from here.
    presentVCWithViewController(ScreenRegistry::makeScreen(screens::kUserDefaultsList));
}

void Coordinator::showTestView() {
    ScreenRequest request;
    request.dismiss = dismissAction();
    showRegistered(ScreenRegistry::makeScreen(screens::kTestView, request),
                   ModalPresentationStyle::PageSheet);
}

// Pushed onto the navigation 0.1 s later rather than presented, and its dismiss pops with a fade
// instead of using the shared dismiss; the alive token is checked when the timer fires and again
// on dismiss.
void Coordinator::showAutoSaveSettings() {
    const std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().asyncAfter(0.1, [alive, this] {
        if (!alive.lock()) return;
        ScreenRequest request;
        request.dismiss = [alive, this] {
            if (alive.lock()) popVCWithTransition(kFade);
        };
        pushWithViewController(ScreenRegistry::makeScreen(screens::kAutoSaveSettings, request), kFade);
    });
}

}  // namespace tickora
