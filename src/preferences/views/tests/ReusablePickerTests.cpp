// The generic option pickers: bound to the settings object they store a choice at
// once and their footer follows it; rows follow the options given, a held value
// outside them marks no row, and an empty explanation keeps the footer in place.
#include <gtest/gtest.h>

#include <QLabel>

#include "PickerFixture.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Window.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/views/ReusablePickerInSectionView.h"
#include "preferences/views/ReusablePickerView.h"
#include "ui/controls/TKLabel.h"

namespace tickora {
namespace {

// Holds three published values for the pickers to bind to instead of the shared settings object;
// each starts at a fixed case that the tests below read back before any pick.
struct FlashModel : ObservableObject {
    Published<FlashType> type{this, FlashType::playButton};
    Published<FlashPeriod> period{this, FlashPeriod::notApplicable};  // stored, never offered
    Published<AutoSaveSiblingType> autoSave{this, AutoSaveSiblingType::ask};
};

// Shows `form` as the only screen of a window.
void show(Window& window, Form* form) {
    window.resize(420, 360);
    window.setRootViewController(std::make_shared<HostingController>(form));
    // The window must be shown for the isVisible checks below to mean anything, since Qt reports
    // every child of a hidden window as not visible.
    window.makeKeyAndVisible();
}

// Finds the value label in the picker's label row by its object name and uses the lookup
// unchecked, so every picker style tested here must put a label named formRowValue in that row.
std::string valueText(OptionPicker* picker) {
    return picker->labelRow()->findChild<QLabel*>("formRowValue")->text().toStdString();
}

// The option rows of an inline picker (the label row left out).
std::vector<FormRow*> optionRows(OptionPicker* picker) {
    // findChildren searches at every depth, so rows nested anywhere under the picker are collected
    // in Qt's child order; only the label row is dropped.
    std::vector<FormRow*> rows;
    for (FormRow* row : picker->findChildren<FormRow*>())
        if (row != picker->labelRow()) rows.push_back(row);
    return rows;
}

using ReusablePickerTest = PickerFixture;

// Checks both ways a value reaches this picker: an assignment to the settings object shows up only
// after the main queue runs, while a pick from the menu updates the footer, the row and the stored
// default at once.
TEST_F(ReusablePickerTest, SectionPickerStoresTheChoiceAtOnceAndItsFooterFollows) {
    Preferences& prefs = Preferences::shared();
    {
        auto* form = new Form();
        OptionPicker* picker =
            ReusablePickerInSectionView("Remind Me", prefs.notificationMissedDays.binding(),
                                        allCases<MissedPracticeReminder>(), DefaultPickerStyle())
                .body(*form);
        picker->observe(prefs);
        Window window;
        show(window, form);
        EXPECT_EQ(uitest::labelText(&window, "formSectionFooter"),
                  "You won't be reminded if you don't practice.");
        // The fixture's empty defaults folder leaves the setting at its default case, whose title
        // is No Reminders.
        EXPECT_EQ(valueText(picker), "No Reminders");

        // A change made elsewhere reaches the picker on the next turn of the main queue.
        prefs.notificationMissedDays = MissedPracticeReminder::week;
        queue->runPending();
        // The week case is explained in the footer as 7 days, so the footer text is derived from
        // the case rather than copied from its title.
        EXPECT_EQ(valueText(picker), "After 1 week");
        EXPECT_EQ(uitest::labelText(&window, "formSectionFooter"),
                  "You'll be reminded after you've missed 7 days of practice.");

        ASSERT_TRUE(uitest::tapControl(&window, "Remind Me"));
        ASSERT_TRUE(uitest::chooseMenuItem("After 3 days"));
        // The pick is read back twice: as the settings object's case and as the raw integer 3
        // stored under the key in the user defaults.
        EXPECT_EQ(prefs.notificationMissedDays(), MissedPracticeReminder::three);
        EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kPrefKey_notificationsMissedDays), 3);
        // No turn of the main queue: the footer and the row follow the choice at once.
        EXPECT_EQ(uitest::labelText(&window, "formSectionFooter"),
                  "You'll be reminded after you've missed 3 days of practice.");
        EXPECT_EQ(valueText(picker), "After 3 days");
        // Drains whatever the pick queued while the window still exists; the window is destroyed
        // when this block ends.
        queue->runPending();
    }
    // Drops the cached settings and defaults so the two reads below come from the files in the
    // temporary folder, showing the pick was written out and not only held in memory.
    forgetSettings();
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kPrefKey_notificationsMissedDays), 3);
    EXPECT_EQ(Preferences::shared().notificationMissedDays(), MissedPracticeReminder::three);
}

TEST_F(ReusablePickerTest, RowsFollowTheOptionsAndAPickWritesTheBinding) {
    FlashModel model;
    auto* form = new Form();
    FormSection* section = form->addSection();
    OptionPicker* menu =
        ReusablePickerView("Flash", model.type.binding(), allCases<FlashType>(), MenuPickerStyle())
            .body(*section);
    OptionPicker* list =
        ReusablePickerView("Flash Period", model.period.binding(),
                           {FlashPeriod::everyQuarterNote, FlashPeriod::everyEighthNote}, InlinePickerStyle())
            .body(*form->addSection());
    Window window;
    show(window, form);

    // The menu style: the chosen title in the row, every option in the menu in order.
    EXPECT_EQ(valueText(menu), "Play Button");
    // Tapping the label row of a menu-style picker is what opens the menu that openMenu finds
    // among the top-level widgets.
    ASSERT_TRUE(uitest::tap(menu->labelRow()));
    QMenu* open = openMenu();
    ASSERT_NE(open, nullptr);
    std::vector<std::string> titles;
    std::string checked;
    // Collects the action titles in menu order and the one checked title; if none were checked,
    // checked stays empty and the expectation below fails.
    for (QAction* action : open->actions()) {
        titles.push_back(action->text().toStdString());
        if (action->isChecked()) checked = action->text().toStdString();
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Off", "Play Button", "Whole Screen"}));
    EXPECT_EQ(checked, "Play Button");
    ASSERT_TRUE(uitest::chooseMenuItem("Off"));
    EXPECT_EQ(model.type(), FlashType::off);
    // For the Off case the picker reports -1 as its chosen tag.
    EXPECT_EQ(menu->chosenTag(), -1);
    EXPECT_EQ(valueText(menu), "Off");

    // The inline style: one row per option in the order given, tagged by raw value.
    std::vector<FormRow*> rows = optionRows(list);
    // Only the two cases passed are shown, in the order given and not sorted by tag: the
    // quarter-note row carries 4 and comes before the eighth-note row's 2.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->title(), "Every 1/4 Note");
    EXPECT_EQ(rows[0]->property("tag").toLongLong(), 4);
    EXPECT_EQ(rows[1]->title(), "Every 1/8 Note");
    EXPECT_EQ(rows[1]->property("tag").toLongLong(), 2);
    // A tap on a row writes the binding straight away and moves the check mark, leaving only the
    // tapped row checked.
    ASSERT_TRUE(uitest::tap(rows[1]));
    EXPECT_EQ(model.period(), FlashPeriod::everyEighthNote);
    EXPECT_FALSE(rows[0]->isChecked());
    EXPECT_TRUE(rows[1]->isChecked());
}

TEST_F(ReusablePickerTest, HeldValueOutsideTheOptionsMarksNoRowButTheFooterExplainsIt) {
    FlashModel model;
    auto* form = new Form();
    OptionPicker* section = ReusablePickerInSectionView("Flash Period", model.period.binding(),
                                                        allCases<FlashPeriod>(), DefaultPickerStyle())
                                .body(*form);
    OptionPicker* list = ReusablePickerView("Flash Period", model.period.binding(), allCases<FlashPeriod>(),
                                            InlinePickerStyle())
                             .body(*form->addSection());
    Window window;
    show(window, form);

    // The model still holds notApplicable, which allCases does not offer, so no tag is chosen and
    // the value label is empty instead of showing some other case's title.
    EXPECT_EQ(section->chosenTag(), std::nullopt);
    EXPECT_EQ(valueText(section), "");
    for (FormRow* row : optionRows(list)) EXPECT_FALSE(row->isChecked()) << row->title();
    EXPECT_EQ(optionRows(list).size(), 3u) << "the stored-only case is not offered";
    // The footer follows the held value even though no row or title shows it.
    EXPECT_EQ(uitest::labelText(&window, "formSectionFooter"), "Flashing disabled.");
}

TEST_F(ReusablePickerTest, EmptyOptionsGiveNoRowsAndAnEmptyExplanationKeepsTheFooter) {
    FlashModel model;
    auto* form = new Form();
    OptionPicker* menu =
        ReusablePickerView("Flash", model.type.binding(), {}, MenuPickerStyle()).body(*form->addSection());
    OptionPicker* list =
        ReusablePickerView("Flash", model.type.binding(), {}, InlinePickerStyle()).body(*form->addSection());
    OptionPicker* autoSave =
        ReusablePickerInSectionView("Library", model.autoSave.binding(), allCases<AutoSaveSiblingType>(),
                                    DefaultPickerStyle())
            .body(*form);
    Window window;
    show(window, form);

    // With an empty option list the menu style shows no value, and tapping its row opens no menu
    // at all.
    EXPECT_EQ(valueText(menu), "");
    ASSERT_TRUE(uitest::tap(menu->labelRow()));
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_TRUE(optionRows(list).empty());
    EXPECT_EQ(list->chosenTag(), std::nullopt);

    // Climbs two parents from the picker to the section holding the footer, so this depends on a
    // section picker sitting exactly two widgets below it.
    QLabel* footer = autoSave->parentWidget()->parentWidget()->findChild<QLabel*>("formSectionFooter");
    ASSERT_NE(footer, nullptr);
    // The autoSave default Ask has an empty explanation, yet the footer label stays visible with
    // no text and so keeps its place in the layout.
    EXPECT_EQ(footer->text(), "");
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(valueText(autoSave), "Ask");
}

TEST_F(ReusablePickerTest, LabelShowsTheSymbolOnlyWhenNamed) {
    FlashModel model;
    auto* form = new Form();
    FormSection* section = form->addSection();
    OptionPicker* plain =
        ReusablePickerView("Flash", model.type.binding(), allCases<FlashType>(), MenuPickerStyle())
            .body(*section);
    OptionPicker* withSymbol = ReusablePickerView("Flash", "bolt.fill", model.type.binding(),
                                                  allCases<FlashType>(), MenuPickerStyle())
                                   .body(*section);
    Window window;
    show(window, form);

    // The label row's pictures: the menu's indicator, and the symbol when one is
    // named, drawn by the badged label beside the text.
    auto pictures = [](OptionPicker* picker) {
        int count = 0;
        for (QLabel* label : picker->labelRow()->findChildren<QLabel*>())
            if (label->isVisible() && !label->pixmap().isNull()) ++count;
        return count;
    };
    // Both pickers count one picture, so naming a symbol adds no pixmap label here; the symbol is
    // checked instead through the TKLabel's content.
    EXPECT_EQ(pictures(plain), 1);
    // Without a symbol no TKLabel is created at all.
    EXPECT_EQ(plain->labelRow()->findChild<TKLabel*>(), nullptr);
    EXPECT_EQ(pictures(withSymbol), 1);
    const TKLabel* label = withSymbol->labelRow()->findChild<TKLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->content().systemImage, "bolt.fill");
    EXPECT_EQ(label->titleLabel()->text(), "Flash");
    // The symbol label is drawn without a badge.
    EXPECT_FALSE(label->showsBadge());
    EXPECT_EQ(withSymbol->labelRow()->title(), "Flash");
}

}  // namespace
}  // namespace tickora
