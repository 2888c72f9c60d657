#include "app/shell/DeepLinks.h"

namespace tickora::deeplinks {

namespace {

// Works over any iterable of cases; pathOf supplies each case's path, and the results keep the
// cases' order.
template <typename Cases, typename PathOf>
std::vector<std::string> linksOf(const Cases& cases, const std::string& prefix, PathOf pathOf) {
    std::vector<std::string> links;
    for (const auto& item : cases) {
        const std::string path = pathOf(item);
        if (!path.empty()) links.push_back(prefix + path);
    }
    return links;
}

}  // namespace

std::string deepLinkPath(DeepLinkType type) {
    return type == DeepLinkType::polyrhythm ? "Polyrhythm" : "";
}

std::string deepLinkPath(TickoraTip tip) {
    switch (tip) {
        case TickoraTip::NoTip:
            return "NoTip";
        case TickoraTip::SongLookupTip:
            return "SongLookupTip";
        case TickoraTip::AudioFileTip:
            return "AudioFileTip";
        case TickoraTip::PlaylistManagerTip:
            return "PlaylistManagerTip";
        case TickoraTip::CreateNewPlaylistTip:
            return "CreateNewPlaylistTip";
    }
    // Reached only for a value outside the listed tips; its empty path keeps it out of
    // allTipLinks.
    return "";
}

std::optional<TickoraTip> tipFromRawValue(std::int64_t raw) {
    // Tips are numbered 0 to 4 without gaps, which matches kAllTips' five entries: 4 gives
    // CreateNewPlaylistTip, while 5 or -1 give nullopt.
    if (raw < 0 || raw >= static_cast<std::int64_t>(kAllTips.size())) return std::nullopt;
    return static_cast<TickoraTip>(raw);
}

std::vector<std::string> allPageLinks() {
    return linksOf(pages::allCases(), kTickoraLinkPrefix,
                   [](TickoraPage page) { return pages::deepLinkPath(page); });
}

std::vector<std::string> allLinkTypeLinks() {
    return linksOf(kAllLinkTypes, kTickoraLinkPrefix, [](DeepLinkType type) { return deepLinkPath(type); });
}

std::vector<std::string> allTransportLinks() {
    return linksOf(remoteactions::allCases(), std::string(kTickoraLinkPrefix) + kTransportHost + "/",
                   [](RemoteDeviceAction action) { return remoteactions::deepLinkPath(action); });
}

std::vector<std::string> allTipLinks() {
    return linksOf(kAllTips, kTickoraLinkPrefix, [](TickoraTip tip) { return deepLinkPath(tip); });
}

std::string allDeepLinksText() {
    std::string text;
    for (const auto& list : {allPageLinks(), allLinkTypeLinks(), allTransportLinks(), allTipLinks()}) {
        for (const auto& link : list) {
            // A line feed goes before every link except the first, so an empty list adds no blank
            // line.
            if (!text.empty()) text += '\n';
            text += link;
        }
    }
    return text;
}

std::string yearWrapLink(int year) {
    return kTickoraLinkPrefix + pages::deepLinkPath(TickoraPage::YearWrap) + "?year=" + std::to_string(year);
}

TickoraPage pageForLibraryTab(LibraryTabPage tab) {
    switch (tab) {
        case LibraryTabPage::presets:
            return TickoraPage::Presets;
        case LibraryTabPage::playlists:
            return TickoraPage::PlaylistManager;
        case LibraryTabPage::goals:
            return TickoraPage::Goals;
    }
    // Values outside the three tabs fall back to Presets.
    return TickoraPage::Presets;
}

}  // namespace tickora::deeplinks
