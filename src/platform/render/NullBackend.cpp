// SPDX-License-Identifier: MIT
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"

namespace engine {

// Counts the work in a frame and provides a backend that draws nothing. Draw only advances its
// frame counter and returns the draw call count, so a headless run still reports figures.
int RenderFrame::DrawCallCount() const {
    int count = static_cast<int>(batches.size());
    for (const auto& pass : passes)
        for (const Draw2D* list : pass.overlays) count += static_cast<int>(list->batches().size());
    for (const Draw2D* list : screenOverlays) count += static_cast<int>(list->batches().size());
    return count;
}

long long RenderFrame::TriangleCount() const {
    long long count = 0;
    for (const DrawBatch3D& batch : batches) count += batch.indexCount / 3;
    // Overlay vertices count as plain triples, without indices: 12 vertices are 4 triangles.
    auto lists = [&count](const std::vector<const Draw2D*>& drawn) {
        for (const Draw2D* list : drawn) count += static_cast<long long>(list->vertices().size() / 3);
    };
    for (const auto& pass : passes) lists(pass.overlays);
    lists(screenOverlays);
    return count;
}

int NullBackend::Draw(const RenderFrame& frame) {
    ++frames_;
    return frame.DrawCallCount();
}

// Fails without touching the pixel buffer or the sizes.
bool NullBackend::ReadPixels(std::vector<std::uint8_t>&, int&, int&, std::string& error) {
    error = "running headless: there is no window and nothing was drawn";
    return false;
}

}  // namespace engine
