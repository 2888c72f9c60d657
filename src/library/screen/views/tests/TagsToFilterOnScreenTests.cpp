// The label screen as a widget: assign mode with the create header over a
// real store, the registered screen the editors and the practice log open,
// and a close without Done that still tells the opener.
#include <gtest/gtest.h>

#include <QApplication>

#include "AppDataFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "library/screen/views/TagsToFilterOnViewController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/testing/UITesting.h"
#include "store/Tag.h"
#include "ui/helpers/PrettyName.h"

namespace tickora::testing {
namespace {

// Counts only Done presses; the other delegate calls are ignored, as these tests check only how
// often the opener hears Done.
struct Opener : TagsToFilterOnViewControllerDelegate {
    int done = 0;
    void tagsToFilterOnViewControllerDidPressDone() override { ++done; }
    void updateTagFilterShowingItemsWithNoTags(bool) override {}
    void tagsToFilterOnViewControllerDidSelectSingleTag(const std::shared_ptr<ManagedObject>&) override {}
};

class TagsToFilterOnScreenTest : public AppDataFixture {
  protected:
    // The application must exist before any widget is made; the capitalize reader returning true
    // is why the typed "groove" becomes the label "Groove".
    void SetUp() override {
        AppDataFixture::SetUp();
        uitest::ensureApplication();
        PrettyName::setAutoCapitalizeNamesReader([] { return true; });
    }
    // Both global settings are undone, so the capitalize reader and the registered screen do not
    // carry over into other tests.
    void TearDown() override {
        PrettyName::setAutoCapitalizeNamesReader(nullptr);
        ScreenRegistry::resetForTesting();
        AppDataFixture::TearDown();
    }
    // The widget's rectangle in the root's coordinates, found by mapping its origin and keeping
    // its size.
    static QRect frameOf(QWidget* widget, QWidget* root) { return QRect(widget->mapTo(root, QPoint()), widget->size()); }
};

TEST_F(TagsToFilterOnScreenTest, AssignModeOffersToCreateATypedLabelInsideThePopover) {
    auto song = preset("Groove Tune");
    for (const char* name : {"Live", "Ballads", "Practice", "📚"}) Tag::getOrCreateTagWithName(std::string(name), *view);
    // Only "Live" is on the song, so it fills section 0, and section 1 holds the other offered
    // labels: "Ballads" and "Practice".
    song->addPresetHasTagsObject(Tag::getUserTagWithName(std::string("Live"), *view));
    Opener opener;
    TagsToFilterOnModel::Configuration config;
    config.assignMode = true;
    config.itemsToAssignLabelsTo = {song};
    config.delegate = &opener;
    auto screen = std::make_shared<TagsToFilterOnViewController>(view, config);
    QWidget* root = screen->view();
    root->resize(267, 365);  // the labels pop-up of a tall screen
    // No presenting controller runs the appearance here, so it is begun by hand before the widget
    // is shown.
    screen->beginAppearanceTransition(true, false);
    root->show();
    QApplication::processEvents();
    ASSERT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("labels_assign.png")));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);  // "Live", checked
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 2);  // the reserved "📚" is never offered
    // The button text keeps the typed case ("groove"), while the label it creates is capitalized.
    screen->labelInputField()->setText("groove");
    QApplication::processEvents();

    EXPECT_EQ(screen->headerLabel()->text().toStdString(), "Selected: \"Groove Tune\"");
    EXPECT_EQ(screen->labelInputField()->placeholderText().toStdString(), TagsToFilterOnModel::kAssignPlaceholder);
    ASSERT_TRUE(screen->createLabelButton());
    EXPECT_EQ(screen->createLabelButton()->text().toStdString(), "Create Label \"groove\"");
    ASSERT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("labels_assign_create_header.png")));

    // Everything sits inside the pop-up, one above the other.
    const QRect bounds = root->rect();
    QWidget* parts[] = {screen->headerLabel(), screen->labelInputField(), screen->tableView()};
    for (QWidget* part : parts) EXPECT_TRUE(bounds.contains(frameOf(part, root))) << part->objectName().toStdString();
    // Each part must end at or above the next part's top, so header, input field and table stand
    // in that order without overlapping.
    for (std::size_t i = 0; i + 1 < std::size(parts); ++i)
        EXPECT_LE(frameOf(parts[i], root).bottom(), frameOf(parts[i + 1], root).top());
    const QRect header = frameOf(screen->createLabelButton(), root);
    // The create button lies inside the table's frame, as its header, at the model's fixed header
    // height.
    EXPECT_TRUE(frameOf(screen->tableView(), root).contains(header));
    EXPECT_EQ(header.height(), int(TagsToFilterOnModel::kCreateHeaderHeight));

    // The header makes the label, marks it and gives it to the preset.
    uitest::tap(screen->createLabelButton());
    QApplication::processEvents();
    EXPECT_TRUE(Tag::getUserTagWithName(std::string("Groove"), *view));
    // Two labels now: "Live" and the new "Groove".
    EXPECT_EQ(song->presetHasTagsCount(), 2u);
    // Though the preset has two labels, "Live" does not match the search text, so section 0 shows
    // one row.
    EXPECT_EQ(screen->model().numberOfRowsInSection(0), 1);  // "Groove" among the search's marked ones

    // Closed without Done (a click outside the popover): the opener hears it once.
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    EXPECT_EQ(opener.done, 1);
}

TEST_F(TagsToFilterOnScreenTest, TheRegisteredScreenLabelsAPresetOrHandsBackOneLabel) {
    // Registering is needed before the registry can make this screen; TearDown's reset undoes it.
    TagsToFilterOnViewController::registerScreen();
    auto song = preset("Song");
    auto live = Tag::getOrCreateTagWithName(std::string("Live"), *view);
    song->addPresetHasTagsObject(live);

    // A preset as the subject with assignMode set opens the screen for labelling that preset, with
    // its one label, "Live", in section 0.
    ScreenRequest labelling;
    labelling.subject = std::shared_ptr<Preset>(song);
    labelling.parameters["assignMode"] = Value(true);
    auto assign = std::dynamic_pointer_cast<TagsToFilterOnViewController>(
        ScreenRegistry::makeScreen(screens::kTagsToFilterOn, labelling));
    ASSERT_TRUE(assign);
    // The view is built before the model is read.
    assign->view();
    EXPECT_TRUE(assign->model().configuration().assignMode);
    EXPECT_EQ(assign->model().numberOfRowsInSection(0), 1);

    std::shared_ptr<Tag> chosen;
    ScreenRequest picking;
    // A callback taking a Tag as the subject opens the screen for picking a single label instead.
    picking.subject = std::function<void(std::shared_ptr<Tag>)>([&](std::shared_ptr<Tag> tag) { chosen = tag; });
    auto single = std::dynamic_pointer_cast<TagsToFilterOnViewController>(
        ScreenRegistry::makeScreen(screens::kTagsToFilterOn, picking));
    ASSERT_TRUE(single);
    single->view();
    single->beginAppearanceTransition(true, false);
    EXPECT_EQ(single->headerLabel()->text().toStdString(), TagsToFilterOnModel::kSelectLabel);
    ASSERT_EQ(single->model().numberOfRowsInSection(1), 1);
    // Selecting the only row of section 1 hands the label back through the callback, so chosen is
    // the same Tag object as live.
    single->model().didSelectRow(1, 0);
    EXPECT_EQ(chosen, live);
}

}  // namespace
}  // namespace tickora::testing
