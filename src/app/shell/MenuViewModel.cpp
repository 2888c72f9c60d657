/*
 * Builds the menu page's sections anew on each call to sections(), querying the user defaults, the
 * help pages, the website and the rating page as it goes, so nothing is cached between calls. The
 * unread count is the only state it holds. The observer set up in the constructor hands each new
 * count to the main queue. There it lands in the published unreadCount, which the inbox row reads
 * as its badge.
 */
#include "app/shell/MenuViewModel.h"

#include <cmath>
#include <memory>

#include "app/shell/AppDetails.h"
#include "app/shell/HelpPages.h"
#include "app/shell/MakerWebsite.h"
#include "app/shell/NavigationNotifications.h"
#include "app/shell/StartupCode.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "preferences/UserDefaultsDates.h"
#include "ui/helpers/RelativeDateText.h"

namespace tickora {

MenuViewModel::MenuViewModel(std::function<std::optional<int>()> yearlyWrapUpYear)
    : yearlyWrapUpYear_(std::move(yearlyWrapUpYear)) {
    badgeObserver_ = observe(navigation::kNC_UpdateUnreadBadgeCount,
                             [this](const Notification& n) { updateUnreadCount(n.userInfo); });
}

void MenuViewModel::updateUnreadCount(const Value& userInfo) {
    const Value& count = userInfo[navigation::kNC_unreadCount];
    // A missing or non-integer count is ignored and the badge keeps its value.
    if (!count.isInteger()) return;
    // The weak pointer to alive_ expires when the model is destroyed, so a block still queued then
    // leaves the model untouched.
    DispatchQueue::main().async([alive = std::weak_ptr<bool>(alive_), this, value = count.toInt()] {
        if (alive.lock()) unreadCount = value;
    });
}

std::optional<int> MenuViewModel::wrapUpYear() const {
    // An empty function, the default, means no wrap-up is on offer.
    return yearlyWrapUpYear_ ? yearlyWrapUpYear_() : std::nullopt;
}

bool MenuViewModel::showsRatingRow() const {
    const auto rated =
        UserDefaultsDates::optionalIntegerForKey(UserDefaults::standardUserDefaults(), kRatingDoneForVersion);
    // Shown when no version was ever recorded or the recorded one differs from this version, so
    // each update asks again.
    return !rated || *rated != StartupCode::versionInteger();
}

bool MenuViewModel::showsRemoteControlRow() const {
    // Only whether a device name is stored matters, not which one.
    return UserDefaultsDates::optionalStringForKey(UserDefaults::standardUserDefaults(),
                                                   kDefault_midiDeviceNameLastConnected)
        .has_value();
}

std::string MenuViewModel::lastBackupText(std::optional<Date> lastBackup, Date now) {
    if (!lastBackup) return "Backup your data for safe keeping or moving to other devices.";
    return "Last Backed up " + RelativeDateText::relativeText(*lastBackup, now);
}

std::vector<MenuSection> MenuViewModel::sections() const {
    // Builds one row; colorName stays "main" and badge stays empty unless set afterwards.
    const auto row = [](MenuPageAction action, bool isLink, std::string label, std::string icon,
                        std::optional<std::string> subtitle = std::nullopt, bool renderOriginal = false) {
        MenuRow r;
        r.action = action;
        r.isLink = isLink;
        r.label = std::move(label);
        r.icon = std::move(icon);
        r.subtitle = std::move(subtitle);
        r.renderOriginal = renderOriginal;
        return r;
    };
    std::vector<MenuSection> sections;
    if (const auto year = wrapUpYear())
        sections.push_back({"",
                            {row(MenuPageAction::YearlyWrapUp, false, "Yearly Wrap Up", "gift.fill",
                                 std::to_string(*year))}});

    MenuRow inbox = row(MenuPageAction::Inbox, true, "Inbox", "envelope.fill",
                        "Important updates, Q&A invitations, and more.", true);
    // The badge always holds a value, 0 included, taken from the count at the time of the call.
    inbox.badge = unreadCount.get();
    sections.push_back(
        {"",
         {
             inbox,
             row(MenuPageAction::PracticeLog, false, "Practice Log", "chart.bar.xaxis",
                 "View charts and stats of everything you've worked on!"),
             row(MenuPageAction::DailyJournal, false, "Daily Journal", "text.book.closed.fill",
                 "Keep daily notes about your practice."),
             row(MenuPageAction::Backups, true, "Backups", "archivebox.fill",
                 lastBackupText(UserDefaultsDates::getDateKeyLastSet(kDefault_dateLastBackupAll),
                                Date::now()),
                 true),
             row(MenuPageAction::Preferences, true, "Preferences", "gearshape.fill", std::nullopt, true),
         }});
    // The public library and the help pages are on the maker's website: a
    // build that names none does not offer them.
    if (HelpPages::hasPage(HelpPages::kPublicLibrary)) {
        // Index 3 falls after Inbox, Practice Log and Daily Journal and before Backups; it depends
        // on the order of the list above, so reordering that list moves the library.
        auto& main = sections.back().rows;
        main.insert(main.begin() + 3, row(MenuPageAction::PublicLibrary, false, "Public Library",
                                          "books.vertical.fill", "Download hundreds of ready-made Presets and Playlists."));
    }
    MenuSection support{"SUPPORT", {}};
    if (HelpPages::hasPage(HelpPages::kGettingStarted))
        support.rows.push_back(row(MenuPageAction::Help, false, "Help & Getting Started", "lightbulb.fill",
                                   "A quick start guide, demos, and other help."));
    if (HelpPages::hasPage(HelpPages::kWhatsNew))
        support.rows.push_back(row(MenuPageAction::WhatsNew, false, "What's New", "gift.fill"));
    // About is added whatever the website offers, so the support section never ends up empty.
    support.rows.push_back(row(MenuPageAction::About, true, "About", "info.circle.fill"));
    sections.push_back(std::move(support));
    // Rating needs a store page to rate on; this build is listed in none.
    if (AppDetails::hasRatingPage() && showsRatingRow()) {
        sections.push_back({"SHARE THE LOVE",
                            {row(MenuPageAction::Rate, false, "Rate or Review Tickora", "heart.fill",
                                 "Please rate or review the app, it helps so much!")}});
    }
    MenuSection tools{"TOOLS", {}};
    // The QR generator's codes open a page of the maker's website; a build that
    // names none has nothing to encode, so the row is not offered.
    if (MakerWebsite::isAvailable())
        tools.rows.push_back(row(MenuPageAction::QRCode, true, "Tickora QR Code", "qrcode", std::nullopt, true));
    // The tuner is offered unconditionally, so the tools section always has at least one row.
    tools.rows.push_back(row(MenuPageAction::Tuner, false, "Tuner", "tuningfork", "A simple tuner."));
    if (showsRemoteControlRow())
        tools.rows.push_back(
            row(MenuPageAction::RemoteControl, true, "Remote Control", "av.remote", std::nullopt, true));
    sections.push_back(std::move(tools));
    // Always the last section, with an empty header.
    sections.push_back({"", {row(MenuPageAction::Quit, false, "Quit Tickora", "power")}});
    return sections;
}

}  // namespace tickora
