// The application's own links: "tickora://" followed by a page, "transport/" and
// an action, a tip, or "Polyrhythm". This header names the link kinds that are
// neither pages nor actions (they double as the link handler's result codes), the
// onboarding tips that links can start, and the list of every link that the
// diagnostics screen shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/RemoteDeviceAction.h"
#include "app/shell/TickoraPage.h"
#include "preferences/LibraryTabPage.h"

namespace tickora {

inline constexpr const char* kTickoraScheme = "tickora";
inline constexpr const char* kTickoraLinkPrefix = "tickora://";
// What follows the prefix in a transport link, before the action's path.
inline constexpr const char* kTransportHost = "transport";

// The link handler's answer, and the link kinds that are not pages or actions.
// Raw value 2 is unassigned.
enum class DeepLinkType : std::int64_t { unhandled = 0, handled = 1, polyrhythm = 3 };

// The onboarding tips; the tip manager owns what each shows.
enum class TickoraTip : std::int64_t {
    NoTip = 0,
    SongLookupTip = 1,
    AudioFileTip = 2,
    PlaylistManagerTip = 3,
    CreateNewPlaylistTip = 4,
};

namespace deeplinks {

inline constexpr std::array<DeepLinkType, 3> kAllLinkTypes{DeepLinkType::unhandled, DeepLinkType::handled,
                                                           DeepLinkType::polyrhythm};
inline constexpr std::array<TickoraTip, 5> kAllTips{TickoraTip::NoTip, TickoraTip::SongLookupTip,
                                                    TickoraTip::AudioFileTip, TickoraTip::PlaylistManagerTip,
                                                    TickoraTip::CreateNewPlaylistTip};

// "" for unhandled and handled, "Polyrhythm" for polyrhythm.
std::string deepLinkPath(DeepLinkType type);
// "NoTip", "SongLookupTip", ...
std::string deepLinkPath(TickoraTip tip);
std::optional<TickoraTip> tipFromRawValue(std::int64_t raw);

// One link per case in declared order, cases with an empty path left out.
std::vector<std::string> allPageLinks();
std::vector<std::string> allLinkTypeLinks();
// "tickora://transport/" and each action's path; a custom action's stored
// address is taken as it is, without escaping.
std::vector<std::string> allTransportLinks();
std::vector<std::string> allTipLinks();
// Pages, link types, transport actions and tips, one link a line, no line feed
// after the last: 43 lines while no custom link is set.
std::string allDeepLinksText();

// The link back to a year's wrap-up: "tickora://YearWrap?year=2025". The year
// is a query item, since the handler hands on only those.
std::string yearWrapLink(int year);

// The page that shows a library list: presets → Presets, playlists →
// PlaylistManager, goals → Goals.
TickoraPage pageForLibraryTab(LibraryTabPage tab);

}  // namespace deeplinks
}  // namespace tickora
