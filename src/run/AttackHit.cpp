// SPDX-License-Identifier: MIT
#include "run/AttackHit.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

// The box carries no damage of its own: damage belongs to the vision cone, so an enemy
// passed through is struck once, by the cone, and never twice.
void AttackHit::OnTriggerEnter(engine::Collider& /*other*/) {}

void AttackHit::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag("AIEnemy")) return;
}

void AttackHit::OnTriggerExit(engine::Collider& /*other*/) {}
