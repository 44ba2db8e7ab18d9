// Binary glTF files taken apart and put back together, so a test can damage one part of a good model.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fd::test {

/// The test models of tests/data/models (written by tests/tools/model_fixtures.py).
std::filesystem::path ModelFixtureDir();
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

/// A .glb's JSON and its binary chunk.
struct Glb {
    nlohmann::json json;
    std::vector<std::uint8_t> bin;

    /// Throws std::runtime_error when `bytes` is not a well-formed .glb container.
    static Glb Parse(const std::vector<std::uint8_t>& bytes);
    /// The container again, each chunk padded to four bytes.
    std::vector<std::uint8_t> Bytes() const;
};

}  // namespace fd::test
