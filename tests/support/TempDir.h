// A fresh folder for one test, removed afterwards; and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <string>

namespace fd::test {

/// A new empty folder under the system's temp folder, unique per process and per instance.
struct TempDir {
    explicit TempDir(const std::string& prefix = "fd_test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path;
};

std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& text);

}  // namespace fd::test
