// The menu page's rows and the conditions that show them: the yearly wrap-up
// banner while a wrap-up is on offer, the inbox with its unread count, the
// practice log, journal, public library, backups (with when the last backup was
// made) and preferences; the support rows; the rating row until this version
// was rated; the tools, with remote control once a MIDI device was connected.
// The conditions and texts are read afresh each time the rows are asked for. On
// the desktop the page ends with the way out of the program, "Quit Tickora".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/NotificationCenter.h"
#include "platform/Observable.h"

namespace tickora {

inline constexpr const char* kDefault_dateLastBackupAll = "kDefault_dateLastBackupAll";
inline constexpr const char* kRatingDoneForVersion = "RatingDoneForVersion";
inline constexpr const char* kDefault_midiDeviceNameLastConnected = "kDefault_midiDeviceNameLastConnected";

enum class MenuPageAction {
    YearlyWrapUp,
    Inbox,
    PracticeLog,
    DailyJournal,
    PublicLibrary,
    Backups,
    Preferences,
    Help,
    WhatsNew,
    About,
    Rate,
    QRCode,
    Tuner,
    RemoteControl,
    // The desktop's own: the way out of the program, last on the page.
    Quit,
};

struct MenuRow {
    MenuPageAction action;
    // A link pushes its page inside the menu; a button asks the coordinator.
    bool isLink = false;
    std::string label;
    std::string icon;
    std::optional<std::string> subtitle;
    bool renderOriginal = false;
    // The icon's colour asset, "main" unless said.
    std::string colorName = "main";
    std::optional<std::int64_t> badge;
};

struct MenuSection {
    std::string header;  // empty for the plain rows
    std::vector<MenuRow> rows;
};

class MenuViewModel : public ObservableObject {
  public:
    // The year whose wrap-up is on offer now, if any (the statistics subsystem's answer).
    explicit MenuViewModel(std::function<std::optional<int>()> yearlyWrapUpYear = {});

    Published<std::int64_t> unreadCount{this, 0};

    std::vector<MenuSection> sections() const;
    std::optional<int> wrapUpYear() const;
    bool showsRatingRow() const;
    bool showsRemoteControlRow() const;

    // "kNC_unreadCount" when it is an integer, applied on the main queue.
    void updateUnreadCount(const Value& userInfo);

    // "Last Backed up 1 day ago", or the invitation to make a first backup.
    static std::string lastBackupText(std::optional<Date> lastBackup, Date now);

  private:
    std::function<std::optional<int>()> yearlyWrapUpYear_;
    ScopedObserver badgeObserver_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
