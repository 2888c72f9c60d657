/*
 * Checks circleImage with a 30-point red circle: its size, a solid centre, colour reaching the top
 * edge's middle, clear corners, and null images for zero and negative diameters.
 */
#include <gtest/gtest.h>

#include "tuner/TunerImages.h"

namespace tickora {
namespace {

TEST(CircleImageTest, AFilledCircleOfTheColourClearAtTheCorners) {
    const QImage image = circleImage(Qt::red, 30);
    ASSERT_EQ(image.size(), QSize(30, 30));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(15, 1).red(), 255) << "the circle reaches the edge's middle";
    // (3, 3) is clear as well, because it lies about 16 points from the centre (15, 15), which is
    // beyond the radius of 15.
    for (const QPoint corner : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 29), QPoint(29, 29), QPoint(3, 3)})
        EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
    EXPECT_TRUE(circleImage(Qt::red, 0).isNull());
    EXPECT_TRUE(circleImage(Qt::red, -4).isNull());
}

}  // namespace
}  // namespace tickora
