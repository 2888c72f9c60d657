// The what's-new sheet: this version's items from the resource, one shared
// sheet behind the coordinator's screen name, closed by Escape and by its button.
#include <fstream>

#include "WindowFixture.h"

#include <QLabel>

#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AppDetails.h"
#include "messaging/views/WhatsNewViewController.h"
#include "platform/Paths.h"

namespace tickora {
namespace {

class WhatsNewTest : public testing::WindowFixture {
  protected:
    // Resets the registry because the test itself registers the what's-new screen.
    void TearDown() override { ScreenRegistry::resetForTesting(); }
    std::vector<std::string> shownTitles(const std::shared_ptr<ViewController>& sheet) {
        std::vector<std::string> titles;
        for (QWidget* row : sheet->view()->findChildren<QWidget*>("whatsNewItem"))
            titles.push_back(row->findChildren<QLabel*>().at(1)->text().toStdString());
        return titles;
    }
};

TEST(NewFeaturesListTest, ReadsTheVersionsItemsAndSkipsMalformedOnes) {
    TemporaryDirectory temp;
    const auto file = temp.path() / "WhatsNew.plist";
    // Version 2.0 holds one good item and three bad ones: a bare string, a dict without a title,
    // and a non-string title. Version 1.0 maps to a string, not a list.
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
        <key>2.0</key><array>
          <dict><key>title</key><string>Kept</string><key>detail</key><string>d</string><key>symbol</key><string>star</string></dict>
          <string>not an item</string>
          <dict><key>detail</key><string>no title</string></dict>
          <dict><key>title</key><integer>5</integer></dict>
        </array>
        <key>1.0</key><string>not a list</string>
      </dict></plist>)";
    const auto items = NewFeaturesList::itemsForVersion("2.0", file);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, "Kept");
    EXPECT_EQ(items[0].symbol, "star");
    // A version whose value is not a list, a version not in the file, and a missing file each give
    // no items.
    EXPECT_TRUE(NewFeaturesList::itemsForVersion("1.0", file).empty());
    EXPECT_TRUE(NewFeaturesList::itemsForVersion("3.0", file).empty());
    EXPECT_TRUE(NewFeaturesList::itemsForVersion("2.0", temp.path() / "missing.plist").empty());
}

TEST_F(WhatsNewTest, TheSheetListsThisVersionsItemsAndClosesWithEscapeAndItsButton) {
    WhatsNewViewController::registerScreen();
    const auto expected = NewFeaturesList::itemsForVersion(AppDetails::shortVersionString());
    // Depends on the bundled resource listing items for the running version.
    ASSERT_FALSE(expected.empty()) << "the resource lists the running version";

    auto sheet = ScreenRegistry::makeScreen(screens::kWhatsNew);
    // Both requests return the same pointer, the shared sheet.
    EXPECT_EQ(sheet, ScreenRegistry::makeScreen(screens::kWhatsNew)) << "one sheet for every request";
    root->present(sheet, false);
    // A virtual second lets the presentation finish on the manual queue.
    queue->advance(1);
    ASSERT_EQ(uitest::topPresented(window.get()), sheet);
    std::vector<std::string> titles;
    for (const auto& item : expected) titles.push_back(item.title);
    EXPECT_EQ(shownTitles(sheet), titles);
    QWidget* button = uitest::findControl(sheet->view(), "Continue");
    ASSERT_NE(button, nullptr);
    const QRect buttonInWindow(button->mapTo(window.get(), QPoint(0, 0)), button->size());
    EXPECT_TRUE(window->rect().contains(buttonInWindow));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("whats-new-sheet.png")));

    // Escape alone closes the sheet.
    uitest::pressEscape(window.get());
    queue->advance(1);
    EXPECT_EQ(uitest::topPresented(window.get()), nullptr);

    // The same sheet can be presented again after being dismissed, and its Continue button closes
    // it too.
    root->present(ScreenRegistry::makeScreen(screens::kWhatsNew), false);
    queue->advance(1);
    ASSERT_EQ(uitest::topPresented(window.get()), sheet);
    EXPECT_TRUE(uitest::tapControl(sheet->view(), "Continue"));
    queue->advance(1);
    EXPECT_EQ(uitest::topPresented(window.get()), nullptr);
}

}  // namespace
}  // namespace tickora
