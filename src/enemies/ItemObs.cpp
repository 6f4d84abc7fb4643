// SPDX-License-Identifier: MIT
#include "enemies/ItemObs.h"

#include <cmath>

#include "config/DatasInfo.h"
#include "enemies/HazardLayers.h"
#include "enemies/Obstacles.h"
#include "enemies/ObstaclesBox.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "run/PlayerControl.h"

namespace {
// Drives one board hazard: Init sets the start pose and phase flags of its kind, and OnUpdate
// hands each frame to that kind's update method. Spikes and plate run a cycle of hold up, sink,
// hold down and rise, where each phase clears its own flag and sets the next. A plate also turns
// at the bottom, and a delayed ray cast then stores the heading and end point that Turn later
// gives to the hero. HeroTouched is the way in from the hero's side and picks between killing and
// turning.
constexpr float kRayLength = 100.0f;
constexpr float kArrived = 0.01f;

int RayLayers() { return DatasInfo::Current().layerMask; }
}  // namespace

void ItemObs::Init() {
    // The cycle switches the volume off while sunk, so a reused piece may arrive with it disabled.
    ShowHideBox(true);
    switch (itemObsType) {
        case Enums::ItemObsType::ItemObs0:
            if (moveObj) {
                moveObj->SetLocalPosition(glm::vec3(0.0f));
                // Read as a world position only after the local reset, because UpdateBlade moves
                // between world points.
                item0Start = moveObj->position();
            }
            if (rotateObj) rotateObj->SetLocalRotation(quStart);
            // A blade without a far end shuttles nowhere: it stays where it stands.
            item0End = itemObs0.endObj ? itemObs0.endObj->position() : item0Start;
            // The current target, swapped at each arrival; pointIndex 0 means heading for the far
            // end, 1 means heading back.
            _item0End = item0End;
            pointIndex = 0;
            direction = itemObs0.direction ? rotateN : _rotateN;
            break;
        case Enums::ItemObsType::ItemObs1:
            if (moveObj) moveObj->SetLocalPosition(diciUp);
            // Seconds become a count of updates at 60 per second: 1.5 gives 90. The counter goes
            // up once per update, so the real hold follows the frame rate.
            topStopTime = itemObs1.topStopTime * 60.0f;
            downStopTime = itemObs1.downStopTime * 60.0f;
            diciUpBool = diciDownBool = diciDownStopBool = false;
            // Moving spikes start in the upper hold; with upDownBool off no phase is set and they
            // stay at diciUp.
            diciUpStopBool = itemObs1.upDownBool;
            diciTime = 0;
            break;
        case Enums::ItemObsType::ItemObs2:
            if (moveObj) moveObj->SetLocalPosition(diriUp);
            dirTopStopTime = itemObs2.topStopTime * 60.0f;
            dirDownStopTime = itemObs2.downStopTime * 60.0f;
            diriUpBool = diriDownBool = diriDownStopBool = false;
            diriUpStopBool = itemObs2.direction;
            diriTime = 0;
            // Needed here too, since a plate that never turns still has to aim once.
            StartCoroutine(TurnInit());
            break;
    }
}

void ItemObs::ShowHideBox(bool _show) {
    if (engine::Collider* c = mCollider.Get()) c->SetEnabled(_show);
}

void ItemObs::OnUpdate() {
    switch (itemObsType) {
        case Enums::ItemObsType::ItemObs0: UpdateBlade(); break;
        case Enums::ItemObsType::ItemObs1: UpdateSpikes(); break;
        case Enums::ItemObsType::ItemObs2: UpdatePlate(); break;
    }
}

// Snapping to the target when the rest is no longer than the step prevents overshoot, and with a
// step of zero or more it also avoids dividing by a zero distance.
bool ItemObs::LocalMoveToward(engine::Transform& obj, const glm::vec3& target, float step) {
    const glm::vec3 from = obj.localPosition();
    const glm::vec3 delta = target - from;
    const float distance = glm::length(delta);
    obj.SetLocalPosition(distance <= step ? target : from + delta / distance * step);
    return glm::length(target - obj.localPosition()) < kArrived;
}

void ItemObs::UpdateBlade() {
    const float dt = engine::Time::deltaTime();
    // Comes before the moveBool check so that a blade standing still keeps spinning; rotateSpeed
    // 10 gives 100 degrees per second.
    if (rotateObj) rotateObj->Rotate(direction * dt * itemObs0.rotateSpeed * 10.0f);
    if (!itemObs0.moveBool || !moveObj) return;
    const glm::vec3 from = moveObj->position();
    const glm::vec3 delta = _item0End - from;
    const float distance = glm::length(delta);
    const float step = itemObs0.moveSpeed * 0.3f * dt;
    moveObj->SetPosition(distance <= step ? _item0End : from + delta / distance * step);
    if (glm::length(_item0End - moveObj->position()) < kArrived) {
        if (pointIndex == 1) {
            _item0End = item0End;
            pointIndex = 0;
        } else {
            _item0End = item0Start;
            pointIndex = 1;
        }
    }
}

void ItemObs::UpdateSpikes() {
    if (!itemObs1.upDownBool || !moveObj) return;
    const float step = itemObs1.speed * 0.5f * engine::Time::deltaTime();
    if (diciUpStopBool) {
        ++diciTime;
        if (topStopTime <= static_cast<float>(diciTime)) {
            diciTime = 0;
            diciUpStopBool = false;
            diciDownBool = true;
        }
    }
    // The flag is tested first, so the part moves only in this phase. At speed 1 the 0.5 units
    // from diciUp to diciDown take about one second.
    if (diciDownBool && LocalMoveToward(*moveObj, diciDown, step)) {
        // Switched off only at the bottom and on again before the rise begins, so the spikes stay
        // deadly during both movements.
        ShowHideBox(false);
        diciTime = 0;
        diciDownBool = false;
        diciDownStopBool = true;
    }
    if (diciDownStopBool) {
        ++diciTime;
        // The counter is raised before this test, so a hold of 0 ends on its first update.
        if (downStopTime <= static_cast<float>(diciTime)) {
            diciTime = 0;
            diciDownStopBool = false;
            diciUpBool = true;
        }
    }
    if (diciUpBool) {
        ShowHideBox(true);
        if (LocalMoveToward(*moveObj, diciUp, step)) {
            diciTime = 0;
            diciUpBool = false;
            diciUpStopBool = true;
        }
    }
}

void ItemObs::UpdatePlate() {
    if (!itemObs2.direction || !moveObj) return;
    const float step = itemObs2.speed * 0.5f * engine::Time::deltaTime();
    if (diriUpStopBool) {
        diriTime += 1;
        if (dirTopStopTime <= diriTime) {
            diriTime = 0;
            diriUpStopBool = false;
            diriDownBool = true;
        }
    }
    if (diriDownBool && LocalMoveToward(*moveObj, diriDown, step)) {
        // The turn waits until the plate is fully down, and the volume goes off in the same
        // update.
        TurnPlate();
        diriTime = 0;
        ShowHideBox(false);
        diriDownBool = false;
        diriDownStopBool = true;
    }
    if (diriDownStopBool) {
        diriTime += 1;
        if (dirDownStopTime <= diriTime) {
            diriTime = 0;
            diriDownStopBool = false;
            diriUpBool = true;
        }
    }
    if (diriUpBool) {
        ShowHideBox(true);
        if (LocalMoveToward(*moveObj, diriUp, step)) {
            diriTime = 0;
            diriUpBool = false;
            diriUpStopBool = true;
        }
    }
}

void ItemObs::TurnPlate() {
    if (itemObs2.sequence) {
        // Rounding keeps small angle errors from adding up over many turns: 89.9999 becomes 90,
        // then 180. From 270 the sum of 360 wraps to 0.
        float yaw = std::round(transform().localEulerAngles().y) + 90.0f;
        yaw = std::fmod(yaw, 360.0f);
        if (yaw < 0) yaw += 360.0f;
        transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    } else {
        transform().SetLocalEulerAngles(vector3List[static_cast<size_t>(engine::Random::Range(0, 4))]);
    }
    StartCoroutine(TurnInit());
}

engine::Routine ItemObs::TurnInit() {
    co_await engine::WaitForSeconds{0.4f};
    TurnInitNow();
}

void ItemObs::TurnInitNow() {
    float yaw = std::fmod(transform().localEulerAngles().y, 360.0f);
    if (yaw < 0) yaw += 360.0f;
    localEulerAnglesY = yaw;
    // The remainder folds a yaw just under a full circle back to the first quarter: 359.9 rounds
    // to 4, which becomes 0.
    const int quarter = static_cast<int>(std::round(yaw / 90.0f)) % 4;
    // A heading more than about half a degree off a quarter turn leaves moveDirection as it was.
    if (std::fabs(yaw - std::round(yaw / 90.0f) * 90.0f) < 0.5f) {
        // Indexed by quarter, giving an index into directionList: yaw 0 aims along -z, 90 along
        // -x, 180 along +z and 270 along +x.
        static constexpr int kDirectionOfYaw[4] = {3, 0, 2, 1};
        moveDirection = kDirectionOfYaw[quarter];
    }

    const glm::vec3 origin = transform().position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin + upR, directionList[static_cast<size_t>(moveDirection)], kRayLength,
                                  RayLayers(), hit))
        return;
    if (hit.distance < 1.0f) return;
    engine::GameObject* struck = hit.gameObject();
    if (!struck) return;
    ObstaclesBox* box = struck->GetComponent<ObstaclesBox>();
    if (box) desObst = box->desObst;
    const glm::vec3 struckPos = struck->transform().position();
    if (struck->CompareTag(game::EnumName(Enums::Obst::Obstacle))) {
        if (box && box->obstacles && box->obstacles->HasImpact()) obstacles = box->obstacles.Get();
        // The hero stops desObst short of the struck face and lines up with the obstacle's centre
        // on the other axis. Heading -x with a hit at x = -2 and desObst 1 gives x = -1.
        switch (moveDirection) {
            case 0: endPoint = {hit.point.x + desObst, 0, struckPos.z}; break;
            case 1: endPoint = {hit.point.x - desObst, 0, struckPos.z}; break;
            case 2: endPoint = {struckPos.x, 0, hit.point.z - desObst}; break;
            default: endPoint = {struckPos.x, 0, hit.point.z + desObst}; break;
        }
    } else if (struck->CompareTag(game::EnumName(Enums::Obst::Boundary))) {
        // Sideways the end is fixed at x = -3 or 3; along z it lies 0.75 before the boundary, so a
        // hit at z = 10 gives 9.25. The other axis keeps the ray's own line.
        switch (moveDirection) {
            case 0: endPoint = {-3, 0, hit.point.z}; break;
            case 1: endPoint = {3, 0, hit.point.z}; break;
            case 2: endPoint = {hit.point.x, 0, hit.point.z - 0.75f}; break;
            default: endPoint = {hit.point.x, 0, hit.point.z + 0.75f}; break;
        }
    }
    // Indexed by moveDirection, not by quarter; the result is half a turn away from the plate's
    // own yaw.
    static constexpr float kYawOfDirection[4] = {-90.0f, 90.0f, 0.0f, 180.0f};
    turnQu = engine::Transform::EulerToQuat({0.0f, kYawOfDirection[moveDirection], 0.0f});
}

// Casts afresh at the moment of contact instead of using the result stored by TurnInitNow, so it
// finds what stands ahead now.
Obstacles* ItemObs::ImpactObstacleAhead(const glm::vec3& origin) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, directionList[static_cast<size_t>(moveDirection)], kRayLength, RayLayers(),
                                  hit))
        return nullptr;
    engine::GameObject* struck = hit.gameObject();
    ObstaclesBox* box = struck ? struck->GetComponent<ObstaclesBox>() : nullptr;
    if (!box || !box->obstacles || !box->obstacles->HasImpact()) return nullptr;
    return box->obstacles.Get();
}

void ItemObs::Turn() {
    PlayerControl* hero = PlayerControl::instance();
    if (!hero) return;
    const glm::vec3 origin = transform().position();
    // The hero keeps the struck box of a pushed obstacle ahead, which leads back to it.
    Obstacles* ahead = ImpactObstacleAhead(origin);
    ObstaclesBox* box = ahead ? ahead->box() : nullptr;
    // Null is assigned as well, which drops an obstacle the hero kept from an earlier move.
    hero->obstacles = box ? &box->gameObject() : nullptr;
    // Centres the hero on the plate first, because endPoint was worked out from a ray through that
    // centre.
    if (hero->moveObj) hero->moveObj->transform().SetPosition(origin);
    hero->QuMoveObj(turnQu);
    hero->endPoint = endPoint;
}

bool ItemObs::HeroTouched(engine::GameObject& other) {
    PlayerControl* hero = PlayerControl::instance();
    if (!hero || !other.CompareTag(game::HazardLayers::kItemObsTag) || hero->gameOver) return false;
    if (ItemObs* own = other.GetComponent<ItemObs>()) {
        if (own->itemObsType == Enums::ItemObsType::ItemObs1) {
            // Passing the hero's whole current health as the loss makes the hit cost all of it.
            hero->ReduceBloodVolume(hero->bloodVolume);
            return true;
        }
        if (own->itemObsType == Enums::ItemObsType::ItemObs2) {
            own->Turn();
            return true;
        }
    }
    // A blade is recognised through the parent of the touched object, while spikes and plates
    // carry ItemObs on the touched object itself.
    engine::Transform* parent = other.transform().parent();
    ItemObs* blade = parent ? parent->gameObject().GetComponent<ItemObs>() : nullptr;
    if (blade && blade->itemObsType == Enums::ItemObsType::ItemObs0) {
        hero->ReduceBloodVolume(hero->bloodVolume);
        return true;
    }
    return false;
}
