// SPDX-License-Identifier: MIT
#include "enemies/ObstaclesBox.h"

#include "enemies/Obstacles.h"

// Copies the stand-off from the obstacle's record shortly after each enable; with no obstacle or
// record, desObst keeps its present value.
void ObstaclesBox::ReadStandOff() {
    if (Obstacles* o = obstacles.Get(); o && o->obstaclesInfo) desObst = o->obstaclesInfo->des;
}

void ObstaclesBox::OnEnable() { StartCoroutine(WaitAndRead()); }

engine::Routine ObstaclesBox::WaitAndRead() {
    co_await engine::WaitForSeconds{0.01f};
    ReadStandOff();
}
