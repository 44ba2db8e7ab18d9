// Prints, as JSON, what the window would draw of a scene at 1280 x 720 after the frames the window
// bench settles for: every mesh once (positions, normals, triangles), every draw (mesh, model matrix,
// colour), the camera and the light. A level is taken past its task panel, as client_bench draws it.
// Usage: render_peer_export SCENE [LEVEL|busiest]   (writes to stdout; bench/render_peer reads it)
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchScenes.h"
#include "app/App.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
#include "engine/view/FrameView.h"

namespace {

// Gives a three-element array, the form of every point, normal and direction in the output.
nlohmann::json Vec(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// Returns 2 for bad arguments, 1 when the launch fails or no camera draws, and 0 once the JSON is
// out. Messages go to stderr, so stdout carries nothing but the JSON.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: render_peer_export SCENE [LEVEL|busiest]\n";
        return 2;
    }
    fd::AppOptions options;
    options.firstScene = argv[1];
    // -1 means no level was asked for: no Level setting is passed, no task panel is pressed, and
    // the output says -1.
    int level = -1;
    if (argc == 3) {
        const std::string arg = argv[2];
        if (arg == "busiest") {
            // This runs a whole App of its own and closes it before the one below is launched.
            level = fd::bench::BusiestLevel();
        } else {
            // stoi throws on text without a leading number and on values too large for an int.
            // Both become -1, which the range check below turns into the usage error.
            try {
                level = std::stoi(arg);
            } catch (const std::exception&) {
                level = -1;
            }
            if (level < 0 || level > 19) {
                std::cerr << "render_peer_export: level '" << arg << "' is not 0-19 or busiest\n";
                return 2;
            }
        }
        options.settings.push_back({"Level", level});
    }
    const std::filesystem::path data = fd::bench::FreshDataDir("fd_render_peer_export");
    options.dataDir = data;
    fd::Result<std::unique_ptr<fd::App>> launch = fd::App::Launch(options);
    if (!launch) {
        std::cerr << "render_peer_export: " << launch.Error() << "\n";
        return 1;
    }
    // The frames client_bench settles for before it measures.
    for (int i = 0; i < 30; ++i) {
        launch.Value()->Frame(1.0f / 60.0f);
        // Pressed after the third frame, which leaves 27 of the 30 frames for the panel's closing
        // to play out.
        if (level >= 0 && i == 2) fd::bench::PastTaskPanel(launch.Value()->GetWorld());
    }
    const fd::FrameView view = fd::BuildFrameView(launch.Value()->GetWorld(), {1280, 720});
    if (!view.camera.camera) {
        std::cerr << "render_peer_export: the scene has no camera drawing\n";
        return 1;
    }
    nlohmann::json out;
    out["scene"] = argv[1];
    // For "busiest" this is the number that was picked, so a reader can tell which level it got.
    out["level"] = level;
    // Maps each mesh to its place in the meshes array. Both grow together, so the map's size is
    // the next free place.
    std::map<const fd::Mesh*, size_t> index;
    nlohmann::json meshes = nlohmann::json::array(), draws = nlohmann::json::array();
    for (const fd::MeshDraw& d : view.meshes) {
        // Skipped before a number is given out, so the mesh numbers have no gaps and no draw
        // refers to a mesh that was left out.
        if (!d.mesh || !d.mesh->Validate()) continue;
        // A new mesh takes the current size as its number: the first gets 0, the second 1. If the
        // first is drawn again, emplace leaves the map alone and returns the entry holding 0, so
        // its geometry is written once.
        auto [it, added] = index.emplace(d.mesh.get(), index.size());
        if (added) {
            nlohmann::json m;
            m["name"] = d.mesh->name;
            m["positions"] = nlohmann::json::array();
            for (const glm::vec3& p : d.mesh->positions) m["positions"].push_back(Vec(p));
            m["normals"] = nlohmann::json::array();
            for (const glm::vec3& n : d.mesh->normals) m["normals"].push_back(Vec(n));
            m["triangles"] = d.mesh->AllTriangles();
            meshes.push_back(std::move(m));
        }
        // Sixteen numbers column by column, as glm stores them, so the translation is at places 12
        // to 14.
        nlohmann::json model = nlohmann::json::array();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) model.push_back(d.model[c][r]);
        draws.push_back({{"mesh", it->second},
                         {"model", std::move(model)},
                         {"colour", {d.colour.x, d.colour.y, d.colour.z, d.colour.w}}});
    }
    out["meshes"] = std::move(meshes);
    out["draws"] = std::move(draws);
    // The inverse of the view matrix takes camera space to world space, so its first three columns
    // are the camera's axes in the world. The third is written as forward without a change of
    // sign, so camera space is taken to look along +z.
    const glm::mat4 pose = glm::inverse(view.camera.view);
    const fd::Camera& camera = *view.camera.camera;
    out["camera"] = {{"position", Vec(view.camera.position)},
                     {"right", Vec(glm::vec3(pose[0]))},
                     {"up", Vec(glm::vec3(pose[1]))},
                     {"forward", Vec(glm::vec3(pose[2]))},
                     {"fieldOfView", camera.fieldOfView},
                     {"near", camera.nearClip},
                     {"far", camera.farClip}};
    out["light"] = {{"direction", Vec(view.lightDirection)},
                    {"strength", view.lightStrength},
                    {"ambient", view.ambient}};
    out["clear"] = {view.clearColour.x, view.clearColour.y, view.clearColour.z};
    std::cout << out.dump() << "\n";
    launch.Value().reset();
    std::filesystem::remove_all(data);
    return 0;
}
