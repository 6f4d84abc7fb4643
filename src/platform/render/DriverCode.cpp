// SPDX-License-Identifier: MIT
#include "platform/render/DriverCode.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

long PageFaults() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return usage.ru_minflt + usage.ru_majflt;
#endif
    return 0;
}

}  // namespace

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// Pages of [start, end) in the resident set, or -1 when one of them is a private copy (the
// page map's "file page" bit is clear on a page written since it was mapped).
long ResidentFilePages(int pagemap, unsigned long start, unsigned long end, long pageSize) {
    constexpr std::uint64_t kPresent = 1ull << 63, kFileOrShared = 1ull << 61;
    std::vector<std::uint64_t> entries(4096);
    long resident = 0;
    for (unsigned long at = start; at < end;) {
        const unsigned long pages = std::min<unsigned long>(entries.size(), (end - at) / pageSize);
        const auto bytes = static_cast<ssize_t>(pages * sizeof(std::uint64_t));
        if (pread(pagemap, entries.data(), static_cast<size_t>(bytes), static_cast<off_t>(at / pageSize * 8)) != bytes)
            return -1;
        for (unsigned long i = 0; i < pages; ++i) {
            if (!(entries[i] & kPresent)) continue;
            if (!(entries[i] & kFileOrShared)) return -1;
            ++resident;
        }
        at += pages * pageSize;
    }
    return resident;
}

}  // namespace
#endif

std::size_t ReleaseLibraryCode(std::string_view library) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (library.empty()) return 0;
    // The mapping list, not smaps: smaps counts every page of every mapping and takes tens of
    // milliseconds in a process this size; the page map is read only where it matters.
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::size_t released = 0;
    char line[4096];
    while (pagemap >= 0 && pageSize > 0 && std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0, end = 0;
        char perms[8] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %n", &start, &end, perms, &pathAt) != 3 || pathAt <= 0) continue;
        const std::string_view path(line + pathAt, std::strcspn(line + pathAt, "\n"));
        if (std::strcmp(perms, "r-xp") != 0 || path.find(library) == std::string_view::npos) continue;
        const long resident = ResidentFilePages(pagemap, start, end, pageSize);
        if (resident <= 0) continue;  // nothing to drop, or a written page that must stay
        if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0)
            released += static_cast<std::size_t>(resident) * static_cast<std::size_t>(pageSize);
    }
    if (pagemap >= 0) close(pagemap);
    std::fclose(maps);
    return released;
#else
    (void)library;
    return 0;
#endif
}

LibraryCodeRelease::LibraryCodeRelease(std::string library) : library_(std::move(library)) {}

void LibraryCodeRelease::Release() {
    releasedBytes_ += ReleaseLibraryCode(library_);
    ++releases_;
    // The release's own faults (none: it only reads the tables) and all before it are spent.
    faultsAtRelease_ = PageFaults();
}

void LibraryCodeRelease::Check() {
    if (PageFaults() - faultsAtRelease_ >= kFaults) Release();
}

}  // namespace engine
