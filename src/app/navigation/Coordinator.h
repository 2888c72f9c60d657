// The one object through which screens are shown. It holds the main navigation
// controller (inside the library tab container), pushes and pops on it, presents
// from it and remembers what it presented last, wraps screens in a navigation
// controller with a close button, chooses between popover and sheet, opens pages
// by name, and sends addresses out to the desktop.
//
// Screens of other subsystems come from the screen registry (a placeholder until
// their subsystem registers). There is no web engine: web pages and videos open
// in the desktop's browser through the application's allow-listed opener.
//
// Transition codes of the push, pop, present and dismiss variants: 0 none,
// 1 a 0.4 s fade, 3 a push from the right, 4 a push from the left; 5 skips the
// modal transition altogether. Main thread only.
#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/DeepLinkHandler.h"
#include "app/shell/TickoraPage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PresentationController.h"
#include "preferences/LibraryTabPage.h"

namespace tickora {

class Preset;
class Setlist;

// What the coordinator asks of subsystems that are not screens. Each entry that
// is not installed is skipped.
struct CoordinatorServices {
    // The inbox checks for new messages by itself.
    std::function<void()> checkInboxInBackground;
    // The year whose wrap-up is on offer now, if any.
    std::function<std::optional<int>()> yearlyWrapUpYear;
    // The notification permissions are read again.
    std::function<void()> setNotificationTypesAllowed;
    // The daily reminder is scheduled, asking for permission where needed.
    std::function<void()> scheduleDailyReminderIfAllowed;
};

class Coordinator : public AdaptivePresentationControllerDelegate {
  public:
    static constexpr int kNoTransition = 0;
    static constexpr int kFade = 1;
    static constexpr int kFromRight = 3;
    static constexpr int kFromLeft = 4;
    static constexpr int kNoModalTransition = 5;
    static constexpr double kAppropriateWayDelay = 0.01;
    static constexpr double kAppropriateDismissDelay = 0.2;
    // Who shows the goals dashboard names its view so.
    static constexpr const char* kGoalDashboardName = "GoalDashboardViewController";

    static Coordinator& shared();
    // A fresh coordinator (tests); the old one's screens are let go.
    static void resetSharedForTesting();
    // Lets go of the application's coordinator and the screens it keeps. The
    // delegate calls it before the models those screens point into go: the
    // coordinator itself would otherwise live until the process exits.
    static void releaseShared();
    Coordinator();
    ~Coordinator() override;

    void setServices(CoordinatorServices services) { services_ = std::move(services); }
    const CoordinatorServices& services() const { return services_; }
    std::function<std::optional<int>()> yearlyWrapUpYearReader() const { return services_.yearlyWrapUpYear; }
    // Where addresses that leave the application go; by default the
    // application's allow-listed opener (tests catch them here).
    void setURLOpener(std::function<bool(const std::string&)> opener) { urlOpener_ = std::move(opener); }

    // --- Set-up and queries ---
    void setupWith(std::shared_ptr<NavigationController> navigationController);
    const std::shared_ptr<NavigationController>& navigationController() const {
        return navigationController_;
    }
    std::shared_ptr<ViewController> currentlyPresentedViewController() const {
        return currentlyPresented_.lock();
    }
    int didShowPracticeLogFromYearWrap() const { return didShowPracticeLogFromYearWrap_; }
    bool isModalPresented() const;
    bool currentlyViewingMainPage() const;
    // The last of the chain of screens presented from the main navigation (the
    // navigation itself when nothing is presented).
    ViewController* currentlyViewing() const;
    static bool isRunningInSplitScreen();
    static double splitScreenRatio();

    // --- Push and pop on the main navigation ---
    void pushWithViewController(std::shared_ptr<ViewController> controller, int transition = kFade);
    void popVC() { popVCWithTransition(kFade); }
    void popVCWithTransition(int transition);
    void popToRoot();
    void highlightTabOfLoadedLibraryPage();
    void addTransition(int transition, ViewController* controller);
    void addModalTransition(int transition, ViewController* controller);

    // --- Presenting and dismissing ---
    // While a screen is presented the new one goes into it (pushed into its
    // navigation, or presented over it); otherwise the main navigation presents it.
    void presentVCWithViewController(std::shared_ptr<ViewController> controller, int transition = kFade);
    void dismissModal();
    void dismissPresented() { dismissPresentedWithTransition(kFade); }
    void dismissPresentedWithTransition(int transition);
    // Closes every screen presented over the main navigation.
    void dismissToRoot();
    // The dismiss action the coordinator's screens are given: a fade.
    std::function<void()> dismissAction();

    struct WrapOptions {
        std::optional<std::string> closeButtonTitle;  // none: the "xmark" symbol
        std::optional<std::string> title;
        bool useDetent = false;               // a smaller sheet, as the phone's medium detent
        ViewController* presenter = nullptr;  // none: the main navigation
    };
    void presentModallyWrappedInNavControllerWithCloseButton(std::shared_ptr<ViewController> controller);
    void presentModallyWrappedInNavControllerWithCloseButton(std::shared_ptr<ViewController> controller,
                                                             WrapOptions options);
    void presentModallyWrappedInNavController(std::shared_ptr<ViewController> controller,
                                              std::optional<std::string> title, bool useDetent,
                                              ViewController* presenter);
    void navCloseButtonTapped();

    struct AppropriateWay {
        std::string title;
        QSize size;
        QRect sourceRect;  // null: the popover's own rectangle
        bool preferPopover = false;
        ModalPresentationStyle style = ModalPresentationStyle::Automatic;
        QWidget* sourceView = nullptr;
        bool forcePopoverOniPhone = false;
        unsigned permittedArrowDirections = PopoverPresentationController::Any;
        bool forceEmbedInNavController = false;
        ViewController* fromViewController = nullptr;  // none: the main navigation
    };
    // A popover on a tablet when preferred, else a sheet; 0.01 s later.
    void pushViewControllerInAppropriateWay(std::shared_ptr<ViewController> controller, AppropriateWay way);
    void popViewControllerInAppropriateWayWithViewController(std::shared_ptr<ViewController> controller);

    // --- Addresses that leave the application ---
    void openWebPageInSafariWithUrlString(const std::string& text);
    void showPracticeLogFromYearWrapWithYear(int year);
    void returnToYearWrapIfAppropriate();

    // --- Pages ---
    void openPage(TickoraPage page, const DeepLinkParameters& parameters = {});
    bool isShowingGoals() const;
    void libraryTabSelected(LibraryTabPage tab, std::function<void()> before, std::function<void()> after);
    void showQuickMetronome();
    void showSequencer();
    // The wrap-up a link without a year opens: the one on offer, else last year's.
    int defaultYearWrapYear() const;

    // --- Web, video, store and rating pages ---
    void openWebPageWithUrlString(const std::string& text);
    void showWebsiteWithUrlString(const std::string& text, std::function<void()> doNotShowAgain);
    void showPlaylistIntroWebView(const std::string& address);
    void openHelpPageWithPage(const std::string& key);
    void openPlaylistTemplates();
    static std::string whatsNewURLString();
    static bool isGettingStartedURL(const std::string& text);
    void openGettingStartedWebpageInSafari(bool inSafari);
    void openPublicLibrary();
    void openPublicLibraryUploadWithFileURL(const std::optional<std::string>& fileURL,
                                            const std::optional<std::string>& title,
                                            const std::optional<std::string>& fileDescription = std::nullopt);
    static std::string publicLibraryUploadURL(const std::optional<std::string>& fileURL,
                                              const std::optional<std::string>& title,
                                              const std::optional<std::string>& fileDescription);
    static std::string urlForLibraryRegistration();
    void registerForLibrary();
    static std::string argumentForLibraryAccess();
    void showEditWebsiteViewWithPreset(const std::shared_ptr<Preset>& preset,
                                       std::function<void(bool)> completion);
    void showYouTubeVideoWithSource(const std::string& source);
    void openAppStorePage();
    void openRatingPageOnAppStore();
    void rateTickora();
    void showNewFeatures();

    // --- Screens ---
    void showPracticeLogWithFilterType(int filterType);
    void showJournal();
    void showYearlyStatsWithYear(int year);
    void showInboxWithLoadedMessageID(int messageID);
    void checkInboxInBackground();
    void showMenu();
    void showTuner();
    void showPreferences();
    void showBackups();
    void showPlaylistControlsWithSetlist(const std::shared_ptr<Setlist>& setlist);
    void showNotificationSettings();
    void showDailyReminder();
    void showTagListView();
    void showPendingNotifications();
    void showQRcode(const std::string& stringToEncode, const std::string& shortURL, bool allowGenerate,
                    const std::string& messageText, const std::string& title);
    void showQRCodeGenerator();
    void testQRCode();
    void showUserDefaultsList();
    void showTestView();
    void showAutoSaveSettings();

    // --- Presentation delegate ---
    ModalPresentationStyle adaptivePresentationStyleForPresentationController(
        PresentationController*) override {
        return ModalPresentationStyle::None;
    }
    void presentationControllerDidDismiss(PresentationController* controller) override;

  private:
    bool openOutside(const std::string& url);
    void clearCurrentlyPresented();
    void showRegistered(std::shared_ptr<ViewController> screen, ModalPresentationStyle style);

    std::shared_ptr<NavigationController> navigationController_;
    std::weak_ptr<ViewController> currentlyPresented_;
    int didShowPracticeLogFromYearWrap_ = 0;
    bool yearWrapPreScreenShown_ = false;
    CoordinatorServices services_;
    std::function<bool(const std::string&)> urlOpener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ScopedObserver dismissBecauseLoadingImports_;
};

}  // namespace tickora
