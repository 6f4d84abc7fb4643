// SPDX-License-Identifier: MIT
#include "run/Ghost.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "run/GhostEffect.h"
#include "run/PlayerControl.h"

GhostEffect* Ghost::cachedGhostEffect() {
    if (!m_GhostEffectCOM) m_GhostEffectCOM = gameObject().GetComponent<GhostEffect>();
    return m_GhostEffectCOM;
}

PlayerControl* Ghost::playerControl() {
    if (!_playerControl) _playerControl = PlayerControl::instance();
    return _playerControl;
}

void Ghost::Update() {
    PlayerControl* hero = playerControl();
    if (!hero) return;
    if (!hero->moveBoolIng) {
        time = 0;
        return;
    }
    // A strike's slow motion holds the hero nearly still: images made then would pile up
    // on one spot and fade twelve times slower, a white smear instead of a few ghosts.
    if (engine::Time::timeScale() < 1.0f) return;
    time += 1;
    if (time < createTime) return;
    time = 0;
    if (GhostEffect* effect = cachedGhostEffect())
        effect->CreateGhostEffectObject(glm::vec4(1.0f), fresnelStrength, fresnelColorStrength, alpha, fadeoutTime,
                                        mainTexStrength);
}
