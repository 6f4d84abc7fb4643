// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/World.h"

namespace anim_test {

using namespace engine;

// A clip of `length` seconds with one event `function` at `at` and a rise of part "Arm".
inline std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop,
                                               const std::string& function = "", float at = 0.0f) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    AnimationCurve rise;
    rise.path = "Arm";
    rise.property = "localPosition";
    rise.keys = {{0.0f, glm::vec3(0.0f)}, {length, glm::vec3(0.0f, 2.0f, 0.0f)}};
    clip->curves.push_back(rise);
    if (!function.empty()) clip->events.push_back({at, function, 7, 0.5f, "x"});
    return clip;
}

// One layer: "Idle" (looping, the default), "Walk" (looping, event "Step" at 0.5 s),
// "Walk_end" (0.5 s, back to Idle at its end) and "Jump" (on the trigger "Jump").
inline std::shared_ptr<AnimatorController> MakeController() {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = "TestHero";
    ctrl->parameters = {{"Idle", AnimatorParameterType::Bool, 1.0f}, {"Jump", AnimatorParameterType::Trigger, 0.0f}};
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {{"Idle", MakeClip("Idle", 1.0f, true), "Idle", 1.0f},
                    {"Walk", MakeClip("Walk", 1.0f, true, "Step", 0.5f), "Walk", 1.0f},
                    {"Walk_end", MakeClip("Walk_end", 0.5f, false), "Walk_end", 1.0f},
                    {"Jump", MakeClip("Jump", 0.5f, false), "Jump", 1.0f}};
    layer.defaultState = 0;
    layer.transitions = {{2, 0, true, 1.0f, {}}, {-1, 3, false, 1.0f, {{"Jump", ConditionMode::If, 0.0f}}}};
    ctrl->layers.push_back(layer);
    return ctrl;
}

}  // namespace anim_test
