// SPDX-License-Identifier: MIT
#include "core/UIConsole.h"

// Gathers text in the shared buffer, which Update copies to the widget.
void UIConsole::Log(std::string_view infor) {
    M_allInfor.append(infor);
    M_allInfor.push_back('\n');
}

void UIConsole::SetTextWidget(std::function<std::string()> getText, std::function<void(const std::string&)> setText) {
    getText_ = std::move(getText);
    setText_ = std::move(setText);
}

void UIConsole::Update() {
    if (!setText_) return;
    // Spares the setter while the text matches; without a getter it runs every frame.
    if (getText_ && getText_() == M_allInfor) return;
    setText_(M_allInfor);
}
