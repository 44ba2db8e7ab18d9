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
    static char program[] = FD_FAMILYDAY_BIN;
    std::vector<char*> argv = {program};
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
    // Not a blank frame: the first screen has a ground and the game's name written on it.
    const glm::vec4 mean = MeanColour(image, {0, 0}, {1280, 720});
    int differing = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const std::uint8_t* p = image.At(x, y);
            differing += glm::length(glm::vec3(p[0], p[1], p[2]) / 255.0f - glm::vec3(mean)) > 0.3f;
        }
    EXPECT_GT(differing, 50);
}

}  // namespace
}  // namespace fd::test
