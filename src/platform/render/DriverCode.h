// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Software GL (Mesa's llvmpipe) brings LLVM along to compile shaders: a library of about
// 100 MiB of machine code whose pages count as ours once touched, and loading it alone touches
// some 35 MiB (its start-up code spread over the whole library, each fault mapping its
// neighbours too). After a compile none of it runs until the next one, so the pages can
// leave the resident set: they stay in the page cache, shared, and come back on the next
// compile at the cost of a minor fault each.
//
// Drops every page of the read-only, executable, file-backed mappings whose path contains
// `library` that this process has not written (a debugger's breakpoint would have: such a
// mapping is left alone). Returns the bytes that left the resident set, 0 where there is
// no /proc (the browser) or nothing matched.
std::size_t ReleaseLibraryCode(std::string_view library);

// When to release: at once, then at each Check (after a pass of draws) since which the
// process took many page faults (a compile touches thousands of pages; a steady frame none),
// so a new shader variant's compile leaves the resident set with the pass that needed it.
// A check costs one getrusage; a release about 2 ms.
class LibraryCodeRelease {
public:
    explicit LibraryCodeRelease(std::string library);
    void Release();
    void Check();
    std::size_t releasedBytes() const { return releasedBytes_; }  // all releases together
    int releases() const { return releases_; }

    // Faults since the last release that make a frame count as one that compiled.
    static constexpr long kFaults = 512;

private:
    std::string library_;
    long faultsAtRelease_ = 0;
    std::size_t releasedBytes_ = 0;
    int releases_ = 0;
};

}  // namespace engine
