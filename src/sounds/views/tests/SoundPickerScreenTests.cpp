// The single and multi-line pickers as drawn: search, groups that open by
// their headers, choosing with and without a preview, favourites from a
// swipe, the hosted screen's "Full Picker", and a row's sheet.
#include <gtest/gtest.h>

#include "SoundViewsFixture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "sounds/views/MultiItemSoundPickerView.h"
#include "sounds/views/SingleSoundPickerView.h"

namespace tickora::sounds::testing {
namespace {

// Fixture for both pickers; chosen collects every sound a picker reports to its callback.
class SoundPickerScreenTest : public SoundViewsFixture {
  protected:
    // Finds a named child button in a row's cell, or null when the table has no cell for that
    // path.
    QWidget* rowButton(TableView* table, IndexPath path, const char* name) {
        TableViewCell* cell = table->cellForRowAtIndexPath(path);
        return cell ? cell->findChild<QWidget*>(name) : nullptr;
    }
    // Looks up a category's section by scanning the model's groups, giving -1 if it is absent; the
    // section is looked up again after a change because its position can shift.
    static int sectionOf(SingleSoundPickerView& picker, SC_ category) {
        const auto& groups = picker.model().groups();
        for (std::size_t i = 0; i < groups.size(); ++i)
            if (groups[i].category == category) return int(i);
        return -1;
    }
    std::vector<TKSoundPtr> chosen;
};

TEST_F(SoundPickerScreenTest, SearchOpenGroupsChooseAndTheScreenshot) {
    // The favourite is added before the picker is built, so the favourites section starts with one
    // row.
    catalogue.addFavoriteWithSystemIndex(7);
    SingleSoundPickerView picker(catalogue, [&](const TKSoundPtr& s) { chosen.push_back(s); });
    picker.resize(420, 640);
    picker.show();
    settleMain();
    TableView* table = picker.tableView();
    ASSERT_EQ(table->numberOfSections(), int(catalogue.tableArray.size()));  // favourites and every category
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);                           // favourites start open
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);                           // categories start closed

    // The search as typed: "KICK" leaves the kicks whole (and the favourite if its name says so).
    picker.searchBar()->searchTextField()->setText("KICK");
    settleMain();
    ASSERT_NE(picker.headerForGroup(SC_Kicks), nullptr);
    // A search does not open the kicks group by itself; its header has to be tapped before the
    // rows can be counted.
    ASSERT_TRUE(uitest::tap(picker.headerForGroup(SC_Kicks)));
    settleMain();
    const int kicks = sectionOf(picker, SC_Kicks);
    EXPECT_GT(table->numberOfRowsInSection(kicks), 3);

    // Choosing previews unless playing; either way the caller hears of it.
    ASSERT_TRUE(uitest::tap(rowButton(table, {kicks, 0}, "soundNameButton")));
    // When not playing, choosing a row plays one preview.
    EXPECT_EQ(played.size(), 1u);
    TKState::setIsPlayingTo(true);
    ASSERT_TRUE(uitest::tap(rowButton(table, {kicks, 1}, "soundNameButton")));
    // While playing, choosing gives no preview, yet the caller still hears of both choices; the
    // audition button plays regardless.
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(chosen.size(), 2u);
    ASSERT_TRUE(uitest::tap(rowButton(table, {kicks, 1}, "auditionButton")));
    EXPECT_EQ(played.size(), 2u);

    // A swipe from the leading edge adds a favourite: its star shows and its action moves.
    const TKSoundPtr second = chosen[1];
    ASSERT_FALSE(catalogue.isFavourite(second->systemIndex));
    // For a sound that is not a favourite, only the false side offers an action, which adds it;
    // afterwards the true side has one too.
    EXPECT_FALSE(table->revealSwipeActions({kicks, 1}, true));
    ASSERT_TRUE(table->revealSwipeActions({kicks, 1}, false));
    ASSERT_TRUE(uitest::tap(table->swipeActionButtons().at(0)));
    settleMain();
    EXPECT_TRUE(catalogue.isFavourite(second->systemIndex));
    // Adding a favourite can shift the kicks section, so it is looked up again.
    const int kicksNow = sectionOf(picker, SC_Kicks);
    auto* star = rowButton(table, {kicksNow, 1}, "favoriteStar");
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->isVisibleTo(table));
    EXPECT_TRUE(table->revealSwipeActions({kicksNow, 1}, true));

    picker.searchBar()->searchTextField()->setText("");
    settleMain();
    // With the search cleared, the table must lie inside the picker and clear of the search bar.
    EXPECT_TRUE(picker.rect().contains(table->geometry()));
    EXPECT_FALSE(table->geometry().intersects(picker.searchBar()->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&picker, uitest::screenshotPath("single-sound-picker.png")));
}

TEST_F(SoundPickerScreenTest, HostedPickerHasAFullPickerButtonEvenWithoutACallback) {
    int full = 0;
    auto withFull = SingleSoundPickerViewInterface::makeViewControllerWithSoundChosen(
        [](const TKSoundPtr&) {}, [&] { ++full; });
    Window window;
    window.resize(420, 600);
    window.setRootViewController(std::make_shared<NavigationController>(withFull));
    window.makeKeyAndVisible();
    settleMain();
    ASSERT_TRUE(uitest::tapControl(&window, "Full Picker"));
    EXPECT_EQ(full, 1);

    std::vector<std::pair<int, std::int64_t>> lines;
    auto forLine =
        SingleSoundPickerViewInterface::makeViewControllerForLine(1, [&](int line, const TKSoundPtr& s) {
            lines.push_back({line, s->systemIndex});
        });
    window.setRootViewController(std::make_shared<NavigationController>(forLine));
    settleMain();
    ASSERT_TRUE(uitest::tapControl(&window, "Full Picker"));  // no callback: nothing happens
    auto* picker = static_cast<SingleSoundPickerView*>(forLine->rootView());
    // Choosing through the model reports (1, 7).
    picker->model().chooseSound(catalogue.catalogueSoundWithSystemIndex(7));
    EXPECT_EQ(lines, (std::vector<std::pair<int, std::int64_t>>{{1, 7}}));
}

TEST_F(SoundPickerScreenTest, ARowsSheetTakesOneChoiceAndCloses) {
    std::vector<std::int64_t> applied;
    auto* form = new MultiItemSoundPickerView(
        {{7, "\u2460", [&](const TKSoundPtr& s) { applied.push_back(s->systemIndex); }},
         {std::nullopt, std::nullopt, {}}},
        catalogue);
    auto screen = std::make_shared<HostingController>(form);
    // The form is given its hosting screen, which the tap on a row below needs to bring up its
    // sheet.
    form->setPresenter(screen);
    Window window;
    window.resize(420, 600);
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    settleMain();
    EXPECT_EQ(form->row(0)->soundLabel()->text().toStdString(), nameOf(7));
    // A row with a title is 80 high.
    EXPECT_EQ(form->row(0)->height(), 80);
    EXPECT_EQ(form->row(1)->titleLabel(), nullptr);  // no title: only the sound's name
    EXPECT_FALSE(form->row(0)->geometry().intersects(form->row(1)->geometry()));
    EXPECT_TRUE(form->rect().contains(form->row(1)->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("multi-line-sound-picker.png")));

    // Tapping row 0 opens a sheet; one choice in the sheet's picker calls row 0's callback with
    // index 10, closes the sheet and relabels the row.
    ASSERT_TRUE(uitest::tap(form->row(0)));
    ASSERT_TRUE(form->sheet());
    auto* picker =
        static_cast<SingleSoundPickerView*>(static_cast<HostingController&>(*form->sheet()).rootView());
    picker->model().chooseSound(catalogue.catalogueSoundWithSystemIndex(10));
    settleMain();
    EXPECT_EQ(applied, std::vector<std::int64_t>{10});
    EXPECT_FALSE(form->sheet());
    EXPECT_EQ(form->row(0)->soundLabel()->text().toStdString(), nameOf(10));
}

}  // namespace
}  // namespace tickora::sounds::testing
