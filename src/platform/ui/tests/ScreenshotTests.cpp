// A small screen built from the layer's parts — navigation bar with a close button
// and a menu button, a grouped list with a chosen row and a footer — rendered to a
// PNG for a person to look at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QVBoxLayout>

#include "platform/DispatchQueue.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

struct CountInModel : ObservableObject {
    // Starts at one bar. Writing `bars` notifies the observing view.
    Published<int> bars{this, 1};
};

class CountInView : public DeclarativeView {
  public:
    explicit CountInView(CountInModel& model) : model_(model) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* form = new Form(this);
        layout->addWidget(form);
        section_ = form->addSection();
        section_->setHeader("Count-in");
        // Rows are made in order 0, 1, 2, so a row's index equals its bars value, which refresh
        // relies on.
        for (int bars = 0; bars <= 2; ++bars) {
            FormRow* row = section_->addRow(bars == 0 ? "Off" : bars == 1 ? "One bar" : "Two bars");
            // A tap only writes the model. The test runs the main queue before checking, so the
            // view's update is not expected during the tap itself.
            row->setOnTap([this, bars] { model_.bars = bars; });
            rows_.push_back(row);
        }
        auto* more = form->addSection();
        more->setHeader("Sounds");
        more->addRow("Accent")->setValueText("Woodblock High");
        FormRow* voice = more->addRow("Spoken count");
        voice->setValueText("English");
        voice->setShowsDisclosure(true);
        // Observing starts after `section_` and `rows_` exist, since refresh reads both.
        observe(model_);
    }

  protected:
    void refresh() override {
        // Indexed by `bars`. The rows only ever set 0, 1 or 2, which keeps the index in range.
        static const char* explanations[] = {
            "Playback starts on the first beat at once.",
            "One bar of clicks plays before the rhythm starts, so you can find the tempo.",
            "Two bars of clicks play before the rhythm starts.",
        };
        // Exactly one row is checked, the one whose index equals the current bars.
        for (int i = 0; i < int(rows_.size()); ++i) rows_[i]->setChecked(i == model_.bars());
        section_->setFooter(explanations[model_.bars()]);
    }

  private:
    CountInModel& model_;
    FormSection* section_;
    std::vector<FormRow*> rows_;
};

TEST(ScreenshotTest, ScreenWithNavigationBarMenuButtonAndListIsWrittenAsPng) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    CountInModel model;
    auto screen = std::make_shared<HostingController>(new CountInView(model));
    screen->setTitle("Practice Options");
    int closed = 0;
    // Counts its taps, so the test can tell the button fired exactly once.
    auto close = BarButtonItem::withTitle("Close", BarButtonItem::Style::Plain, [&] { ++closed; });
    auto menu =
        Menu::menuWithTitle("", {MenuAction::actionWithTitle("Reset to Defaults", "arrow.up"),
                                 MenuAction::actionWithTitle("Delete", "trash", {}, MenuAction::State::Off,
                                                             MenuAction::Destructive)});
    auto more = BarButtonItem::withMenu("More", "ellipsis.circle", menu);
    // The identifier lets findControl locate the button's widget.
    more->setIdentifier("moreButton");
    screen->navigationItem().setLeftBarButtonItem(close);
    screen->navigationItem().setRightBarButtonItem(more);

    auto nav = std::make_shared<NavigationController>(screen);
    Window window;
    window.resize(560, 420);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();

    // Running the queue lets the model change reach the view; with two bars the footer shows the
    // third explanation.
    uitest::tapControl(&window, "Two bars");
    queue->runPending();
    EXPECT_EQ(model.bars(), 2);
    EXPECT_EQ(uitest::labelText(&window, "formSectionFooter"),
              "Two bars of clicks play before the rhythm starts.");
    // Back to one bar, so the screenshot shows the default choice.
    uitest::tapControl(&window, "One bar");
    queue->runPending();
    EXPECT_EQ(uitest::labelText(&window, "navigationTitle"), "Practice Options");
    EXPECT_TRUE(uitest::tapControl(&window, "Close"));
    EXPECT_EQ(closed, 1);
    ASSERT_NE(uitest::findControl(&window, "moreButton"), nullptr);

    const std::string path = uitest::screenshotPath("platform_ui_options_screen.png");
    ASSERT_TRUE(uitest::saveScreenshot(&window, path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // Dividing by devicePixelRatio makes the check hold on high-DPI screens: at ratio 2 the image
    // is 1120×840, which gives 560×420.
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(560, 420));
    // The bar and the grouped background differ, so the picture is not blank.
    EXPECT_NE(image.pixelColor(5, 5), image.pixelColor(5, image.height() - 5));
}

// A pushed screen's items replace the bar's; a change to an item of the screen
// below (its add button enabled again) must not bring that button back over
// the new ones.
TEST(ScreenshotTest, AnItemOfTheScreenBelowStaysOffTheBarWhenItChanges) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    auto below = std::make_shared<ViewController>();
    auto belowAdd = BarButtonItem::withImage("plus");
    belowAdd->setIdentifier("belowAdd");
    // The below screen has three right items: add, an 8-point space and more.
    below->navigationItem().setRightBarButtonItems(
        {belowAdd, BarButtonItem::fixedSpace(8), BarButtonItem::withImage("ellipsis.circle")});
    auto nav = std::make_shared<NavigationController>(below);
    Window window;
    window.resize(480, 300);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    // Kept so its visibility can be checked after the push and again after the pop.
    QWidget* belowButton = uitest::findControl(&window, "belowAdd");
    ASSERT_NE(belowButton, nullptr);

    auto above = std::make_shared<ViewController>();
    auto add = BarButtonItem::withImage("plus");
    add->setIdentifier("aboveAdd");
    auto more = BarButtonItem::withImage("ellipsis.circle");
    more->setIdentifier("aboveMore");
    // Zero spacing between add and more; the two must still not overlap.
    above->navigationItem().setRightBarButtonItems({add, BarButtonItem::fixedSpace(0), more});
    nav->pushViewController(above, false);
    queue->runPending();
    // Disabling, re-enabling and retitling an item of the covered screen are the changes that must
    // not bring it back onto the bar.
    belowAdd->setEnabled(false);
    belowAdd->setEnabled(true);
    belowAdd->setTitle("Add");
    // Lets any deferred bar update run before visibility is checked.
    QCoreApplication::processEvents();

    EXPECT_FALSE(belowButton->isVisible());
    QWidget* aboveAdd = uitest::findControl(&window, "aboveAdd");
    QWidget* aboveMore = uitest::findControl(&window, "aboveMore");
    ASSERT_TRUE(aboveAdd && aboveMore);
    const auto rectOf = [&](QWidget* w) { return QRect(w->mapTo(&window, QPoint()), w->size()); };
    EXPECT_TRUE(aboveAdd->isVisible() && aboveMore->isVisible());
    EXPECT_FALSE(rectOf(aboveAdd).intersects(rectOf(aboveMore)));

    // Back on the screen below, its button shows in its place again.
    nav->popViewControllerAnimated(false);
    // The queue and events run so the bar is rebuilt for the screen below before the check.
    queue->runPending();
    QCoreApplication::processEvents();
    EXPECT_TRUE(belowButton->isVisible());
}

}  // namespace
}  // namespace tickora
