// SPDX-License-Identifier: MIT
#include "ui/ScrollRectHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/ScrollRect.h"

// Moves a horizontal scroll view page by page over normalized positions from 0 to 1. BuildPages
// lays the page positions out evenly in listPageValue, so 12 entries at 3 a page give 0, 1/3, 2/3
// and 1. The drag handlers and buttons only choose m_targetPos, and Update then eases the view
// towards it. Awake has to run first, since it finds the scroll view, fills the table and sets the
// speed.
void ScrollRectHelper::BuildPages(int entryCount) {
    listPageValue.assign(1, 0.0f);
    const int count = pageCount > 0 ? pageCount : 1;
    pageIndex = static_cast<float>(entryCount / count - 1);
    // One page (or none) has nowhere to go; keep the single 0 entry rather than divide by 0.
    if (entryCount > 0 && pageIndex > 0.0f) {
        for (int b = 1; b <= static_cast<int>(pageIndex); ++b)
            listPageValue.push_back(static_cast<float>(b) / pageIndex);
    }
}

void ScrollRectHelper::Awake() {
    if (!sRect) sRect = GetComponent<engine::ScrollRect>();
    // The table is built once here, so entries added under listItem later need another BuildPages
    // call.
    BuildPages(listItem ? listItem->transform().childCount() : 0);
    smooting = normalSpeed;
    if (sRect) {
        sRect->AddBeginDragListener([this](engine::ScrollRect& s) { OnBeginDrag(s.horizontalNormalizedPosition()); });
        sRect->AddEndDragListener([this](engine::ScrollRect& s) { OnEndDrag(s.horizontalNormalizedPosition()); });
    }
}

void ScrollRectHelper::Update() {
    // While the finger drags, easing would pull the view back towards the old target.
    if (isDrag || !sRect) return;
    const float now = sRect->horizontalNormalizedPosition();
    // The part of the way covered this frame is at most all of it: at the jump speed
    // (100 a second) the step lands on the target instead of flying past it.
    const float part = std::clamp(smooting * engine::Time::deltaTime(), 0.0f, 1.0f);
    const float next = now + (m_targetPos - now) * part;
    sRect->SetHorizontalNormalizedPosition(std::clamp(next, 0.0f, 1.0f));
}

void ScrollRectHelper::OnBeginDrag(float position) {
    isDrag = true;
    beginDragPos = position;
}

void ScrollRectHelper::OnEndDrag(float position) {
    isDrag = false;
    Snap(position);
    RefreshPage();
}

void ScrollRectHelper::Snap(float position) {
    // The bias lets a short drag turn the page: with pages a third apart, a drag from 0 to 0.1 is
    // judged at 0.21, nearer to 0.33 than to 0. A drag that ends where it began counts as
    // leftward.
    endDragPos = position > beginDragPos ? position + sensitivity : position - sensitivity;
    std::size_t best = 0;
    for (std::size_t i = 1; i < listPageValue.size(); ++i) {
        // On equal distances the earlier page wins.
        if (std::fabs(listPageValue[i] - endDragPos) < std::fabs(listPageValue[best] - endDragPos)) best = i;
    }
    m_targetPos = listPageValue[best];
    nowindex = static_cast<std::int32_t>(best);
}

void ScrollRectHelper::RefreshPage() {
    for (std::size_t i = 0; i < PageList.size(); ++i) {
        if (PageList[i]) PageList[i]->SetActive(static_cast<std::int32_t>(i) == nowindex);
    }
}

void ScrollRectHelper::BtnLeftGo() {
    // Without entries pageIndex is -1; raising the upper bound to 0 keeps the clamp range valid.
    nowindex = std::clamp(nowindex - 1, 0, std::max(0, static_cast<std::int32_t>(pageIndex)));
    m_targetPos = listPageValue[static_cast<std::size_t>(std::min<std::int32_t>(nowindex, listPageValue.size() - 1))];
}

void ScrollRectHelper::BtnRightGo() {
    nowindex = std::clamp(nowindex + 1, 0, std::max(0, static_cast<std::int32_t>(pageIndex)));
    m_targetPos = listPageValue[static_cast<std::size_t>(std::min<std::int32_t>(nowindex, listPageValue.size() - 1))];
}

void ScrollRectHelper::ShowNowPlayer(float _m_targetPos) {
    m_targetPos = _m_targetPos;
    nowindex = static_cast<std::int32_t>(_m_targetPos);
    RefreshPage();
}

engine::Routine ScrollRectHelper::ToTarPage(float tarIndex) {
    // The high speed lasts only until the routine resumes on the next frame, after which Update
    // eases at normalSpeed again.
    smooting = highSpeed;
    m_targetPos = tarIndex;
    co_await engine::NextFrame{};
    smooting = normalSpeed;
}
