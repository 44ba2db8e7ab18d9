// The built familyday program itself, started as a person or a tool would start it.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include "ClientHarness.h"
#include "client/Png.h"

extern char** environ;

namespace fd::test {
namespace {

/// Runs the program with `args` (no shell between) and returns its exit code.
int RunProgram(std::vector<std::string> args) {
    args.insert(args.begin(), FD_FAMILYDAY_BIN);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, FD_FAMILYDAY_BIN, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramWindow, TheProgramHasTheClientBuiltInAndWritesAScreenshotOfTheMenu) {
    EXPECT_EQ(RunProgram({"--has-client"}), 0);
    FD_NEED_X_SERVER();
    TempDir dir("fd_program");
    const auto png = dir.path / "menu.png";
    ASSERT_EQ(RunProgram({"--scene", "MainMenu", "--frames", "3", "--data-dir", (dir.path / "data").string(),
                          "--screenshot", png.string()}),
              0);
    client::Image image;
    ASSERT_EQ(client::ReadPng(png, image), "");
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    EXPECT_GT(CountNear(image, {0, 0}, {1280, 360}, glm::vec3(1.0f), 0.1f), 400) << "the title is written";
}

}  // namespace
}  // namespace fd::test
