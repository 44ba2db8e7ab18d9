// The built familyday program itself, started as a person or a tool would start it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ClientHarness.h"
#include "client/Png.h"

extern char** environ;

namespace fd::test {
namespace {

/// Runs `program` with `args` (no shell between) and returns its exit code. With `errFile`, its
/// standard error goes there; `env` entries ("NAME=value") are added to the environment.
int RunProgramAt(const std::string& program, std::vector<std::string> args, const std::string& errFile = "",
                 const std::vector<std::string>& env = {}) {
    std::string name = program;
    std::vector<char*> argv = {name.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy(env);
    std::vector<char*> envp;
    for (auto& e : envCopy) envp.push_back(e.data());
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgram(std::vector<std::string> args) {
    return RunProgramAt(FD_FAMILYDAY_BIN, std::move(args));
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

TEST(ProgramWindow, AProgramWithoutItsWindowModuleSaysSoAndRunsHeadlessOrRefusesAScreenshot) {
    // The window's code is loaded from beside the program when a window opens; a copy of the program
    // alone has none. No X server is needed: the module is looked for before any display is opened.
    TempDir dir("fd_program_alone");
    const std::filesystem::path alone = dir.path / "familyday";
    std::filesystem::copy_file(FD_FAMILYDAY_BIN, alone);
    const std::vector<std::string> display = {"DISPLAY=:" + std::to_string(4000 + getpid() % 1000)};
    const std::string errFile = (dir.path / "err.txt").string();
    const std::string data = (dir.path / "data").string();

    EXPECT_EQ(RunProgramAt(alone.string(), {"--scene", "MainMenu", "--frames", "3", "--data-dir", data}, errFile,
                           display),
              0);
    std::string err = ReadFile(errFile);
    EXPECT_NE(err.find("cannot load the window module " + (dir.path / "familyday-window.so").string()),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("running headless"), std::string::npos) << err;

    EXPECT_EQ(RunProgramAt(alone.string(),
                           {"--scene", "MainMenu", "--frames", "3", "--data-dir", data, "--screenshot",
                            (dir.path / "menu.png").string()},
                           errFile, display),
              2);
    err = ReadFile(errFile);
    EXPECT_NE(err.find("cannot open the window: cannot load the window module"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "menu.png"));
}

TEST(ProgramWindow, TheBotPlaysLevelsInTheWindowFindingEachStepByItsDrawnMarker) {
    // In the window (not headless) the bot reads the same draw list the renderer paints: each level
    // played to its success records the next level.
    FD_NEED_X_SERVER();
    for (int level : {0, 5, 14}) {
        SCOPED_TRACE(level);
        TempDir dir("fd_program_bot");
        const auto data = dir.path / "data";
        const auto err = dir.path / "err.txt";
        ASSERT_EQ(RunProgramAt(FD_FAMILYDAY_BIN,
                               {"--scene", "MainScene", "--set", "Level=" + std::to_string(level), "--autoplay",
                                "--window", "640x360", "--data-dir", data.string()},
                               err.string()),
                  0);
        std::ifstream settings(data / "settings.json");
        const nlohmann::json saved = nlohmann::json::parse(settings);
        EXPECT_EQ(saved.value("Level", -1), level + 1);
        std::ifstream log(err);
        std::stringstream read;
        read << log.rdbuf();
        const std::string text = read.str();
        EXPECT_EQ(text.find("gave up"), std::string::npos) << text.substr(0, 2000);
    }
}

}  // namespace
}  // namespace fd::test
