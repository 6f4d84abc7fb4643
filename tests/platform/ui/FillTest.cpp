// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuild.h"

namespace {

using engine::Image;

// Each case fills a 100 x 100 image by one method, origin, direction and amount, then checks the
// geometry the image draws. The parameterised test sets up the image, rebuilds the canvas so that
// its draw list is filled, and hands that list to a measuring helper. The helper adds up the
// triangles into a share of the square and a centre of mass. The two together pin down how much is
// covered and on which side, without depending on how the shape is cut into triangles, as long as
// none overlap.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    float area;          // share of the rectangle covered
    glm::vec2 centroid;  // of the covered part, in the 100 x 100 rectangle's own units (0..100)
};

// Covered area and centroid of the triangles the image drew, relative to its rectangle.
struct Coverage {
    float area = 0;
    glm::vec2 centroid{0};
};

// Takes each three vertices as one triangle. The absolute cross product makes winding irrelevant,
// and each triangle's centroid counts by its area. With nothing drawn, both results stay zero.
Coverage Measure(engine::Draw2D& list, glm::vec2 origin) {
    Coverage c;
    const auto& v = list.vertices();
    glm::vec2 weighted{0};
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i].position - origin, b = v[i + 1].position - origin, d = v[i + 2].position - origin;
        const float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        c.area += area;
        weighted += area * (a + b + d) / 3.0f;
    }
    // The division needs the area in square units, so it comes before the area is turned into a
    // share.
    if (c.area > 0) c.centroid = weighted / c.area;
    c.area /= 100.0f * 100.0f;
    return c;
}

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, CoversTheFilledShareOfTheRectangleFromItsOrigin) {
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    canvas.SetPixelSize({720, 1280});
    Image& image = engine::CreateImage(world, "Fill", &canvas.transform(), "", {100, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(GetParam().method);
    image.SetFillOrigin(GetParam().origin);
    image.SetFillClockwise(GetParam().clockwise);
    image.SetFillAmount(GetParam().amount);
    canvas.Rebuild();
    // A 100 x 100 image centred on 720 x 1280 has its lower left corner at (360 - 50, 640 - 50).
    const Coverage c = Measure(canvas.drawList(), {310, 590});
    EXPECT_NEAR(c.area, GetParam().area, 1e-4f);
    // An empty fill has no centroid to compare.
    if (GetParam().area > 0) {
        EXPECT_NEAR(c.centroid.x, GetParam().centroid.x, 0.05f);
        EXPECT_NEAR(c.centroid.y, GetParam().centroid.y, 0.05f);
    }
}

using M = Image::FillMethod;
using O = Image::FillOrigin;
// A tenth of a full turn from the top covers a thin triangle: tan(36°) / 8 of the square.
const float kTenth = std::tan(36.0f * std::numbers::pi_v<float> / 180.0f) / 8.0f;
// The triangle's corners are (50, 50), (50, 100) and (50 + 50 tan 36°, 100), so the mean x is
// about 62.1 and the mean y is 250 / 3.
const float kTenthX = (50.0f + 50.0f + 50.0f + 50.0f * std::tan(36.0f * std::numbers::pi_v<float> / 180.0f)) / 3.0f;

// Y points up, so filling half clockwise from the bottom covers the left side, with its centroid
// at (25, 50).
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    ::testing::Values(FillCase{"leftThird", M::Horizontal, O::Left, true, 0.3f, 0.3f, {15, 50}},
                      FillCase{"fromRight", M::Horizontal, O::Right, true, 0.25f, 0.25f, {87.5f, 50}},
                      FillCase{"upFromBottom", M::Vertical, O::Bottom, true, 0.6f, 0.6f, {50, 30}},
                      FillCase{"downFromTop", M::Vertical, O::Top, true, 0.5f, 0.5f, {50, 75}},
                      FillCase{"empty", M::Horizontal, O::Left, true, 0.0f, 0.0f, {0, 0}},
                      FillCase{"radialEighth", M::Radial360, O::Top, true, 0.125f, 0.125f, {200.0f / 3, 250.0f / 3}},
                      FillCase{
                          "radialEighthCcw", M::Radial360, O::Top, false, 0.125f, 0.125f, {100.0f / 3, 250.0f / 3}},
                      FillCase{"radialTenth", M::Radial360, O::Top, true, 0.1f, kTenth, {kTenthX, 250.0f / 3}},
                      FillCase{"radialQuarter", M::Radial360, O::Top, true, 0.25f, 0.25f, {75, 75}},
                      FillCase{"radialHalfFromBottom", M::Radial360, O::Bottom, true, 0.5f, 0.5f, {25, 50}},
                      FillCase{"radialFull", M::Radial360, O::Top, true, 1.0f, 1.0f, {50, 50}},
                      FillCase{"clampedAboveOne", M::Radial360, O::Right, true, 1.7f, 1.0f, {50, 50}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
