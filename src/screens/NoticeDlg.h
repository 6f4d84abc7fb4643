// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Prefab.h"
#include "screens/MessageDlg.h"

// The notice board: a titled panel with a short message and a close button.
// No flow opens it yet. Created once with the interface; lives as long as the game scene.
class NoticeDlg : public game::MessageDlg<NoticeDlg> {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    ~NoticeDlg() override;

    void Build(engine::GameObject& object) { BuildMessage(object, "Notice", "Stay_Tuned"); }
};
