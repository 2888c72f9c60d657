// The theme: a style sheet per class from colour assets, which reaches every
// control of the class but leaves a control's own colour alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Theme.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

struct ThemeFixture : ::testing::Test {
    void SetUp() override { uitest::ensureApplication(); }
    void TearDown() override {
        Theme::reset();
        qApp->setStyleSheet({});
        Color::setAppearance(Color::Appearance::Light);
    }
};

TEST_F(ThemeFixture, StyleSheetHasOneBlockPerClassInTheCurrentAppearance) {
    const auto rejected = Theme::registerColorAssets({{"tableCellBackgroundSelected", "#336699", "#112233"},
                                                      {"main", "#FF8800", ""},
                                                      {"broken", "orange", ""}});
    EXPECT_EQ(rejected, std::vector<std::string>{"broken"});
    Theme::setColor("tickora::TableViewCell", "selectedBackgroundColor", "tableCellBackgroundSelected");
    Theme::setColor("QLabel", "color", "main");
    Theme::setColorWhenContainedIn("QLabel", "tickora::TableViewCell", "color", "label");
    Theme::setValue("QLabel", "font-size", "15px; } QWidget { color: red");  // refused: not one value

    const std::string light = Theme::styleSheet();
    EXPECT_NE(light.find("tickora--TableViewCell { qproperty-selectedBackgroundColor: #ff336699; }"),
              std::string::npos);
    EXPECT_NE(light.find("QLabel { color: rgba(255,136,0,255); }"), std::string::npos);
    EXPECT_NE(light.find("tickora--TableViewCell QLabel { color: rgba(0,0,0,255); }"), std::string::npos);
    EXPECT_EQ(light.find("red"), std::string::npos);
    Color::setAppearance(Color::Appearance::Dark);
    EXPECT_NE(Theme::styleSheet().find("qproperty-selectedBackgroundColor: #ff112233;"), std::string::npos);
}

TEST_F(ThemeFixture, AppliedThemeColoursEveryCellUnlessTheCellChoseItsOwn) {
    Theme::registerColorAssets({{"rowSelected", "#204080", ""}});
    Theme::setColor("tickora::TableViewCell", "selectedBackgroundColor", "rowSelected");
    Theme::apply();
    TableViewCell plain, own;
    own.setSelectedBackgroundColor(QColor(10, 200, 10));
    plain.show();
    own.show();
    plain.ensurePolished();
    own.ensurePolished();
    EXPECT_EQ(plain.selectedBackgroundColor(), QColor(0x20, 0x40, 0x80));
    EXPECT_EQ(own.selectedBackgroundColor(), QColor(10, 200, 10));
}

// A class's own rule wins over its base class's wherever the two stand in the
// sheet ("QWidget" sorts after "QLabel"), and a rule for instances inside a
// container wins over both.
TEST_F(ThemeFixture, AClassOwnRuleOutranksItsBaseClassRule) {
    Theme::registerColorAssets({{"baseInk", "#AA0000", ""}, {"ownInk", "#00AA00", ""}, {"boxInk", "#0000AA", ""}});
    Theme::setColor("QLabel", "color", "ownInk");
    Theme::setColor("QWidget", "color", "baseInk");
    Theme::setColorWhenContainedIn("QLabel", "QGroupBox", "color", "boxInk");
    Theme::apply();
    QWidget page;
    auto* label = new QLabel("own", &page);
    auto* box = new QGroupBox(&page);
    auto* boxed = new QLabel("boxed", box);
    page.show();
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(boxed)}) w->ensurePolished();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#00AA00"));
    EXPECT_EQ(boxed->palette().color(QPalette::WindowText), QColor("#0000AA"));
    EXPECT_EQ(page.palette().color(QPalette::WindowText), QColor("#AA0000"));
}

// A screen's view is under the widget it goes into before the screen fills it,
// so what viewDidLoad builds and measures is already styled as where it shows
// (a container's rule included), and is not polished again when it moves
// there: as a child controller's view and as a navigation stack's page alike.
TEST_F(ThemeFixture, AScreenFillsItsViewAlreadyStyledAsWhereItShows) {
    Theme::registerColorAssets({{"inCell", "#AA0000", ""}});
    Theme::setColorWhenContainedIn("QLabel", "tickora::TableViewCell", "color", "inCell");
    Theme::apply();
    struct LabelScreen : ViewController {
        QColor seenWhileLoading;
        void viewDidLoad() override {
            auto* label = new QLabel("x", view());
            label->ensurePolished();
            seenWhileLoading = label->palette().color(QPalette::WindowText);
        }
    };
    const QColor inCell(0xAA, 0, 0);

    auto parent = std::make_shared<ViewController>();
    parent->setView(new TableViewCell);
    auto child = std::make_shared<LabelScreen>();
    parent->addChild(child, true);
    EXPECT_EQ(child->seenWhileLoading, inCell) << "a child controller's view";

    TableViewCell cell;
    auto page = std::make_shared<LabelScreen>();
    auto nav = std::make_shared<NavigationController>(page);
    nav->setViewHost(&cell);
    nav->loadViewIfNeeded();
    EXPECT_EQ(nav->view()->parentWidget(), &cell);
    EXPECT_EQ(page->seenWhileLoading, inCell) << "a navigation stack's page";
}

}  // namespace
}  // namespace tickora
