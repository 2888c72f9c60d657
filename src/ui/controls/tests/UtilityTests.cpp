// Row runs, font fitting, device questions, folder creation and screen helpers.
#include <gtest/gtest.h>

#include <QLabel>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/DevLog.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/DeviceChecker.h"
#include "ui/controls/FileManagerExtensions.h"
#include "ui/controls/IndexPathHelpers.h"
#include "ui/controls/ViewControllerUtilities.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {
namespace {

// Rows take the given numbers while sections alternate 0, 1, 0, ...; the expected results show the
// helpers compare rows alone, across sections.
std::vector<IndexPath> rows(std::initializer_list<int> numbers) {
    std::vector<IndexPath> paths;
    int section = 0;
    for (int row : numbers) paths.push_back(IndexPath::indexPathForRow(row, section++ % 2));
    return paths;
}

TEST(IndexPathHelpersTest, RowsAreContiguousWhenTheyFillTheRunFromLowestToHighest) {
    struct Case {
        std::vector<IndexPath> paths;
        int lowest, highest;
        bool contiguous;
    };
    // The cases show contiguity compares the number of paths with the span: three paths over rows
    // 1-3 pass even with a duplicate, two paths on the single row 5 fail, and a single row or an
    // empty list is never contiguous.
    const std::vector<Case> cases = {
        {rows({}), 0, 0, false},       {rows({4}), 4, 4, false},    {rows({4, 5, 6}), 4, 6, true},
        {rows({6, 4, 5}), 4, 6, true}, {rows({4, 6}), 4, 6, false}, {rows({5, 5}), 5, 5, false},
        {rows({1, 1, 3}), 1, 3, true},  // duplicates are counted as they come
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IndexPathHelpers::lowestRowFromIndexPaths(c.paths), c.lowest);
        EXPECT_EQ(IndexPathHelpers::highestRowFromIndexPaths(c.paths), c.highest);
        // The message names the failing case by its span and path count.
        EXPECT_EQ(IndexPathHelpers::indexPathRowsAreContiguousWithIndexPaths(c.paths), c.contiguous)
            << c.lowest << "-" << c.highest << " x" << c.paths.size();
    }
}

TEST(DeviceCheckerTest, SmallTabletByTheShorterScreenSideAndTheIdentifierText) {
    // The tablet idiom comes first so that isIpad holds and only the screen size decides mini.
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
    struct Case {
        double width, height;
        bool mini;
    };
    // The shorter side decides: 1000x700 and 700x1000 are both mini, while a 768 shorter side is
    // not.
    for (auto c :
         {Case{1000, 700, true}, Case{700, 1000, true}, Case{1024, 768, false}, Case{1920, 1080, false}}) {
        DeviceInfo::setScreenSizeReader([c] { return DeviceInfo::Size{c.width, c.height}; });
        // Resetting after each reader swap makes every case start from a fresh check.
        DeviceChecker::resetForTesting();
        EXPECT_TRUE(DeviceChecker::isIpad());
        EXPECT_EQ(DeviceChecker::isIpadMini(), c.mini) << c.width << "x" << c.height;
    }
    // A phone idiom is never mini, even with a small screen.
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    DeviceInfo::setScreenSizeReader([] { return DeviceInfo::Size{390, 700}; });
    DeviceChecker::resetForTesting();
    EXPECT_FALSE(DeviceChecker::isIpadMini());
    // The process-wide idiom, reader and checker are put back for the tests that follow.
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
    DeviceInfo::setScreenSizeReader(nullptr);
    DeviceChecker::resetForTesting();

    // The identifier is the prefix, a hyphen and the text's last four characters; no text gives
    // "0000".
    EXPECT_EQ(DeviceChecker::deviceIdentifierString("studio", std::string("3f2a9c01d7e4")), "studio-d7e4");
    EXPECT_EQ(DeviceChecker::deviceIdentifierString("studio", std::nullopt), "studio-0000");
    EXPECT_FALSE(DeviceChecker::deviceHardwareString().empty());
}

TEST(FileManagerExtensionsTest, MakesMissingFoldersAndLeavesAnythingThatExists) {
    // The process id keeps parallel runs out of each other's folders.
    const auto root =
        std::filesystem::temp_directory_path() / ("tickora-controls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    const auto file = root / "TranscribedSongs";
    // A regular file at the path is returned as it is and left untouched, not replaced by a
    // folder.
    std::ofstream(file) << "not a folder";
    EXPECT_EQ(FileManagerExtensions::createDirectoryIfNeeded(file), file);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));

    const auto deep = root / "a" / "b" / "c";
    // Every missing level of a nested path is created in one call.
    EXPECT_EQ(FileManagerExtensions::createDirectoryIfNeeded(deep), deep);
    EXPECT_TRUE(std::filesystem::is_directory(deep));

    DevLogCapture log;
    // A path under a regular file cannot be created: the call returns nullopt and logs exactly one
    // line, which rfind at position 0 checks begins with the prefix.
    EXPECT_EQ(FileManagerExtensions::createDirectoryIfNeeded(file / "inside"), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Error creating directory: ", 0), 0u);
    std::filesystem::remove_all(root);
}

TEST(ViewControllerUtilitiesTest, ModalOutsideANavigationStackAndChildrenComeAndGo) {
    uitest::ensureApplication();
    auto pushed = std::make_shared<ViewController>();
    // Being the navigation controller's root makes pushed not modal; loose, with no navigation
    // controller, is.
    auto navigation = std::make_shared<NavigationController>(pushed);
    EXPECT_FALSE(isModal(*pushed));
    auto loose = std::make_shared<ViewController>();
    EXPECT_TRUE(isModal(*loose));

    auto lonely = std::make_shared<ViewController>();
    remove(*lonely);  // no parent: nothing happens
    EXPECT_EQ(lonely->parentViewController(), nullptr);

    auto parent = std::make_shared<ViewController>();
    // The parent is shown so that later resizes lay out its children.
    parent->view()->resize(300, 200);
    parent->view()->show();
    auto child = std::make_shared<ViewController>();
    add(*parent, child, true);
    EXPECT_EQ(child->parentViewController(), parent.get());
    parent->view()->resize(320, 240);
    // After the parent grows to 320x240, the child's frame still equals the parent's bounds.
    EXPECT_EQ(child->view()->geometry(), parent->view()->rect());
    remove(*child);
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_TRUE(parent->childViewControllers().empty());

    // The label sits 20 px in from each side of the 260 px view (260 - 40 = 200 wide), 50 px tall,
    // and the preferred height matches it.
    auto preview = MultiItemPreviewViewController::viewControllerWith("3 Presets selected");
    preview->view()->resize(260, 80);
    preview->loadViewIfNeeded();
    EXPECT_EQ(preview->messageLabel()->text(), "3 Presets selected");
    EXPECT_EQ(preview->messageLabel()->geometry(), QRect(20, 0, 200, 50));
    EXPECT_EQ(preview->preferredContentSize().height(), 50);
}

// The corners are the view's layer's: the radius and curve land where the
// painting reads them, and a grab shows the rounded corner cut away.
TEST(ViewControllerUtilitiesTest, ContinuousCornersAreDrawnByTheViewsLayer) {
    uitest::ensureApplication();
    QWidget panel;
    panel.resize(60, 40);
    ViewLayer::of(&panel)->setBackgroundColor(Qt::red);
    applyContinuousCornerRadius(&panel, 12);
    EXPECT_EQ(ViewLayer::of(&panel)->cornerRadius(), 12);
    EXPECT_EQ(ViewLayer::of(&panel)->cornerCurve(), CornerCurve::Continuous);
    // Pixel (1,1) lies inside the 12 px corner curve and is cut away; (12,1) on the top edge and
    // the centre (30,20) stay red.
    const QImage shot = panel.grab().toImage();
    EXPECT_NE(shot.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(30, 20), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(12, 1), QColor(Qt::red));
    applyContinuousCornerRadius(nullptr, 12);  // nothing to round: nothing happens
}

}  // namespace
}  // namespace tickora
