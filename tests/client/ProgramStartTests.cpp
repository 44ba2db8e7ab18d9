// How the familyday program starts: the runner is built without the window's libraries (loading them
// would take about half of a headless start) and hands a windowed run to familyday-window beside it;
// without that program it says so and runs headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace fd::test {
namespace {

struct Outcome {
    int exitCode = -1;
    std::string err;
};

/// Runs `program` with `args` and the environment `env` (no shell between); stderr is kept.
Outcome RunProgram(const std::filesystem::path& program, std::vector<std::string> args,
                   std::vector<std::string> env, const std::filesystem::path& errFile) {
    args.insert(args.begin(), program.string());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    Outcome run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.err = ReadFile(errFile);
    return run;
}

TEST(ProgramStart, TheRunnerDoesNotLoadTheWindowsLibraries) {
    // The names of the shared libraries a program loads are in its file as text.
    const std::string bytes = ReadFile(FD_FAMILYDAY_BIN);
    ASSERT_GT(bytes.size(), 100000u);
    for (const char* library : {"libSDL2", "libepoxy", "libfontconfig"})
        EXPECT_EQ(bytes.find(library), std::string::npos) << library;
}

TEST(ProgramStart, WithoutTheWindowProgramBesideItTheRunnerHasNoWindowAndRunsHeadless) {
    TempDir dir("fd_start");
    const std::filesystem::path lone = dir.path / "familyday";
    std::filesystem::copy_file(FD_FAMILYDAY_BIN, lone);
    const auto err = dir.path / "err.txt";
    EXPECT_EQ(RunProgram(lone, {"--has-client"}, {}, err).exitCode, 1);

    // A display is named, so a window is wanted; the run goes on without it.
    const Outcome run =
        RunProgram(lone, {"--scene", "MainMenu", "--frames", "2", "--data-dir", (dir.path / "data").string()},
                   {"DISPLAY=:12345"}, err);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("running headless"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace fd::test
