// The pages, link kinds, remote actions and tips, and the list of every link.
#include "ShellFixture.h"
#include "app/shell/CustomDeepLink.h"
#include "app/shell/DeepLinks.h"

namespace tickora::testing {
namespace {

using DeepLinksTest = ShellFixture;

// Splits on line feeds and keeps empty pieces. The text after the last line feed is always added,
// so "a\n" gives "a" and "".
std::vector<std::string> linesOfText(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Index landmarks: 22 is the last page, 23 is Polyrhythm, 24 to 37 are the fixed transport
// actions, and the tips run to the end.
TEST_F(DeepLinksTest, AllLinksAreFortyThreeLinesUntilACustomLinkIsSet) {
    auto lines = linesOfText(deeplinks::allDeepLinksText());
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines.front(), "tickora://Metronome");
    EXPECT_EQ(lines[22], "tickora://PublicLibrary");
    EXPECT_EQ(lines[23], "tickora://Polyrhythm");
    EXPECT_EQ(lines[24], "tickora://transport/disabled");
    EXPECT_EQ(lines[37], "tickora://transport/toggleFileAttachmentView");
    EXPECT_EQ(lines.back(), "tickora://CreateNewPlaylistTip");

    // Set between the fixed actions and the tips, taken verbatim.
    UserDefaults::standardUserDefaults().setObject(Value("Goals now?x=1 2"), CustomDeepLink::urlKey(2));
    lines = linesOfText(deeplinks::allDeepLinksText());
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[38], "tickora://transport/Goals now?x=1 2");
    EXPECT_EQ(lines[39], "tickora://NoTip");
}

TEST_F(DeepLinksTest, NamesTitlesAndRawValuesOfPagesAndActions) {
    EXPECT_EQ(pages::displayName(TickoraPage::Sequencer), "Pattern");
    EXPECT_EQ(pages::systemImageName(TickoraPage::Sequencer), pages::systemImageName(TickoraPage::Metronome));
    EXPECT_EQ(pages::persistentIdentifier(TickoraPage::PracticeLog), "8");
    // Raw page values have gaps: 15 is Menu, while -1, 14 and 24 map to no page. allCases still
    // holds 23 pages.
    EXPECT_EQ(pages::fromRawValue(15), TickoraPage::Menu);
    for (std::int64_t missing : {-1, 14, 24})
        EXPECT_EQ(pages::fromRawValue(missing), std::nullopt) << missing;
    EXPECT_EQ(pages::allCases().size(), 23u);

    EXPECT_EQ(remoteactions::displayName(RemoteDeviceAction::mute), "Mute");
    EXPECT_EQ(remoteactions::pickerTitle(RemoteDeviceAction::mute), "Toggle Mute");
    EXPECT_EQ(remoteactions::fromRawValue(18), std::nullopt);
    EXPECT_EQ(remoteactions::displayName(RemoteDeviceAction::customDeepLink2), "Custom Deep Link 2");
    // An unset custom action is marked unused in the picker. Once a name is stored the name
    // replaces the title, and its path is the stored address unchanged.
    EXPECT_EQ(remoteactions::pickerTitle(RemoteDeviceAction::customDeepLink2), "Custom Deep Link 2 - unused");
    UserDefaults::standardUserDefaults().setObject(Value("Backing track"), CustomDeepLink::nameKey(2));
    UserDefaults::standardUserDefaults().setObject(Value("https://x.example"), CustomDeepLink::urlKey(2));
    EXPECT_EQ(remoteactions::pickerTitle(RemoteDeviceAction::customDeepLink2), "Backing track");
    EXPECT_EQ(remoteactions::deepLinkPath(RemoteDeviceAction::customDeepLink2), "https://x.example");

    EXPECT_EQ(deeplinks::pageForLibraryTab(LibraryTabPage::goals), TickoraPage::Goals);
}

}  // namespace
}  // namespace tickora::testing
