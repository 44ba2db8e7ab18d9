// The figure of the player shows the character chosen on the character-choice screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/media/Model.h"
#include "engine/media/ModelLibrary.h"
#include "game/frontend/CLManager.h"
#include "game/frontend/ChosenCharacter.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

/// A figure whose Model says "Mom", with a ChosenCharacter before it, woken with GamePlay::count at
/// `chosen`; the game's own models from content/models.
struct FigureFixture : WorldFixture {
    Model* model = nullptr;
    ChosenCharacter* choice = nullptr;

    FigureFixture(int chosen, std::vector<std::string> models) {
        GamePlay::count.In(world) = chosen;
        InstallEngineSystems(world);
        world.GetSystem<ModelLibrary>()->SetFolder(std::filesystem::path(FD_CONTENT_DIR) / "models");
        SceneObject& figure = world.CreateObject("Player");
        figure.SetActive(false);
        choice = &figure.AddComponent<ChosenCharacter>();
        for (auto& name : models) choice->models.push_back(ModelFile{name});
        model = &figure.AddComponent<Model>();
        model->file = ModelFile{"Mom"};
        figure.SetActive(true);
    }
};

TEST(ChosenCharacter, TheFigureShowsTheModelOfTheCharacterChosenLast) {
    const char* const four[] = {"Mom", "Dad", "Grandma", "Aunt"};
    for (int chosen = 0; chosen < 4; ++chosen) {
        FigureFixture f(chosen, {"Mom", "Dad", "Grandma", "Aunt"});
        EXPECT_EQ(f.model->file.name, four[chosen]);
        ASSERT_NE(f.model->Data(), nullptr) << four[chosen] << " did not load";
        EXPECT_NE(f.model->Joint("Hips"), nullptr) << four[chosen] << " has the shared skeleton";
    }
}

TEST(ChosenCharacter, WithoutAModelForTheChoiceTheFigureKeepsItsOwn) {
    FigureFixture f(3, {"Dad", "Grandma"});
    EXPECT_EQ(f.model->file.name, "Mom");
    EXPECT_NE(f.model->Data(), nullptr);
}

}  // namespace
}  // namespace fd::test
