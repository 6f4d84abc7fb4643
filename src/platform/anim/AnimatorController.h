// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

// A switch between states, taken when every condition holds and, with an exit time, once
// the state playing reached that normalized time. `from` -1 means from any state.
struct AnimatorTransition {
    int from = -1;
    int to = 0;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    ClipPtr clip;          // null: the state plays nothing
    std::string clipName;  // to resolve from the library when the clip is not inline
    float speed = 1.0f;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view state) const {
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == state) return static_cast<int>(i);
        }
        return -1;
    }
};

// The state machine an Animator plays: layers of named states with their clips, the
// parameters and the transitions. Read-only data, shared by every Animator that uses it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
