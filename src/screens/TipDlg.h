// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/scene/Prefab.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

// A short message over the screen ("currency shortage!", "暂未开放") that hides itself after
// `showTime` frames. The message is the text form of the show parameter's "_text" entry;
// showing it again while it is up restarts the count with the new message. The tip lets
// touches through to the screen below. Created once with the interface; lives as long as
// the game scene.
class TipDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    int showTime = 70;  // frames the tip stays
    int goTime = 0;     // frames counted
    bool goBool = true;
    engine::Text* mText = nullptr;
    std::string _text = "_text";
    engine::Animation* anim = nullptr;

    ~TipDlg() override;

    // The message a show parameter carries: its "_text" entry, a text as it is and any
    // other value in its JSON form; empty when there is none.
    static std::string TextOf(const nlohmann::json& param);

    void OnShow(const nlohmann::json& obj) override;
    void Update() override;

    void Build(engine::GameObject& object);
};
