/*
 * Maps each page to three texts (its link path, the name intents show and its symbol) through one
 * constant table. Every lookup is a linear scan of that table, and the page list and the raw-value
 * lookup read the same rows, so a page added to the enum needs a row here too.
 */
#include "app/shell/TickoraPage.h"

namespace tickora::pages {

namespace {

// One table row: the page and its three texts, kept as string literals so the table stays
// constexpr.
struct PageRow {
    TickoraPage page;
    const char* path;
    const char* displayName;
    const char* symbol;
};

// One row per page in declared order; the table the three texts are read from.
constexpr PageRow kPages[] = {
    {TickoraPage::Metronome, "Metronome", "Metronome", "metronome"},
    {TickoraPage::Sequencer, "Sequencer", "Pattern", "metronome"},
    {TickoraPage::Library, "Library", "Library", "books.vertical.fill"},
    {TickoraPage::Presets, "Presets", "Presets", "doc"},
    {TickoraPage::PlaylistManager, "PlaylistManager", "Playlists Library", "books.vertical.fill"},
    {TickoraPage::Goals, "Goals", "Goals", "target"},
    {TickoraPage::Playlist, "Playlist", "Playlist", "list.number"},
    {TickoraPage::YearWrap, "YearWrap", "Year Wrap", "app.gift"},
    {TickoraPage::PracticeLog, "PracticeLog", "Practice Log", "chart.bar.xaxis"},
    {TickoraPage::DailyJournal, "DailyJournal", "Daily Journal", "text.book.closed.fill"},
    {TickoraPage::Inbox, "Inbox", "Inbox", "envelope.fill"},
    {TickoraPage::Preferences, "Preferences", "Preferences", "gearshape.fill"},
    {TickoraPage::Backups, "Backups", "Backups", "archivebox.fill"},
    {TickoraPage::Tuner, "Tuner", "Tuner", "tuningfork"},
    {TickoraPage::Menu, "Menu", "Menu", "line.horizontal.3"},
    {TickoraPage::SongLookup, "SongLookup", "Song Lookup", "music.note"},
    {TickoraPage::SongLookupPlaylist, "SongLookupPlaylist", "Song Lookup in Playlist", "music.note"},
    {TickoraPage::NotificationSettings, "NotificationSettings", "Notification Settings", "bell.square.fill"},
    {TickoraPage::DailyReminder, "DailyReminder", "Daily Reminder", "alarm"},
    {TickoraPage::AppStore, "AppStore", "App Store", "apple.logo"},
    {TickoraPage::RateTickora, "RateTickora", "Rate Tickora", "star.fill"},
    {TickoraPage::Help, "Help", "Help", "questionmark.circle.fill"},
    {TickoraPage::PublicLibrary, "PublicLibrary", "Public Library", "books.vertical.fill"},
};

// Returns the first row whose page matches, so the order of the rows does not change the answer.
const PageRow& row(TickoraPage page) {
    for (const auto& r : kPages)
        if (r.page == page) return r;
    return kPages[0];  // unreachable for a declared page
}

}  // namespace

const std::array<TickoraPage, 23>& allCases() {
    // Built once on first call from the first 23 rows, so the returned order is the table's order:
    // Metronome first, PublicLibrary last.
    static const std::array<TickoraPage, 23> cases = [] {
        std::array<TickoraPage, 23> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = kPages[i].page;
        return all;
    }();
    return cases;
}

// Compares the number against each row's raw value: 15 finds Menu, while 14 or -1 match no row and
// give nothing.
std::optional<TickoraPage> fromRawValue(std::int64_t raw) {
    for (const auto& r : kPages)
        if (rawValue(r.page) == raw) return r.page;
    return std::nullopt;
}

std::string deepLinkPath(TickoraPage page) {
    return row(page).path;
}

// This can differ from the path: Sequencer's path is "Sequencer" but its name is "Pattern".
std::string displayName(TickoraPage page) {
    return row(page).displayName;
}

std::string systemImageName(TickoraPage page) {
    return row(page).symbol;
}

}  // namespace tickora::pages
