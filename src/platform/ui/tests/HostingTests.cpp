// Declarative screens redraw from their model once per turn of the main queue, and
// bindings write straight back into the model.
#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include "platform/DispatchQueue.h"
#include "platform/ui/Form.h"
#include "platform/ui/HUD.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Each Published field is given this, so assigning to it notifies the model's observers.
struct CounterModel : ObservableObject {
    Published<int> count{this, 0};
    Published<std::string> name{this, "Warm-up"};
};

class CounterView : public DeclarativeView {
  public:
    // The row's tap writes through binding_, which is assigned before any tap can run;
    // observe(model_) makes model changes schedule a refresh.
    explicit CounterView(CounterModel& model) : model_(model) {
        auto* column = new QVBoxLayout(this);
        label_ = new QLabel(this);
        label_->setObjectName("countLabel");
        column->addWidget(label_);
        auto* form = new Form(this);
        row_ = form->addSection()->addRow("Add one");
        row_->setOnTap([this] { binding_.set(binding_() + 1); });
        column->addWidget(form);
        binding_ = model_.count.binding();
        observe(model_);
    }

  protected:
    // Rebuilds the label as "name: count", e.g. "Scales: 3".
    void refresh() override {
        label_->setText(QString::fromStdString(model_.name() + ": " + std::to_string(model_.count())));
    }

  private:
    CounterModel& model_;
    Binding<int> binding_;
    QLabel* label_;
    FormRow* row_;
};

class HostingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
    }
    std::shared_ptr<ManualMainQueue> queue;
};

// Two model changes wait for one refresh on the next main-queue turn; a bound write changes the
// model at once and the label on the next turn.
TEST_F(HostingTest, PublishedChangesRedrawOncePerTurnAndBindingsWriteBack) {
    CounterModel model;
    auto* view = new CounterView(model);
    auto host = std::make_shared<HostingController>(view);
    Window window;
    window.resize(400, 300);
    window.setRootViewController(host);
    window.makeKeyAndVisible();
    EXPECT_EQ(uitest::labelText(&window, "countLabel"), "Warm-up: 0");
    const int before = view->refreshCount();

    model.count = 3;
    model.name = "Scales";
    EXPECT_EQ(uitest::labelText(&window, "countLabel"), "Warm-up: 0") << "redraw waits for the main queue";
    // Both assignments are drawn in a single refresh, so refreshCount rises by one.
    queue->runPending();
    EXPECT_EQ(uitest::labelText(&window, "countLabel"), "Scales: 3");
    EXPECT_EQ(view->refreshCount(), before + 1);

    uitest::tapControl(&window, "Add one");
    EXPECT_EQ(model.count(), 4) << "the binding wrote into the model at once";
    queue->runPending();
    EXPECT_EQ(uitest::labelText(&window, "countLabel"), "Scales: 4");
}

// Running the queue after deleting the view that scheduled a refresh must not crash.
TEST_F(HostingTest, ViewGoneBeforeItsRefreshRunsIsSafe) {
    CounterModel model;
    auto* view = new CounterView(model);
    model.count = 1;
    delete view;
    model.count = 2;
    EXPECT_NO_FATAL_FAILURE(queue->runPending());
}

TEST_F(HostingTest, SinkSeesEveryValueAndCancelStopsIt) {
    CounterModel model;
    std::vector<int> seen;
    {
        // The subscription lives as long as c; leaving the block destroys c, so 7 is not seen.
        Cancellable c = model.count.sink([&](const int& v) { seen.push_back(v); });
        model.count = 5;
        model.count = 6;
    }
    model.count = 7;
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
    // A constant binding returns the value it was made with.
    EXPECT_EQ(Binding<int>::constant(9)(), 9);
}

// The same dismiss action pops a controller pushed onto a navigation stack and dismisses one
// presented inside its own navigation controller.
TEST_F(HostingTest, DismissActionPopsWhenPushedAndClosesWhenPresented) {
    auto root = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(root);
    Window window;
    window.resize(800, 600);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();

    auto pushed = std::make_shared<HostingController>(new QLabel("pushed"));
    nav->pushViewController(pushed, false);
    pushed->dismissAction()();
    EXPECT_EQ(nav->topViewController(), root);

    auto sheet = std::make_shared<HostingController>(new QLabel("sheet"));
    // The sheet sits inside a new navigation controller presented over nav.
    nav->present(std::make_shared<NavigationController>(sheet), true);
    sheet->dismissAction()();
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(HostingTest, HeadsUpDisplayHidesItselfAfterItsDelay) {
    QWidget host;
    host.resize(300, 300);
    HUD* hud = HUD::showHUDAddedTo(&host);
    hud->setMode(HUD::Mode::Text);
    hud->setLabelText("Saved");
    EXPECT_EQ(HUD::HUDForView(&host), hud);
    EXPECT_EQ(hud->labelText(), "Saved");
    // Hiding waits 1.5 s: after 1.0 s the HUD is still found on host, and after 1.6 s it is gone.
    hud->hideAnimated(true, 1.5);
    queue->advance(1.0);
    EXPECT_EQ(HUD::HUDForView(&host), hud);
    queue->advance(0.6);
    EXPECT_EQ(HUD::HUDForView(&host), nullptr);
}

}  // namespace
}  // namespace tickora
