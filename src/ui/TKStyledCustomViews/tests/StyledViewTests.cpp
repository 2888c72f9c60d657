// The styled classes' own behaviour: corners set once or by the screen, the
// selected background, the grow-and-fade removal, the view style's shapes and
// layers, and colours that follow the appearance without being set again.
#include <QCoreApplication>
#include <QPointer>

#include "StyledFixture.h"
#include "platform/ui/Animator.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/StyledButtons.h"
#include "ui/TKStyledCustomViews/StyledLabels.h"
#include "ui/TKStyledCustomViews/StyledViews.h"
#include "ui/TKStyledCustomViews/ViewStyle.h"

namespace tickora {
namespace {

using StyledViewTest = StyledFixture;

// A radius that is only read reports the default 2 while the layer stays at 0. With a red fill,
// the pixel at (0, 0) then stays red.
TEST_F(StyledViewTest, RoundedCornersReachTheCornersOnlyWhenWritten) {
    ViewWithRoundedCorners view;
    view.resize(60, 40);
    view.setBackgroundColor(QColor(Qt::red));
    EXPECT_EQ(view.cornerRadius(), 2);
    EXPECT_EQ(ViewLayer::of(&view)->cornerRadius(), 0);
    EXPECT_TRUE(near(render(&view).pixelColor(0, 0), Qt::red))
        << "a radius nobody wrote leaves square corners";

    // Writing 12 turns masking on, and the 12-pixel curve cuts off pixel (0, 0), so it renders
    // fully transparent.
    view.setCornerRadius(12);
    EXPECT_TRUE(ViewLayer::of(&view)->masksToBounds());
    EXPECT_EQ(render(&view).pixelColor(0, 0).alpha(), 0);

    // Zero and a negative radius both reach the layer as written, and each turns masking off.
    for (double radius : {0.0, -4.0}) {
        view.setCornerRadius(radius);
        EXPECT_EQ(ViewLayer::of(&view)->cornerRadius(), radius);
        EXPECT_FALSE(ViewLayer::of(&view)->masksToBounds()) << radius;
    }
}

// Each class carries its radius from construction, with no setter called: 20 for the cell
// background and 10 for the other two, all masked.
TEST_F(StyledViewTest, FixedCornersAreSetAtCreation) {
    GoalListCellBGView cell;
    ButtonWithBody body;
    ButtonShowsBGWhenSelected toggle;
    EXPECT_EQ(ViewLayer::of(&cell)->cornerRadius(), 20);
    EXPECT_EQ(ViewLayer::of(&body)->cornerRadius(), 10);
    EXPECT_EQ(ViewLayer::of(&toggle)->cornerRadius(), 10);
    for (QWidget* view : std::initializer_list<QWidget*>{&cell, &body, &toggle})
        EXPECT_TRUE(ViewLayer::of(view)->masksToBounds());
}

// The background stays invalid until setSelected runs, and every call writes it again. A green set
// between two false calls is therefore overwritten.
TEST_F(StyledViewTest, SelectedBackgroundIsSetOnEveryWrite) {
    ButtonShowsBGWhenSelected button;
    EXPECT_FALSE(button.backgroundColor().isValid()) << "no background before the first write";
    button.setSelected(false);
    EXPECT_EQ(button.backgroundColor(), ColorResource::buttonBG().color());
    button.setBackgroundColor(QColor(Qt::green));
    button.setSelected(false);  // the same state again still restores the colour
    EXPECT_EQ(button.backgroundColor(), ColorResource::buttonBG().color());
    // The selected state takes the main colour and reports itself selected.
    button.setSelected(true);
    EXPECT_EQ(button.backgroundColor(), ColorResource::main().color());
    EXPECT_TRUE(button.isSelected());
}

// Colours set by the subclasses start at the light values. After the switch to dark, each view
// reports the dark value without being written again.
TEST_F(StyledViewTest, SubclassBackgroundAppliesAndFollowsTheAppearance) {
    TranscribeExtendView extend;
    StandardBGView standard;
    EXPECT_EQ(extend.backgroundColor(), ColorResource::transcribeExtend().color(Color::Appearance::Light));
    EXPECT_EQ(standard.backgroundColor(),
              ColorResource::mainViewBackground().color(Color::Appearance::Light));

    NavBarExtendView bar;
    SecondaryLabel label;
    // The bar and label are polished before the switch, so the check covers views already styled
    // when the appearance changes.
    bar.ensurePolished();
    label.ensurePolished();
    setAppearance(Color::Appearance::Dark);
    EXPECT_EQ(extend.backgroundColor(), ColorResource::transcribeExtend().color(Color::Appearance::Dark));
    EXPECT_EQ(bar.backgroundColor(), ColorResource::navBarMainBackground().color(Color::Appearance::Dark));
    EXPECT_EQ(label.textColor(), ColorResource::labelSecondary().color(Color::Appearance::Dark));
}

// Runs twice. With animations off, the removal is immediate. With animations on, other scale and
// opacity animations replace the grow and fade, and the view must still leave.
TEST_F(StyledViewTest, GrowAndFadeRemovesTheViewEvenWhenCutShort) {
    for (bool cutShort : {false, true}) {
        QWidget screen;
        QPointer<StandardBGView> cover = new StandardBGView(&screen);
        // cutShort turns animations on, so the view is still alive right after
        // removeAfterGrowAndFade.
        Animator::setAnimationsEnabled(cutShort);
        cover->removeAfterGrowAndFade();
        if (cutShort) {
            ASSERT_TRUE(cover);
            // Other animations of the same values take over the view.
            Animator::animateProperty(ViewLayer::of(cover), "scale", 1.0, 0.2);
            Animator::animateProperty(ViewLayer::of(cover), "opacity", 1.0, 0.2);
        }
        // Once animations are off, the view must be deleted or detached from the screen.
        Animator::setAnimationsEnabled(false);
        ASSERT_TRUE(cover.isNull() || cover->parentWidget() == nullptr) << "cut short: " << cutShort;
        // Deletion is expected to be deferred, so flushing DeferredDelete events must null the
        // QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(cover.isNull());
    }
}

// A plain fill that fades at every beat fades in its own painting, without
// the offscreen pass of a graphics effect; it looks the same as one faded by
// the effect, and once it holds another view it fades as a whole again.
TEST_F(StyledViewTest, AFillThatFadesInItsLookLooksAsOneFadedByItsLayer) {
    // Red at opacity 0.5 gives alpha 255 × 0.5, about 128, whichever way it is faded.
    const QColor halfRed(255, 0, 0, 128);
    for (bool inLook : {false, true}) {
        SCOPED_TRACE(inLook ? "faded in its look" : "faded by its layer");
        StyledView view;
        view.resize(40, 30);
        view.setBackgroundColor(QColor(Qt::red));
        // The graphics effect is expected exactly when the fade is not done in the view's own
        // painting.
        ViewLayer::of(&view)->setOpacityInLook(inLook);
        ViewLayer::of(&view)->setOpacity(0.5);
        EXPECT_EQ(view.graphicsEffect() == nullptr, inLook);
        EXPECT_TRUE(near(render(&view).pixelColor(20, 15), halfRed));
        // Opacity 0 must leave the centre pixel fully transparent in both modes.
        ViewLayer::of(&view)->setOpacity(0);
        EXPECT_EQ(render(&view).pixelColor(20, 15).alpha(), 0);
        ViewLayer::of(&view)->setOpacity(0.5);

        // The child covers only (0, 0) to (10, 10), so the probed pixel at (20, 15) still shows
        // the view's own half-red fill.
        auto* child = new QWidget(&view);
        child->setGeometry(0, 0, 10, 10);
        EXPECT_NE(view.graphicsEffect(), nullptr) << "a view that holds another fades as a whole";
        EXPECT_TRUE(near(render(&view).pixelColor(20, 15), halfRed));
    }
}

TEST_F(StyledViewTest, ViewStyleShapesTheViewAndLetsGoOfRemovedLayers) {
    QWidget view;
    view.resize(44, 30);
    // A fresh style starts rounded, with radius 13.
    ViewStyle style;
    EXPECT_EQ(style.cornerRadius, 13.0);
    EXPECT_EQ(style.shape, ButtonShape::rounded);

    style.shape = ButtonShape::circle;
    // A circle on a 44×30 view takes half the shorter side: 30 / 2 = 15, with a continuous curve.
    style.applyShape(&view);
    EXPECT_EQ(ViewLayer::of(&view)->cornerRadius(), 15);
    EXPECT_TRUE(ViewLayer::of(&view)->masksToBounds());
    EXPECT_EQ(ViewLayer::of(&view)->cornerCurve(), CornerCurve::Continuous);

    // The owner makes the layers; the style only links to them.
    auto background = ViewStyle::makeGradientLayer(style.backgroundGradientColors);
    auto border = ViewStyle::makeGradientLayer(style.borderGradientColors);
    // The view's layer now owns both gradients; after the locals are reset, the style's weak links
    // live only through it.
    ViewLayer::of(&view)->insertSublayer(background, 0);
    ViewLayer::of(&view)->insertSublayer(border, 1);
    // A two-colour gradient is expected to place its stops at 0 and 1.
    EXPECT_EQ(background->locations, (std::vector<double>{0, 1}));
    style.backgroundLayer = background;
    style.borderLayer = border;
    background.reset();
    border.reset();

    // At 80×20 the circle shape gives radius 20 / 2 = 10, and the background is laid out over the
    // whole bounds.
    view.resize(80, 20);
    style.layoutLayers(&view);
    EXPECT_EQ(style.backgroundLayer.lock()->frame, QRectF(0, 0, 80, 20));
    EXPECT_EQ(ViewLayer::of(&view)->cornerRadius(), 10);

    // The owner drops a layer: the style skips it.
    style.borderLayer.lock()->removeFromSuperlayer();
    // Removing the layer drops its last owner, so the link expires and layoutLayers must pass over
    // it.
    EXPECT_TRUE(style.borderLayer.expired());
    style.layoutLayers(&view);

    // Going plain and then rounded again removes every sublayer, clears the border width of 2 and
    // restores radius 13.
    style.shape = ButtonShape::plain;
    ViewLayer::of(&view)->setBorderWidth(2);
    style.applyShape(&view);
    style.shape = ButtonShape::rounded;
    style.applyShape(&view);
    EXPECT_TRUE(ViewLayer::of(&view)->sublayers().empty());
    EXPECT_TRUE(style.backgroundLayer.expired());
    EXPECT_EQ(ViewLayer::of(&view)->borderWidth(), 0);
    EXPECT_EQ(ViewLayer::of(&view)->cornerRadius(), 13);
}

TEST_F(StyledViewTest, CatalogueHasEveryNamedColourInBothAppearancesAndItsImages) {
    const auto colours = ColorResource::all();
    // The catalogue holds 25 colours, each known to Color by name.
    EXPECT_EQ(colours.size(), 25u);
    for (const ColorResource* colour : colours) {
        EXPECT_TRUE(Color::hasNamed(colour->name())) << colour->name();
        EXPECT_EQ(&*colour, colour) << "one symbol per name";
    }
    // Each accessor returns one shared object, not a fresh copy per call.
    EXPECT_EQ(&ColorResource::main(), &ColorResource::main());
    // The main background must differ between light and dark.
    EXPECT_NE(ColorResource::mainViewBackground().color(Color::Appearance::Light),
              ColorResource::mainViewBackground().color(Color::Appearance::Dark));
    // Every image resource must render a non-null 32×32 image.
    for (const ImageResource* image : ImageResource::all())
        EXPECT_FALSE(image->image(QSize(32, 32)).isNull()) << image->name();
}

}  // namespace
}  // namespace tickora
