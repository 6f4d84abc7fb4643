// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace engine {
class ScrollRect;
}

// Turns a horizontal scroll view into pages: after a drag it snaps to the page nearest to
// where the drag ended (biased towards the drag's direction), the buttons step a page, and
// one indicator per page shows the current one. Lives with its scroll view.
class ScrollRectHelper : public engine::Behaviour {
public:
    float smooting = 0.0f;
    float normalSpeed = 5.0f;
    float highSpeed = 100.0f;
    std::int32_t pageCount = 1;
    engine::GameObject* listItem = nullptr;
    engine::ScrollRect* sRect = nullptr;
    float pageIndex = 0.0f;
    bool isDrag = false;
    std::vector<float> listPageValue{0.0f};
    float m_targetPos = 0.0f;
    std::int32_t nowindex = 0;
    float beginDragPos = 0.0f;
    float endDragPos = 0.0f;
    float sensitivity = 0.11f;
    std::vector<engine::GameObject*> PageList;

    // The page table from the entries under `listItem`.
    void BuildPages(int entryCount);
    // Snaps to the page nearest to `position` after a drag that began at `beginDragPos`.
    void Snap(float position);

    void OnBeginDrag(float position);
    void OnEndDrag(float position);
    void RefreshPage();
    void BtnLeftGo();
    void BtnRightGo();
    void ShowNowPlayer(float _m_targetPos);
    engine::Routine ToTarPage(float tarIndex);

    void Awake() override;
    void Update() override;
};
