// Where an address opens, the help and public-library pages, the store's pages
// and the rating prompt. There is no web engine in this build: a web page or a
// video opens in the desktop's browser, through the application's allow-list.
#include "app/navigation/Coordinator.h"

#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AppDetails.h"
#include "app/shell/EmailHelper.h"
#include "app/shell/HelpPages.h"
#include "app/shell/MakerWebsite.h"
#include "app/shell/StartupCode.h"
#include "app/shell/Tracking.h"
#include "app/shell/URLHelper.h"
#include "app/shell/UserActionCounter.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/URLComponents.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "preferences/UserDefaultsDates.h"
#include "store/Preset.h"

namespace tickora {

namespace {

// A video id is added to this as the v query parameter.
constexpr const char* kVideoWatchAddress = "https://www.youtube.com/watch";
// The part of a library file's address that the upload page adds itself.
constexpr const char* kUploadFolderPath = "/library/files/";
// The counter that rateTickora reads to choose between Maybe Later and No, Thanks.
constexpr const char* kRatingMaybeLater = "RatingMaybeLater";
// Stamped with the current date when Maybe Later is tapped.
constexpr const char* kAppRatingDateLastAsked = "kDefault_AppRatingDateLastAsked";
// Set to true only after the rating page was actually opened.
constexpr const char* kRatingDoneDoNotAsk = "kDefault_RatingDoneDoNotAsk";
constexpr const char* kGettingStartedPresetCounter = "kDefault_GettingStartedPreset";
// Stamped with the current date each time the public library opens.
constexpr const char* kUserLastOpenedPublicLibrary = "UserLastOpenedPublicLibrary";

}  // namespace

void Coordinator::openWebPageWithUrlString(const std::string& text) {
    // Passes an empty handler, which showWebsiteWithUrlString ignores anyway.
    showWebsiteWithUrlString(text, {});
}

void Coordinator::showWebsiteWithUrlString(const std::string& text, std::function<void()> doNotShowAgain) {
    // The in-app page would offer "don't show again"; the browser cannot.
    (void)doNotShowAgain;
    const auto url = URLHelper::getUrlFrom(text);
    // Text that URLHelper cannot read as an address opens nothing.
    if (!url) return;
    if (URLHelper::youtubeIDWithUrlString(text)) {
        // The original text is passed on, not the parsed address, so showYouTubeVideoWithSource
        // decides itself whether to use it whole.
        showYouTubeVideoWithSource(text);
        return;
    }
    openOutside(*url);
}

void Coordinator::showPlaylistIntroWebView(const std::string& address) {
    // Opened as given, without the parsing and video check of showWebsiteWithUrlString.
    openOutside(address);
}

void Coordinator::openHelpPageWithPage(const std::string& key) {
    openWebPageWithUrlString(HelpPages::urlString(key));
}

void Coordinator::openPlaylistTemplates() {
    openWebPageWithUrlString(HelpPages::urlString(HelpPages::kPlaylistDemo));
}

std::string Coordinator::whatsNewURLString() {
    return HelpPages::urlString(HelpPages::kWhatsNew);
}

bool Coordinator::isGettingStartedURL(const std::string& text) {
    // An exact string match against the built-in address, not the one urlString returns; any extra
    // query or fragment makes it false.
    return text == HelpPages::builtInUrlString(HelpPages::kGettingStarted);
}

void Coordinator::openGettingStartedWebpageInSafari(bool inSafari) {
    // The counter is touched before the page opens, whichever way it opens.
    UserActionCounter::numberOfTimesAlertShownWithKey(kGettingStartedPresetCounter, true);
    const std::string address = HelpPages::urlString(HelpPages::kGettingStarted);
    if (inSafari)
        openWebPageInSafariWithUrlString(address);
    else
        openWebPageWithUrlString(address);
}

void Coordinator::openPublicLibrary() {
    // Pops to the root before the browser opens and before the date is stamped.
    popToRoot();
    UserDefaultsDates::setNowForKey(kUserLastOpenedPublicLibrary);
    openWebPageInSafariWithUrlString(HelpPages::urlString(HelpPages::kPublicLibrary));
}

std::string Coordinator::publicLibraryUploadURL(const std::optional<std::string>& fileURL,
                                                const std::optional<std::string>& title,
                                                const std::optional<std::string>& fileDescription) {
    // Each argument that is given is added as an & parameter, percent-encoded, and the version
    // always comes last.
    std::string address = HelpPages::urlString(HelpPages::kPublicLibraryUploadPage);
    if (fileURL) {
        std::string file = *fileURL;
        const std::string prefix = MakerWebsite::urlForPath(kUploadFolderPath).value_or("");
        // A starts-with test: a file address that begins with the site's upload folder address
        // loses that prefix, so only a remainder such as songs/set.zef is sent; with no website
        // the prefix is empty and the address is sent whole.
        if (!prefix.empty() && file.rfind(prefix, 0) == 0) file.erase(0, prefix.size());
        address += "&file=" + URLComponents::percentEncode(file);
    }
    if (title) address += "&title=" + URLComponents::percentEncode(*title);
    if (fileDescription) address += "&fileDescription=" + URLComponents::percentEncode(*fileDescription);
    return address + "&version=" + URLComponents::percentEncode(AppDetails::shortVersionString());
}

void Coordinator::openPublicLibraryUploadWithFileURL(const std::optional<std::string>& fileURL,
                                                     const std::optional<std::string>& title,
                                                     const std::optional<std::string>& fileDescription) {
    openWebPageInSafariWithUrlString(publicLibraryUploadURL(fileURL, title, fileDescription));
}

std::string Coordinator::urlForLibraryRegistration() {
    // The registration page's address with the registration code's string appended directly, with
    // no separator added.
    return HelpPages::urlString(HelpPages::kLibraryRegistration) + argumentForLibraryAccess();
}

void Coordinator::registerForLibrary() {
    openWebPageInSafariWithUrlString(urlForLibraryRegistration());
}

std::string Coordinator::argumentForLibraryAccess() {
    return HelpPages::urlString(HelpPages::kLibraryRegistrationCode);
}

void Coordinator::showEditWebsiteViewWithPreset(const std::shared_ptr<Preset>& preset,
                                                std::function<void(bool)> completion) {
    // A null preset shows nothing.
    if (!preset) return;
    ScreenRequest request;
    request.parameters["buttonTitle"] = Value(preset->cleanedName());
    if (auto url = preset->extraInfoWebsiteURL()) request.parameters["url"] = Value(*url);
    request.dismiss = dismissAction();
    // The preset is held weakly, so this callback does not keep it alive; if it is gone the link
    // is not updated, but completion still learns whether an address was given.
    request.subject =
        EditWebsiteSubject{preset, [weak = std::weak_ptr<Preset>(preset), completion](
                                       const std::string& title, const std::optional<std::string>& url) {
                               auto target = weak.lock();
                               if (url && target) target->updateSingleLinkToButtonTitle(title, *url);
                               if (completion) completion(url.has_value());
                           }};
    presentVCWithViewController(ScreenRegistry::makeScreen(screens::kEditWebsite, request));
}

void Coordinator::showYouTubeVideoWithSource(const std::string& source) {
    // A whole address plays as it is; anything else is taken for a video id.
    const std::string address =
        Application::canOpenURL(source)
            ? source
            : std::string(kVideoWatchAddress) + "?v=" + URLComponents::percentEncode(source);
    openOutside(address);
}

void Coordinator::openAppStorePage() {
    const std::string address = AppDetails::appStoreURL();
    // With no store address for this build, the call is only logged.
    if (address.empty()) {
        devlog("No store lists this build");
        return;
    }
    openOutside(address);
}

void Coordinator::openRatingPageOnAppStore() {
    const std::string address = AppDetails::ratingURL();
    if (address.empty()) {
        devlog("No store lists this build");
        return;
    }
    openOutside(address);
    // The flag is set only after opening; an empty address neither opens anything nor sets the
    // flag.
    UserDefaults::standardUserDefaults().setBool(true, kRatingDoneDoNotAsk);
}

void Coordinator::rateTickora() {
    // Without a page to rate on, the prompt would offer a button that does nothing.
    if (!AppDetails::hasRatingPage()) {
        devlog("No store lists this build: no rating prompt");
        return;
    }
    auto alert = AlertController::alertControllerWithTitle(
        "Enjoy Tickora?", "I'd be eternally grateful if you'd consider rating the app.",
        AlertController::Style::Alert);
    const std::weak_ptr<bool> alive = alive_;
    alert->addAction(AlertAction::actionWithTitle("Rate Tickora", AlertAction::Style::Default,
                                                  [alive, this](AlertAction&) {
                                                      if (alive.lock()) openRatingPageOnAppStore();
                                                  }));
    // A support mail only where this build has an address to write to.
    if (!HelpPages::urlString(HelpPages::kSupportEmail).empty())
        alert->addAction(AlertAction::actionWithTitle(
            "Need Support?", AlertAction::Style::Default, [alive, this](AlertAction&) {
                // Waits 0.5 s after the tap before opening the mail address, and returns if the
                // coordinator's token has gone by then.
                DispatchQueue::main().asyncAfter(0.5, [alive, this] {
                    if (!alive.lock()) return;
                    openOutside(EmailHelper::mailtoURL(HelpPages::urlString(HelpPages::kSupportEmail),
                                                       "Tickora Help", "I need help..."));
                });
            }));
    // While the counter returns 0, 1 or 2, the cancel choice is Maybe Later; once it returns 3 or
    // more it becomes No, Thanks.
    if (UserActionCounter::numberOfTimesAlertShownWithKey(kRatingMaybeLater, true) < 3) {
        alert->addAction(AlertAction::actionWithTitle(
            "Maybe Later", AlertAction::Style::Cancel,
            [](AlertAction&) { UserDefaultsDates::setNowForKey(kAppRatingDateLastAsked); }));
    } else {
        alert->addAction(
            AlertAction::actionWithTitle("No, Thanks", AlertAction::Style::Cancel, [](AlertAction&) {
                // Stores the current version number, not a date, under RatingDoneForVersion.
                UserDefaults::standardUserDefaults().setInteger(StartupCode::versionInteger(),
                                                                "RatingDoneForVersion");
            }));
    }
    presentVCWithViewController(alert);
}

void Coordinator::showNewFeatures() {
    // The analytics event is logged before the screen is presented.
    Tracking::logProductAnalyticsEventWithName("whats new viewed");
    presentVCWithViewController(ScreenRegistry::makeScreen(screens::kWhatsNew));
}

}  // namespace tickora
