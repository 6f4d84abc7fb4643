// SPDX-License-Identifier: MIT
#include "enemies/Obstacles.h"

#include <cmath>

#include "enemies/ObstaclesBox.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

using Enums::ShuAnimName;

// Turns a mover's arrival into the impact animation of the struck side. PlayHuaPanAnim takes the
// obstacle's local yaw, has ImpactSide look the side up by direction and quarter turn, keeps the
// result in shuAnimName and plays the state of that name. The kept side is also the fallback, so
// an arrival the table can't place plays the last side again.
ShuAnimName Obstacles::ImpactSide(int moveDirection, float yaw, ShuAnimName previous) {
    // Rows: mover direction 0 (−x), 1 (+x), 2 (+z), 3 (−z); columns: yaw 0, 90, 180, 270.
    static constexpr ShuAnimName kSides[4][4] = {
        {ShuAnimName::Left, ShuAnimName::Up, ShuAnimName::Right, ShuAnimName::Down},
        {ShuAnimName::Right, ShuAnimName::Down, ShuAnimName::Left, ShuAnimName::Up},
        {ShuAnimName::Up, ShuAnimName::Right, ShuAnimName::Down, ShuAnimName::Left},
        {ShuAnimName::Down, ShuAnimName::Left, ShuAnimName::Up, ShuAnimName::Right},
    };
    if (moveDirection < 0 || moveDirection > 3) return previous;
    float normalised = std::fmod(yaw, 360.0f);
    // fmod keeps the sign of the yaw, so -90 is brought to 270 here.
    if (normalised < 0) normalised += 360.0f;
    // Yaws read back from a rotation carry rounding; a quarter turn within half a degree counts.
    const float quarter = std::round(normalised / 90.0f);
    if (std::fabs(normalised - quarter * 90.0f) > 0.5f) return previous;
    // A yaw of 359.8 rounds to quarter 4, and the remainder wraps it back to column 0.
    return kSides[moveDirection][static_cast<int>(quarter) % 4];
}

void Obstacles::PlayHuaPanAnim(int moveDirection) {
    engine::Animator* anim = shuAnim.Get();
    if (!anim) return;
    shuAnimName = ImpactSide(moveDirection, transform().localEulerAngles().y, shuAnimName);
    anim->Play(game::EnumName(shuAnimName));
}

ObstaclesBox* Obstacles::box() const { return gameObject().GetComponentInChildren<ObstaclesBox>(true); }
