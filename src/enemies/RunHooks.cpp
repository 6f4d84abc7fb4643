// SPDX-License-Identifier: MIT
#include "enemies/RunHooks.h"

namespace game {

// Passes static calls on to whatever hooks the single shared instance holds, which is built on
// first use. Each forwarding call looks its hook up anew, so a replaced hook takes effect from the
// next call. The test before each call is needed because calling an empty std::function throws.
RunHooks& RunHooks::instance() {
    static RunHooks hooks;
    return hooks;
}

// Overwrites the instance in place: references to it stay valid, while every hook becomes unset.
void RunHooks::Reset() { instance() = RunHooks{}; }

engine::Transform* RunHooks::HeroMoveObj() {
    auto& h = instance();
    return h.heroMoveObj ? h.heroMoveObj() : nullptr;
}

engine::Transform* RunHooks::HeroRayPoint() {
    auto& h = instance();
    return h.heroRayPoint ? h.heroRayPoint() : nullptr;
}

// An unset hook reads the same as a hero with no blood left, so callers can't tell the two apart
// by this value.
float RunHooks::HeroBloodVolume() {
    auto& h = instance();
    return h.heroBloodVolume ? h.heroBloodVolume() : 0.0f;
}

void RunHooks::HeroReduceBloodVolume(float amount) {
    if (auto& h = instance(); h.heroReduceBloodVolume) h.heroReduceBloodVolume(amount);
}

bool RunHooks::HeroGameOver() {
    auto& h = instance();
    // The left test short-circuits, so an unset hook means the game is still on.
    return h.heroGameOver && h.heroGameOver();
}

void RunHooks::HeroSetEndPoint(const glm::vec3& point) {
    if (auto& h = instance(); h.heroSetEndPoint) h.heroSetEndPoint(point);
}

void RunHooks::HeroSetObstacles(Obstacles* obstacles) {
    if (auto& h = instance(); h.heroSetObstacles) h.heroSetObstacles(obstacles);
}

void RunHooks::HeroQuMoveObj(const glm::quat& rotation) {
    if (auto& h = instance(); h.heroQuMoveObj) h.heroQuMoveObj(rotation);
}

bool RunHooks::RunPaused() {
    auto& h = instance();
    return h.runPaused && h.runPaused();
}

int RunHooks::LayerMask() {
    auto& h = instance();
    return h.layerMask ? h.layerMask() : kDefaultLayerMask;
}

glm::vec4 RunHooks::ColorList(int index) {
    // A set hook gets the index unchecked; without one, any index but 0, even a negative one,
    // gives the faint colour.
    if (auto& h = instance(); h.colorList) return h.colorList(index);
    // A fresh green for heals, fading to a faint one.
    return index == 0 ? glm::vec4(0.35f, 1.0f, 0.4f, 1.0f) : glm::vec4(0.35f, 1.0f, 0.4f, 0.2f);
}

void RunHooks::AddKillEnemy() {
    if (auto& h = instance(); h.addKillEnemy) h.addKillEnemy();
}

void RunHooks::RandomItem() {
    if (auto& h = instance(); h.randomItem) h.randomItem();
}

void RunHooks::AddTopMoneyNum(double amount) {
    if (auto& h = instance(); h.addTopMoneyNum) h.addTopMoneyNum(amount);
}

void RunHooks::ShowHideGlowLines(bool show) {
    if (auto& h = instance(); h.showHideGlowLines) h.showHideGlowLines(show);
}

}  // namespace game
