// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The outcome of one run of the game binary.
struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error, interleaved
};

// Runs the built `game` binary with the given arguments and waits for it. The run starts
// past the splash (--set splash.skip=true) unless an argument names splash.skip itself.
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

// The arguments of a headless run with seed `seed` that plays the input script `input`
// for `frames` frames on the data folder `data` and writes its report to `report`.
std::vector<std::string> ScriptedRunArgs(const std::filesystem::path& data, int frames,
                                         const std::filesystem::path& input, const std::filesystem::path& report,
                                         int seed = 5);

// The same, but sends `signal` to the game once its output holds `marker`, as a system
// shutting down or a Ctrl+C would.
GameRun RunGameAndSignal(const std::vector<std::string>& args, int signal, const std::string& marker);

// A fresh, empty folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);

// `s` in single quotes for the shell (the paths of test folders hold none).
std::string Quote(const std::string& s);

// Whether xvfb-run is installed, for the tests that open real windows.
bool HaveXvfb();

// Runs the shell command `command` on an X server of its own (xvfb-run, a 1280x1024 screen,
// SDL on X11) with `environment` (VAR=value ...) set, its output in `log`; returns the
// shell's status. Two servers started at once may pick the same display: a server that
// fails to start is tried again.
int RunUnderXvfb(const std::string& environment, const std::string& command, const std::filesystem::path& log);

}  // namespace testsupport
