// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "enemies/EfItem.h"
#include "enemies/PoolOwner.h"

// Hands out the run's effects by index (0 enemy death, 1 strike, 2 world coin, 3 interface
// coin, 4 and 5 floating numbers, 6 glow, 7 poison, 8 mortar marker, 9 explosion, 10 and 11
// ice break, 13 grenade blast, 14 to 16 pick-ups, 17 strike of the fifth weapon, 18 to 20
// prop breaks, 21 muzzle flash, 22 self-destruct blast, 23 bomb marker, 24 bomb blast), and
// pays coin bursts. Lives as long as the run scene.
class EfPool : public game::PoolOwner<EfPool, EfItem> {
public:
    static constexpr const char* kOwnerName = "EfPool";
    static constexpr int kWorldCoin = 2;
    static constexpr int kUICoin = 3;
    static constexpr int kHitSparks = 25;  // where a strike lands on an enemy

    glm::quat qu180 = engine::Transform::EulerToQuat({-180, 0, 0});
    glm::quat qu17 = engine::Transform::EulerToQuat({-49, 370, -104});
    glm::vec3 startV17{0, 0, 0.85f};
    glm::quat qu1 = engine::Transform::EulerToQuat({0, 40, 0});

    // Effect `index` at `_startV3`, under `_target` when given, showing or carrying `_bloodNum`.
    engine::GameObject* CreateItem(int index, const glm::vec3& _startV3, engine::Transform* _target, int _bloodNum,
                                   bool addBloodNum);
    // A world burst of `count` coins around `_startPos`; with `_ac` every coin then flies to
    // the hero and banks `_num` / `count` (calling `_ac` as it arrives).
    void Create(int _index, const glm::vec3& _startPos, int count, double _num, std::function<void()> _ac);
    // An interface burst of `count` coins from `startPos` to `endPos`; each arrival adds
    // `_num` / `count` to the money of the save record (index 3) and calls `ac`.
    void CreateUI(int _id, const glm::vec3& startPos, engine::GameObject* endPos, int count, double _num,
                  std::function<void()> ac);

private:
    bool pulsing_ = false;
};
