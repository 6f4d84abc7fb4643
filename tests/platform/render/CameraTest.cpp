// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

using namespace engine;

namespace {

// One camera set-up for the round trip; `name` becomes the suffix of the test's name, and `rect`
// is in fractions of the screen.
struct CameraCase {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    Rect2D rect;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

// Takes points with known camera-space coordinates out to the world, projects them, and brings
// them back, so each conversion is checked against the others and not against stored numbers.
TEST_P(CameraRoundTrip, WorldViewportScreenAndBack) {
    const CameraCase& c = GetParam();
    World world;
    world.Service<Renderer>().SetScreenSize(540, 960);
    GameObject& object = GameObject::Create(world, "Camera");
    object.transform().SetPosition(c.position);
    object.transform().SetEulerAngles(c.euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = c.orthographic;
    camera.rect = c.rect;

    const Transform& t = object.transform();
    // Points are chosen in the camera's own space, all in front of it, so local.z is the depth to
    // expect however the camera is turned.
    for (const glm::vec3 local : {glm::vec3(0, 0, 5), glm::vec3(1.5f, -2, 8), glm::vec3(-3, 1, 20)}) {
        const glm::vec3 world3 = t.TransformPoint(local);
        const glm::vec3 viewport = camera.WorldToViewportPoint(world3);
        EXPECT_NEAR(viewport.z, local.z, 1e-3f) << "z is the distance in front of the camera";
        const glm::vec3 screen = camera.WorldToScreenPoint(world3);
        const Rect2D px = camera.pixelRect();
        // Viewport coordinates run from 0 to 1 across the camera's rect, not the screen: in a
        // pixel rect 270 wide starting at x 270, viewport 0.5 lands on 405.
        EXPECT_NEAR(screen.x, px.x + viewport.x * px.w, 1e-2f);
        EXPECT_NEAR(screen.y, px.y + viewport.y * px.h, 1e-2f);
        const glm::vec3 back = camera.ScreenToWorldPoint(screen);
        // The tolerance grows with depth, as one pixel covers more of the world farther off under
        // perspective: 0.01 at z 5, 0.04 at z 20.
        EXPECT_NEAR(glm::distance(back, world3), 0.0f, 2e-3f * local.z);
        // The ray through the screen point passes through the world point.
        const Ray ray = camera.ScreenPointToRay(screen);
        // The dot product is the distance along the ray to the point nearest world3. That holds
        // only while `direction` has unit length.
        const glm::vec3 closest = ray.GetPoint(glm::dot(world3 - ray.origin, ray.direction));
        EXPECT_NEAR(glm::distance(closest, world3), 0.0f, 2e-3f * local.z);
    }
    // +x of the camera is screen right, +y screen up; straight ahead is the rect's centre.
    const glm::vec3 ahead = camera.WorldToViewportPoint(t.TransformPoint({0, 0, 10}));
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    EXPECT_GT(camera.WorldToViewportPoint(t.TransformPoint({1, 0, 10})).x, 0.5f);
    EXPECT_GT(camera.WorldToViewportPoint(t.TransformPoint({0, 1, 10})).y, 0.5f);
    // Behind the camera the distance is negative, so callers can reject it.
    EXPECT_LT(camera.WorldToViewportPoint(t.TransformPoint({0, 0, -4})).z, 0.0f);
}

// Names must be unique and made of letters and digits, since gtest builds the test names from
// them.
INSTANTIATE_TEST_SUITE_P(Cases, CameraRoundTrip,
                         ::testing::Values(CameraCase{"Plain", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
                                           CameraCase{"TiltedDown", false, {0, 9, -7}, {50, 15, 0}, {0, 0, 1, 1}},
                                           CameraCase{"Rolled", false, {2, 1, 3}, {10, -120, 30}, {0, 0, 1, 1}},
                                           CameraCase{
                                               "Inset", false, {0, 3, -3}, {30, 0, 0}, {0.5f, 0.25f, 0.5f, 0.5f}},
                                           CameraCase{"Orthographic", true, {0, 5, -5}, {45, 0, 0}, {0, 0, 1, 1}}),
                         [](const ::testing::TestParamInfo<CameraCase>& p) { return std::string(p.param.name); });

TEST(Camera, MainPrefersTheTaggedCameraAndFollowsActivation) {
    World world;
    GameObject& a = GameObject::Create(world, "A");
    a.AddComponent<Camera>().depth = -1;
    GameObject& b = GameObject::Create(world, "B");
    b.AddComponent<Camera>().depth = 5;
    // With no tag in play the lower depth wins: A at -1 before B at 5. The tag then outranks
    // depth, and only while its object is active.
    EXPECT_EQ(&Camera::main()->gameObject(), &a);
    b.SetTag("MainCamera");
    EXPECT_EQ(&Camera::main()->gameObject(), &b);
    b.SetActive(false);
    EXPECT_EQ(&Camera::main()->gameObject(), &a);
    // Switching B off takes its camera out of the renderer's list, not just out of the choice of
    // main.
    ASSERT_EQ(world.Service<Renderer>().cameras().size(), 1u);
    // Two tagged at one depth: the one drawn first, the earlier switched on.
    GameObject& c = GameObject::Create(world, "C");
    c.AddComponent<Camera>().depth = 2;
    c.SetTag("MainCamera");
    // B was created before C but is switched on again after it, so at equal depth C counts as the
    // earlier one. Raising C to 3 lets B win by depth.
    b.SetActive(true);
    b.GetComponent<Camera>()->depth = 2;
    EXPECT_EQ(&Camera::main()->gameObject(), &c);
    c.GetComponent<Camera>()->depth = 3;
    EXPECT_EQ(&Camera::main()->gameObject(), &b);
}

}  // namespace
