// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Prefab.h"
#include "screens/MessageDlg.h"

// The ranking board: a titled panel that says the ranking is not open yet, and a close button.
// No flow opens it yet. Created once with the interface; lives as long as the game scene.
class RankDlg : public game::MessageDlg<RankDlg> {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    ~RankDlg() override;

    void Build(engine::GameObject& object) { BuildMessage(object, "Rank", "Coming_Soon"); }
};
