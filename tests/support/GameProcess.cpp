// SPDX-License-Identifier: MIT
#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

#ifndef GAME_BINARY
// Starts the game as a child process and collects its output and exit code, with helpers for
// scratch folders, file reading and shell runs on a virtual X server. RunGame and RunGameAndSignal
// both go through Run, which forks, reads one pipe until it closes and then reaps the child.
// RunUnderXvfb goes through the shell instead and reads its log file to decide on another attempt.
#define GAME_BINARY "game"
#endif

namespace {

GameRun Run(const std::vector<std::string>& args, const std::vector<std::string>& env, int signal,
            const std::string& marker) {
    int pipeFds[2];
    GameRun run;
    // A run that gets no pipe keeps exitCode -1 and empty output.
    if (pipe(pipeFds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // The last argument 0 keeps a value the caller's environment already has; the entries of
        // env come later and replace either one.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // putenv keeps the pointer it is given, so each entry needs a copy that lives until execv.
        for (const std::string& e : env) putenv(strdup(e.c_str()));
        std::vector<char*> argv;
        std::string binary = GAME_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        // Tests start past the front door unless they are about it (and then set splash.skip).
        const bool aboutSplash = std::any_of(
            args.begin(), args.end(), [](const std::string& a) { return a.find("splash.skip") != std::string::npos; });
        const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
        if (!aboutSplash && !help) {
            copy.push_back("--set");
            copy.push_back("splash.skip=true");
        }
        // Pointers are taken only after the last push_back to copy, since growth could move the
        // strings.
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        // execv returns only on failure and does not search PATH; the exit code is then 127.
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the output.
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    bool signalled = false;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<size_t>(n));
        // The whole output is searched, so a marker split over two reads is still found.
        if (signal != 0 && !signalled && run.output.find(marker) != std::string::npos) {
            kill(pid, signal);
            signalled = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    // Reaping comes after the pipe is drained, because a child blocked on a full pipe would never
    // exit.
    waitpid(pid, &status, 0);
    // A child killed by signal 15 gives 143, as in a shell.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace

GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    return Run(args, env, 0, "");
}

std::vector<std::string> ScriptedRunArgs(const std::filesystem::path& data, int frames,
                                         const std::filesystem::path& input, const std::filesystem::path& report,
                                         int seed) {
    return {"--headless",           "--data-dir", data.string(),  "--seed",   std::to_string(seed), "--frames",
            std::to_string(frames), "--input",    input.string(), "--report", report.string()};
}

GameRun RunGameAndSignal(const std::vector<std::string>& args, int signal, const std::string& marker) {
    return Run(args, {}, signal, marker);
}

TempDir::TempDir() {
    std::random_device rd;
    path_ =
        std::filesystem::temp_directory_path() / ("game-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

int RunUnderXvfb(const std::string& environment, const std::string& command, const std::filesystem::path& log) {
    const std::string line = "env SDL_VIDEODRIVER=x11 " + environment + " xvfb-run -a -s '-screen 0 1280x1024x24' " +
                             command + " > " + Quote(log.string()) + " 2>&1";
    int status = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        status = std::system(line.c_str());
        // The redirection truncates the log on each attempt, so the text found here belongs to the
        // latest one.
        if (status == 0 || ReadFile(log).find("Xvfb failed to start") == std::string::npos) break;
    }
    return status;
}

}  // namespace testsupport
