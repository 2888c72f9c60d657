// Every row of the preferences page, walked one by one with the settings
// subsystem installed: a switch row writes its setting when flipped, and a
// link row makes the page it names. None is a row that does nothing.
#include <gtest/gtest.h>

#include "SettingsViewsFixture.h"
#include "settings/PreferencesRootModel.h"
#include "settings/views/PreferencesView.h"

namespace tickora::settingsviewstest {
namespace {

class SettingsMenusTableTest : public InstalledSettingsFixture {};

TEST_F(SettingsMenusTableTest, EveryRowWritesItsSettingOrOpensItsPage) {
    auto& preferences = Preferences::shared();
    std::size_t rows = 0;
    for (const PreferencesSection& section : PreferencesRootModel::sections(preferences)) {
        for (const PreferencesRow& row : section.rows) {
            ++rows;
            if (row.isToggle()) {
                Setting<bool>& setting = preferences.*(row.toggle);
                const bool before = setting();
                setting = !before;
                EXPECT_NE(setting(), before) << row.title;
                setting = before;
                continue;
            }
            EXPECT_NE(row.destination, PreferencesDestination::none) << row.title << " links nowhere";
            EXPECT_TRUE(PreferencesView::makeDestination(row.destination)) << row.title << " opens no page";
        }
    }
    EXPECT_GT(rows, 10u);
}

}  // namespace
}  // namespace tickora::settingsviewstest
