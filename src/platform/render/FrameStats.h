// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/World.h"

namespace engine {

// What a run costs, measured from inside: the time between the starts of successive frames
// (in a window that includes the swap and the pacing sleep), the time the frame's own work
// took, the draw calls and triangles the renderer sent, the process's CPU time and its
// resident memory. The first frame (the end of the start) is kept apart: the frame rate
// and the CPU count from the second frame's start. Times go into fixed histograms of 0.1 ms, so a frame records without
// touching the heap however long the run. Made on first use through
// World::Service<FrameStats>() and lives as long as its World.
class FrameStats final : public WorldService {
public:
    explicit FrameStats(World& world);
    ~FrameStats() override;

    // Called by the window once the image is on screen; the first call fixes firstFrameMs.
    void OnPresented();

    struct Summary {
        long long frames = 0;
        double seconds = 0;                      // wall time from the second frame's start to the last one's end
        double fps = 0;                          // frames after the first over `seconds`
        double p50Ms = 0, p99Ms = 0, maxMs = 0;  // frame intervals; the longest after the first
        double firstIntervalMs = 0;              // the first, with its uploads
        long long over33Ms = 0;                  // intervals over 33 ms, the first frame left out
        double workP50Ms = 0, workP99Ms = 0;     // input to drawn, without swap and sleep
        double cpuSeconds = 0;                   // user + system of the process in `seconds`
        double cores = 0;                        // cpuSeconds / seconds
        double peakRssMiB = 0, rssMiB = 0;
        double drawCalls = 0, maxDrawCalls = 0;  // per frame
        double triangles = 0, maxTriangles = 0;
        double redrawnShare = 0;       // mean share of the screen each frame drew again
        double firstFrameMs = 0;       // process start to the first image shown (or drawn headless)
        const char* present = "none";  // how images reach the screen (RenderBackend::presentPath)
    };
    Summary Summarise() const;

    // Resident and peak resident memory of this process in MiB.
    static double ResidentMiB();
    static double PeakResidentMiB();
    // User + system CPU seconds of this process so far.
    static double CpuSeconds();

private:
    static constexpr int kBuckets = 10000;  // 0.1 ms each; the last takes everything longer
    using Histogram = std::array<std::uint32_t, kBuckets>;
    static void Add(Histogram& h, double ms);
    static double Percentile(const Histogram& h, long long count, double fraction);

    void BeginFrame();
    void EndFrame();

    World& world_;
    int beginHandler_ = 0, endHandler_ = 0;
    Histogram intervals_{};
    Histogram work_{};
    long long frames_ = 0, intervalCount_ = 0, over33_ = 0;
    double maxInterval_ = 0;
    double firstInterval_ = 0;
    double frameCpuBegin_ = 0;
    double lastBegin_ = -1, frameBegin_ = 0, firstBegin_ = 0, steadyBegin_ = 0, lastEnd_ = 0;
    double cpuAtFirst_ = 0, cpuAtSteady_ = 0;
    double drawCallSum_ = 0, maxDrawCalls_ = 0, triangleSum_ = 0, maxTriangles_ = 0, redrawnSum_ = 0;
    double firstFrameMs_ = -1;
};

}  // namespace engine
