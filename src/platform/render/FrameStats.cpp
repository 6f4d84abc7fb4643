// SPDX-License-Identifier: MIT
#include "platform/render/FrameStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/time/StartupTimeline.h"

namespace engine {

namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread (the game thread), in ms.
double ThreadCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

FrameStats::FrameStats(World& world) : world_(world) {
    beginHandler_ = world_.AddPhaseHandler(
        FramePhase::Input, [this] { BeginFrame(); }, -1000000);
    // After the renderer has drawn, whatever order it was given.
    endHandler_ = world_.AddPhaseHandler(
        FramePhase::Render, [this] { EndFrame(); }, 1000000);
}

FrameStats::~FrameStats() {
    world_.RemovePhaseHandler(beginHandler_);
    world_.RemovePhaseHandler(endHandler_);
}

void FrameStats::Add(Histogram& h, double ms) {
    const auto bucket = static_cast<long long>(ms * 10.0);
    ++h[static_cast<size_t>(std::clamp<long long>(bucket, 0, kBuckets - 1))];
}

double FrameStats::Percentile(const Histogram& h, long long count, double fraction) {
    if (count <= 0) return 0;
    const auto rank = static_cast<long long>(fraction * static_cast<double>(count - 1));
    long long seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += h[static_cast<size_t>(i)];
        if (seen > rank) return (i + 0.5) / 10.0;  // the bucket's middle
    }
    return kBuckets / 10.0;
}

void FrameStats::BeginFrame() {
    const double now = NowMs();
    if (lastBegin_ >= 0) {
        const double interval = now - lastBegin_;
        Add(intervals_, interval);
        ++intervalCount_;
        // The first interval holds the first frame's uploads and start-up: it is kept apart
        // from the longest and from the count of long ones.
        if (intervalCount_ == 1) {
            firstInterval_ = interval;
            // The steady run starts here: the first frame is the end of the start (its scene
            // build, uploads and first compiles), counted in firstFrameMs and
            // firstIntervalMs, not in the frame rate or the CPU of the run.
            steadyBegin_ = now;
            cpuAtSteady_ = CpuSeconds();
        } else {
            maxInterval_ = std::max(maxInterval_, interval);
            if (interval > 33.0) {
                ++over33_;
                LogDebug("frame " + std::to_string(frames_) + " began " + std::to_string(std::lround(interval)) +
                         " ms after the one before");
            }
        }
    } else {
        firstBegin_ = now;
        cpuAtFirst_ = CpuSeconds();
    }
    lastBegin_ = now;
    frameBegin_ = now;
    frameCpuBegin_ = ThreadCpuMs();
}

void FrameStats::EndFrame() {
    const double now = NowMs();
    lastEnd_ = now;
    Add(work_, now - frameBegin_);
    // A long frame names itself, with the game thread's own CPU time in it: on a loaded
    // machine the wall time also holds the waits for a core.
    if (now - frameBegin_ > 20.0)
        LogDebug("frame " + std::to_string(frames_) + " took " + std::to_string(std::lround(now - frameBegin_)) +
                 " ms (" + std::to_string(std::lround(ThreadCpuMs() - frameCpuBegin_)) + " ms of CPU)");
    ++frames_;
    if (auto* renderer = world_.FindService<Renderer>()) {
        const double calls = renderer->lastDrawCalls(), triangles = renderer->lastTriangles();
        drawCallSum_ += calls;
        triangleSum_ += triangles;
        maxDrawCalls_ = std::max(maxDrawCalls_, calls);
        maxTriangles_ = std::max(maxTriangles_, triangles);
        redrawnSum_ += renderer->backend().lastRedrawnShare();
    }
    // Headless nothing is presented: the first frame counts once it is drawn.
    if (firstFrameMs_ < 0 && !(world_.FindService<Renderer>() && world_.FindService<Renderer>()->drawsPixels()))
        firstFrameMs_ = StartupTimeline::MsSinceProcessStart();
}

void FrameStats::OnPresented() {
    if (firstFrameMs_ < 0) {
        firstFrameMs_ = StartupTimeline::MsSinceProcessStart();
        StartupTimeline::Mark("first image");
    }
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.frames = frames_;
    // From the second frame's start to the last one's end, over the frames in it; a run of
    // one frame has only the first.
    const bool steady = frames_ > 1;
    const long long counted = steady ? frames_ - 1 : frames_;
    s.seconds = frames_ > 0 ? (lastEnd_ - (steady ? steadyBegin_ : firstBegin_)) / 1000.0 : 0.0;
    s.fps = s.seconds > 0 ? static_cast<double>(counted) / s.seconds : 0.0;
    s.p50Ms = Percentile(intervals_, intervalCount_, 0.50);
    s.p99Ms = Percentile(intervals_, intervalCount_, 0.99);
    s.maxMs = maxInterval_;
    s.firstIntervalMs = firstInterval_;
    s.over33Ms = over33_;
    s.workP50Ms = Percentile(work_, frames_, 0.50);
    s.workP99Ms = Percentile(work_, frames_, 0.99);
    s.cpuSeconds = frames_ > 0 ? CpuSeconds() - (steady ? cpuAtSteady_ : cpuAtFirst_) : 0.0;
    s.cores = s.seconds > 0 ? s.cpuSeconds / s.seconds : 0.0;
    s.rssMiB = ResidentMiB();
    // The kernel's high-water mark trails the resident count a little.
    s.peakRssMiB = std::max(PeakResidentMiB(), s.rssMiB);
    if (frames_ > 0) {
        s.drawCalls = drawCallSum_ / static_cast<double>(frames_);
        s.triangles = triangleSum_ / static_cast<double>(frames_);
        s.redrawnShare = redrawnSum_ / static_cast<double>(frames_);
    }
    s.maxDrawCalls = maxDrawCalls_;
    s.maxTriangles = maxTriangles_;
    s.firstFrameMs = std::max(0.0, firstFrameMs_);
    if (auto* renderer = world_.FindService<Renderer>()) s.present = renderer->backend().presentPath();
    return s;
}

double FrameStats::ResidentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double FrameStats::PeakResidentMiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double FrameStats::CpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace engine
