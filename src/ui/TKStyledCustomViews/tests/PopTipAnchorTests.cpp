// A bubble points at a view anywhere in its container's window (a bar button
// above the pane it shows in, as the library's tips do) and is not shown at all
// when the view is hidden or in another window: that is logged, once per view.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <memory>

#include "StyledFixture.h"
#include "platform/DevLog.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"

namespace tickora {
namespace {

class PopTipAnchorTest : public StyledFixture {
  protected:
    // A window with a bar on top and a pane below it, side by side in the tree:
    // neither is the other's ancestor.
    void SetUp() override {
        StyledFixture::SetUp();
        window = std::make_unique<QWidget>();  // once the application is there
        window->resize(400, 400);
        bar = new QWidget(window.get());
        bar->setGeometry(0, 0, 400, 44);
        barButton = new QWidget(bar);
        barButton->setObjectName("barButton");
        barButton->setGeometry(10, 5, 60, 34);
        pane = new QWidget(window.get());
        pane->setGeometry(0, 44, 400, 356);
        paneButton = new QWidget(pane);
        paneButton->setObjectName("paneButton");
        paneButton->setGeometry(170, 300, 60, 30);
        window->show();
    }

    std::unique_ptr<QWidget> window;
    QWidget* bar = nullptr;
    QWidget* barButton = nullptr;
    QWidget* pane = nullptr;
    QWidget* paneButton = nullptr;
    DevLogCapture log;
};

TEST_F(PopTipAnchorTest, PointsAtAViewOutsideItsContainerThroughTheWindow) {
    QPointer<MyPopTipView> tip = new MyPopTipView("Tap Back to see the playlist", pane);
    ASSERT_TRUE(tip->presentPointingAtView(barButton, pane, true));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->parentWidget(), pane);
    EXPECT_FALSE(tip->pointsDown()) << "no room above a button above the pane";
    EXPECT_EQ(tip->y(), 0) << "kept inside the pane, just below the bar";
    // The pointer is over the button's middle (x 40 in the window and in the pane).
    EXPECT_LE(tip->x(), 40);
    EXPECT_GE(tip->geometry().right(), 40);
    EXPECT_EQ(MyPopTipView::anchorInContainer(barButton, pane), QRect(10, -39, 60, 34));
    EXPECT_EQ(MyPopTipView::anchorInContainer(paneButton, pane), QRect(170, 300, 60, 30));
    EXPECT_EQ(MyPopTipView::anchorInContainer(pane, pane), QRect(0, 0, 400, 356));
    EXPECT_EQ(MyPopTipView::anchorInContainer(pane, window.get()), QRect(0, 44, 400, 356));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PopTipAnchorTest, AHiddenViewOrOneInAnotherWindowGetsNoTipAndOneLogLine) {
    QWidget otherWindow;
    auto* elsewhere = new QWidget(&otherWindow);
    elsewhere->setObjectName("elsewhere");
    otherWindow.show();
    barButton->hide();
    auto* insideHidden = new QWidget(bar);  // not hidden itself; its parent will be
    insideHidden->setObjectName("insideHidden");
    insideHidden->setGeometry(300, 5, 40, 34);
    insideHidden->show();
    ASSERT_TRUE(MyPopTipView::anchorInContainer(insideHidden, pane).has_value());
    const struct {
        QWidget* target;
        const char* why;
    } cases[] = {
        {barButton, "its view is not visible (QWidget barButton)"},
        {elsewhere, "its view is in another window (QWidget elsewhere)"},
        {&otherWindow, "its view is in another window (QWidget)"},
        {nullptr, "there is no view to point at (no view)"},
    };
    for (const auto& c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            QPointer<MyPopTipView> tip = new MyPopTipView("Tip", pane);
            EXPECT_FALSE(tip->presentPointingAtView(c.target, pane, true)) << c.why;
            EXPECT_FALSE(tip->isVisible()) << c.why;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(tip.isNull()) << "a tip that cannot point goes away: " << c.why;
        }
        const std::string line = std::string("Tip \"Tip\" not shown: ") + c.why;
        const auto lines = log.lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
    bar->hide();
    QPointer<MyPopTipView> tip = new MyPopTipView("Tip", pane);
    EXPECT_FALSE(tip->presentPointingAtView(insideHidden, pane, true)) << "a view inside a hidden one";
}

}  // namespace
}  // namespace tickora
