// SPDX-License-Identifier: MIT
#include "run/ChangeColor.h"

#include "platform/render/MeshRenderer.h"
#include "run/PlayerControl.h"

// Blinking is counted in Update calls, not seconds; enabling restarts the count at the first
// material, which appears on the mesh at the next Update not stopped by a pause.
void ChangeColor::OnEnable() {
    goTime = 0;
    index = 0;
}

void ChangeColor::Update() {
    if (PlayerControl* hero = PlayerControl::instance(); hero && hero->stopBool) return;
    if (!changeBool || MaterialList.empty()) return;
    goTime += 1;
    if (goTime >= changeTime) {
        goTime = 0;
        index = (index + 1) % static_cast<int>(MaterialList.size());
    }
    if (mesh) mesh->material = MaterialList[static_cast<size_t>(index)];
}
