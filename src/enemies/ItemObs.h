// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Enums.h"
#include "core/Pooled_BehaviorUnit.h"
#include "enemies/ItemObs0.h"
#include "enemies/ItemObs1.h"
#include "enemies/ItemObs2.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine
class Obstacles;

// A moving hazard of the board, of one of three kinds: a blade that spins and shuttles
// (`ItemObs0`), spikes that rise and sink (`ItemObs1`), a plate that sinks, turns, rises
// and sends the hero on in its new direction (`ItemObs2`). The hero's hit volume decides
// contact; this class moves the parts, switches the dangerous volume and aims the plate.
// Taken from the item-obstacle pool for one level; Init() readies it from the marker's
// settings each time.
class ItemObs : public Pooled_BehaviorUnit {
public:
    Enums::ItemObsType itemObsType = Enums::ItemObsType::ItemObs0;
    ItemObs0 itemObs0;
    ItemObs1 itemObs1;
    ItemObs2 itemObs2;

    engine::Ref<engine::Transform> moveObj;    // the part that moves
    engine::Ref<engine::Collider> mCollider;   // the dangerous or active volume; off while sunk
    engine::Ref<engine::Transform> rotateObj;  // the spinning part of a blade
    glm::quat quStart{1, 0, 0, 0};

    // Blade
    glm::vec3 item0Start{0.0f}, item0End{0.0f};
    glm::vec3 direction{0.0f};
    glm::vec3 rotateN{0, 1, 0}, _rotateN{0, -1, 0};
    glm::vec3 _item0End{0.0f};
    int pointIndex = 0;

    // Spikes
    glm::vec3 diciUp{0, 0.25f, 0}, diciDown{0, -0.25f, 0};
    float topStopTime = 0, downStopTime = 0;  // frames
    bool diciUpBool = false, diciUpStopBool = false, diciDownBool = false, diciDownStopBool = false;
    int diciTime = 0;

    // Turn plate
    float localEulerAnglesY = 0;
    int moveDirection = 0;
    std::array<glm::vec3, 4> directionList{glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1),
                                           glm::vec3(0, 0, -1)};
    engine::Ref<Obstacles> obstacles;
    float desObst = 1.0f;
    glm::quat turnQu{1, 0, 0, 0};
    glm::vec3 endPoint{0.0f};
    float diriTime = 0;
    float dirTopStopTime = 0, dirDownStopTime = 0;  // frames
    bool diriUpBool = false, diriUpStopBool = true, diriDownBool = false, diriDownStopBool = false;
    glm::vec3 diriUp{0, 0.15f, 0}, diriDown{0, -0.25f, 0};
    std::array<glm::vec3, 4> vector3List{glm::vec3(0, 0, 0), glm::vec3(0, 90, 0), glm::vec3(0, 180, 0),
                                         glm::vec3(0, 270, 0)};
    glm::vec3 upR{0, 0.3f, 0};

    // Readies the piece after its kind and settings were copied from the marker.
    void Init();
    // The hero's volume touched a turn plate: the hero is placed on it and sent on.
    void Turn();
    void ShowHideBox(bool _show);
    // The plate's aim from its current heading (run 0.4 s after set-up and after each turn).
    void TurnInitNow();

    // The hero's hit volume touched `other`: raised spikes and blades cost the hero all its
    // health, a plate turns it. Only objects tagged "ItemObs" and only while the run is not
    // over; true when `other` was an item-obstacle part.
    static bool HeroTouched(engine::GameObject& other);

protected:
    void OnUpdate() override;

private:
    void UpdateBlade();
    void UpdateSpikes();
    void UpdatePlate();
    void TurnPlate();
    engine::Routine TurnInit();
    // Moves `obj` locally toward `target` by `step`; true once within 0.01.
    static bool LocalMoveToward(engine::Transform& obj, const glm::vec3& target, float step);
    // The obstacle of an impact kind whose box the ray from `origin` strikes, or null.
    Obstacles* ImpactObstacleAhead(const glm::vec3& origin) const;
};
