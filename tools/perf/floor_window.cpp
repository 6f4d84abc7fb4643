// SPDX-License-Identifier: MIT
// The floor of the performance table: the least a game window can cost here. An SDL2 window
// with a GL 3.3 context (GLES 3.0 as the fallback, like the game) clears itself and swaps at
// 60 images a second, paced by the same sleep as the game, and prints the "perf" figures the
// game reports, measured the same way. Built and run by perf_table.py; not part of the game.
//
//   floor_window WIDTH HEIGHT FRAMES
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Opens a window, clears and swaps it for the requested number of frames and prints one line of
// JSON with frame times, CPU use, memory and start-up marks. The helpers read the figures from the
// Linux /proc files, getrusage and the clocks; main collects them around the frame loop and sums
// them up after it. Frame intervals run on a steady clock, while the start-up marks count from the
// creation of the process, so they include the time before main.
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The start time is field 22 of /proc/self/stat, in clock ticks since boot, hence CLOCK_BOOTTIME
// for the present. Field 2, the program name, may itself hold spaces and brackets, so counting
// starts at field 3, after the last ')'. At 100 ticks a second, a start of 5000 means 50000 ms
// after boot. Returns -1 if the line has no ')'.
double MsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long start = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) start = std::stoull(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6 - start * 1000.0 / sysconf(_SC_CLK_TCK);
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

double PeakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// The second number in statm is the resident size in pages: 25600 pages of 4096 bytes make 100
// MiB. Gives 0 if it can't be read.
double RssMiB() {
    long long size = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld %lld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

// Takes a copy to sort, because main still needs its intervals in frame order. The index is
// rounded down: for 599 values and 0.99, 0.99 * 598 = 592.02 picks element 592.
double Percentile(std::vector<double> v, double fraction) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(fraction * (v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    // The same steps the game marks in its report's startMs, for comparing the two starts.
    const double mainMs = MsSinceProcessStart();
    const int width = argc > 1 ? std::atoi(argv[1]) : 720;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1280;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 600;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        return 1;
    }
    const double videoMs = MsSinceProcessStart();
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The second pass does its work only if the first gave no context. The window is made anew for
    // it, since the GL attributes have to be set before the window is created.
    for (int gles = 0; gles < 2 && !context; ++gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        if (window) SDL_DestroyWindow(window);
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (window) context = SDL_GL_CreateContext(window);
    }
    if (!context) {
        std::fprintf(stderr, "floor_window: no GL context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    const double contextMs = MsSinceProcessStart();

    std::vector<double> intervals, work;
    intervals.reserve(frames);
    work.reserve(frames);
    double firstFrameMs = -1, first = 0, last = -1, cpuAtFirst = 0, end = 0;
    long long over33 = 0;
    const Uint64 frequency = SDL_GetPerformanceFrequency(), period = frequency / 60;
    Uint64 next = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double begin = NowMs();
        if (last >= 0) {
            intervals.push_back(begin - last);
            if (intervals.size() > 1 && begin - last > 33.0) ++over33;
            // As the game counts: the frame rate and the CPU from the second frame's start.
            if (intervals.size() == 1) {
                first = begin;
                cpuAtFirst = CpuSeconds();
            }
        }
        last = begin;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        const float t = static_cast<float>(frame % 120) / 120.0f;
        glClearColor(0.2f, 0.3f + 0.2f * t, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Taken before the swap, so the work figure leaves out any wait for the display and the
        // sleep.
        end = NowMs();
        work.push_back(end - begin);
        SDL_GL_SwapWindow(window);
        if (firstFrameMs < 0) firstFrameMs = MsSinceProcessStart();
        Uint64 now = SDL_GetPerformanceCounter();
        // A loop more than four periods late, about 67 ms, starts a new schedule from now; a
        // smaller delay is made up by shorter sleeps.
        if (next == 0 || now > next + period * 4) next = now;
        next += period;
        while (now < next) {
            const Uint64 remainingMs = (next - now) * 1000 / frequency;
            // Sleeps a millisecond short of the deadline, as SDL_Delay may overrun, then goes on
            // in steps of at least one so as not to spin.
            SDL_Delay(static_cast<Uint32>(remainingMs > 1 ? remainingMs - 1 : 1));
            now = SDL_GetPerformanceCounter();
        }
    }
    // Runs from the start of the second frame to the end of the last one's work: 600 frames give
    // 599 steps, hence frames - 1 in the rate.
    const double seconds = (end - first) / 1000.0, cpu = CpuSeconds() - cpuAtFirst;
    std::printf(
        "{\"perf\": {\"frames\": %d, \"seconds\": %.3f, \"fps\": %.2f, \"frameMsP50\": %.2f, \"frameMsP99\": %.2f, "
        "\"frameMsMax\": %.2f, \"framesOver33Ms\": %lld, \"workMsP50\": %.2f, \"workMsP99\": %.2f, "
        "\"cpuSeconds\": %.3f, \"cores\": %.2f, \"peakRssMiB\": %.1f, \"rssMiB\": %.1f, \"drawCalls\": 0, "
        "\"triangles\": 0, \"firstFrameMs\": %.1f, \"startMs\": {\"main\": %.1f, \"video\": %.1f, \"context\": "
        "%.1f, \"first image\": %.1f}}}\n",
        frames, seconds, seconds > 0 ? (frames - 1) / seconds : 0.0, Percentile(intervals, 0.5),
        Percentile(intervals, 0.99),
        // The longest after the first, as the game reports it.
        intervals.size() < 2 ? 0.0 : *std::max_element(intervals.begin() + 1, intervals.end()), over33,
        Percentile(work, 0.5), Percentile(work, 0.99), cpu, seconds > 0 ? cpu / seconds : 0.0, PeakRssMiB(), RssMiB(),
        firstFrameMs, mainMs, videoMs, contextMs, firstFrameMs);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
