// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>

#include "core/CameraMove.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"

namespace {

// Runs a camera shake to its end under eight random seeds. In each frame that is off the rest
// position, the offset must be equal on all three axes and between -0.04 and 0.02, and afterwards
// the camera must be back exactly where it started.
TEST(CameraMove, ShakeJoltsEqualOnAllAxesThenRestores) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        engine::World world;
        world.MakeCurrent();
        engine::Random::InitState(seed);
        engine::GameObject& cam = engine::GameObject::Create(world, "Camera");
        cam.transform().SetLocalPosition({1, 2, 3});
        CameraMove& shake = cam.AddComponent<CameraMove>();
        world.Step();
        shake.Init(5, 10);
        // Taken before any frame runs, so the check below uses the count as Init left it.
        const int steps = shake._shakeCount;
        int moved = 0;
        for (int i = 0; i < 20; ++i) {
            world.Step();
            const glm::vec3 off = cam.transform().localPosition() - glm::vec3(1, 2, 3);
            if (off != glm::vec3(0.0f)) {
                ++moved;
                EXPECT_NEAR(off.x, off.y, 1e-5f);
                EXPECT_NEAR(off.y, off.z, 1e-5f);
                EXPECT_GE(off.x, -0.04f - 1e-6f);
                EXPECT_LE(off.x, 0.02f + 1e-6f);
            }
        }
        // Two of the counted steps leave the camera at rest, so counts of 5 to 9 give the 3 to 7
        // moved frames allowed below.
        EXPECT_EQ(moved, steps - 2) << "seed " << seed;
        EXPECT_GE(moved, 3);
        EXPECT_LE(moved, 7);
        EXPECT_EQ(cam.transform().localPosition(), glm::vec3(1, 2, 3));
        EXPECT_FALSE(shake._isShake);
    }
}

}  // namespace
