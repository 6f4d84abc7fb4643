// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>

#include "enemies/AiBullet.h"
#include "enemies/ItemObs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "run/HeroTestBoard.h"
#include "run/PlayerTrigger.h"

namespace {

using herotest::HeroBoard;

// What the hero's volume does with what touches it, by the touched piece's tag and kind.
TEST(PlayerTrigger, HazardsByTagAndKind) {
    // A kind is put on the touched piece itself, a parentKind on its holder, so both places where
    // the trigger may find an ItemObs are covered. The last two fields are the expected results.
    struct Case {
        const char* tag;
        std::optional<Enums::ItemObsType> kind, parentKind;
        bool grenade;
        bool gameOver;
        bool kills, turns;
    };
    using K = Enums::ItemObsType;
    // The same ItemObs1 kills under the ItemObs tag, does nothing once gameOver is set, and does
    // nothing under the AIEnemy tag: tag and run state are decided as well as the kind.
    for (const Case& c : {Case{"ItemObs", K::ItemObs1, std::nullopt, false, false, true, false},
                          Case{"ItemObs", K::ItemObs2, std::nullopt, false, false, false, true},
                          Case{"ItemObs", std::nullopt, K::ItemObs0, false, false, true, false},
                          Case{"ItemObs", K::ItemObs1, std::nullopt, false, true, false, false},
                          Case{"Grenade", std::nullopt, std::nullopt, true, false, false, false},
                          Case{"AIEnemy", K::ItemObs1, std::nullopt, false, false, false, false}}) {
        HeroBoard board;
        PlayerControl& pc = *board.hero;
        pc.gameOver = c.gameOver;
        engine::GameObject& holder = engine::GameObject::Create(board.world, "Holder");
        engine::GameObject& other = engine::GameObject::Create(board.world, "Other", &holder.transform());
        other.SetTag(c.tag);
        auto& collider = other.AddComponent<engine::BoxCollider>(glm::vec3(1));
        ItemObs* plate = nullptr;
        if (c.kind) {
            plate = &other.AddComponent<ItemObs>();
            plate->itemObsType = *c.kind;
            // Each plate gets this target, also the killing one, so the check below proves that
            // only ItemObs2 passes it on to the hero.
            plate->endPoint = {1.5f, 0, 4.5f};
        }
        if (c.parentKind) holder.AddComponent<ItemObs>().itemObsType = *c.parentKind;
        // The bullet sits on the holder while the tag and collider are on the child, so the
        // trigger has to look upwards to find it.
        AiBullet* grenade = c.grenade ? &holder.AddComponent<AiBullet>() : nullptr;
        if (grenade) grenade->front = true;
        // The handler is called directly with the collider, so no physics step or real overlap is
        // needed.
        pc.moveObj->GetComponentInChildren<PlayerTrigger>()->OnTriggerEnter(collider);
        EXPECT_EQ(pc.dieBool, c.kills) << c.tag;
        EXPECT_EQ(pc.endPoint == glm::vec3(1.5f, 0, 4.5f), c.turns) << c.tag;  // a plate sends the hero on
        if (grenade) {
            EXPECT_FALSE(grenade->front) << "the grenade went off";
        }
    }
}

}  // namespace

namespace {

// Enemy cones find the hero with rays on the default layers; the hero's own cone casts
// from inside the hero and must see past its own volumes.
TEST(PlayerTrigger, HeroVolumesAreSeenFromOutsideButNotFromTheRayPoint) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    // The attack box is on only during a slide. It is switched on by hand so that the rays have to
    // get past it too.
    pc.attackBox()->SetEnabled(true);
    // Brings the physics shapes up to the current transforms; no frame runs between this setup and
    // the ray queries.
    engine::Physics::SyncTransforms();
    const glm::vec3 from = pc.rayPoint->transform().position();
    for (glm::vec3 dir : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)})
        EXPECT_FALSE(engine::Physics::Raycast(from, dir, 5.0f)) << dir.x << "," << dir.z;
    engine::RaycastHit hit;
    // Starts outside at x = -3 and reaches x = 2, so it crosses the hero standing at the origin.
    ASSERT_TRUE(engine::Physics::Raycast({-3, 0.5f, 0}, {1, 0, 0}, 5.0f, engine::Physics::kDefaultRaycastLayers, hit));
    EXPECT_TRUE(hit.gameObject()->CompareTag("Player"));
    EXPECT_NE(hit.gameObject()->GetComponent<PlayerTrigger>(), nullptr);
}

}  // namespace
