// SPDX-License-Identifier: MIT
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"

namespace engine {

int RenderFrame::DrawCallCount() const {
    int count = static_cast<int>(batches.size());
    for (const auto& pass : passes)
        for (const Draw2D* list : pass.overlays) count += static_cast<int>(list->batches().size());
    for (const Draw2D* list : screenOverlays) count += static_cast<int>(list->batches().size());
    return count;
}

int NullBackend::Draw(const RenderFrame& frame) {
    ++frames_;
    return frame.DrawCallCount();
}

bool NullBackend::ReadPixels(std::vector<std::uint8_t>&, int&, int&, std::string& error) {
    error = "running headless: there is no window and nothing was drawn";
    return false;
}

}  // namespace engine
