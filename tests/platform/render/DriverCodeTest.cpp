// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/DriverCode.h"

using namespace engine;

namespace {

// A file of `pages` pages of known bytes, mapped as a library's code is (private, read and
// execute), every page read once.
struct CodeFile {
    std::filesystem::path path;
    long page = sysconf(_SC_PAGESIZE);
    size_t size = 0;
    char* map = nullptr;
    std::string bytes;

    CodeFile(const std::string& name, int pages, bool writeOnePage) {
        path = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".so");
        size = static_cast<size_t>(pages) * static_cast<size_t>(page);
        bytes.resize(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + i / 4096);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
        const int fd = open(path.c_str(), O_RDONLY);
        void* at = mmap(nullptr, size, PROT_READ | (writeOnePage ? PROT_WRITE : PROT_EXEC), MAP_PRIVATE, fd, 0);
        close(fd);
        if (at == MAP_FAILED) return;
        map = static_cast<char*>(at);
        if (writeOnePage) {
            // A breakpoint's kind of change: a private copy of one page, then code again.
            map[page * 2] = 'x';
            bytes[page * 2] = 'x';
            if (mprotect(map, size, PROT_READ | PROT_EXEC) != 0) Unmap();
        }
        volatile char sum = 0;
        for (size_t i = 0; map && i < size; i += static_cast<size_t>(page)) sum = static_cast<char>(sum + map[i]);
    }
    ~CodeFile() {
        Unmap();
        std::filesystem::remove(path);
    }
    void Unmap() {
        if (map) munmap(map, size);
        map = nullptr;
    }
};

// The pages leave the resident set and read back the same; a mapping with a written page is
// left whole, its change kept.
TEST(DriverCode, ReleasesCleanCodePagesAndKeepsWrittenOnes) {
    CodeFile clean("driver_code_clean_", 64, false);
    if (!clean.map) GTEST_SKIP() << "no executable mapping of a temporary file here";
    const std::string name = clean.path.filename().string();
    EXPECT_EQ(ReleaseLibraryCode(name), clean.size);
    EXPECT_EQ(ReleaseLibraryCode(name), 0u) << "nothing left to drop";
    EXPECT_EQ(std::memcmp(clean.map, clean.bytes.data(), clean.size), 0);
    EXPECT_EQ(ReleaseLibraryCode("no_such_library_here"), 0u);

    CodeFile written("driver_code_written_", 8, true);
    ASSERT_TRUE(written.map);
    EXPECT_EQ(ReleaseLibraryCode(written.path.filename().string()), 0u);
    EXPECT_EQ(written.map[written.page * 2], 'x');
    EXPECT_EQ(std::memcmp(written.map, written.bytes.data(), written.size), 0);
}

// A check releases again only after many pages were faulted in since the last release.
TEST(DriverCode, ReleasesAgainOnlyAfterManyFaults) {
    CodeFile code("driver_code_check_", 16, false);
    if (!code.map) GTEST_SKIP() << "no executable mapping of a temporary file here";
    LibraryCodeRelease release(code.path.filename().string());
    release.Release();
    EXPECT_EQ(release.releasedBytes(), code.size);
    release.Check();
    EXPECT_EQ(release.releases(), 1) << "a quiet frame";
    const size_t bytes = static_cast<size_t>(LibraryCodeRelease::kFaults) * 2 * static_cast<size_t>(code.page);
    void* fresh = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(fresh, MAP_FAILED);
    for (size_t i = 0; i < bytes; i += static_cast<size_t>(code.page)) static_cast<char*>(fresh)[i] = 1;
    volatile char sum = 0;
    for (size_t i = 0; i < code.size; i += static_cast<size_t>(code.page)) sum = static_cast<char>(sum + code.map[i]);
    release.Check();
    EXPECT_EQ(release.releases(), 2) << "a frame that compiled";
    EXPECT_EQ(release.releasedBytes(), code.size * 2);
    munmap(fresh, bytes);
}

}  // namespace
