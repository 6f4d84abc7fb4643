// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"

// An on-screen console: a text buffer shared by the whole program that a text widget
// mirrors every frame. The buffer is static and lives until the program ends; the component
// lives on its scene object. The widget is reached through a getter and a setter of its
// text, so any text widget can be plugged in.
class UIConsole : public engine::Behaviour {
public:
    static inline std::string M_allInfor;

    // Appends `infor` and a line break to the buffer.
    static void Log(std::string_view infor);

    void SetTextWidget(std::function<std::string()> getText, std::function<void(const std::string&)> setText);
    bool hasTextWidget() const { return static_cast<bool>(setText_); }

    void Update() override;

private:
    std::function<std::string()> getText_;
    std::function<void(const std::string&)> setText_;
};
