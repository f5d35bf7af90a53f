// Folders for a test below the temporary folder, removed as soon as the test ends (by the test
// programs' main), so a test run leaves nothing behind even when a test fails half-way.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/Directories.h"

namespace testsupport {

inline std::vector<std::filesystem::path>& foldersOfTheTest() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

// Directories::forTest, with its folder removed when the test ends.
inline engine::Directories testFolders() {
    engine::Directories d = engine::Directories::forTest();
    foldersOfTheTest().push_back(d.scratchRoot);
    return d;
}

inline void removeFoldersOfTheTest() {
    for (const auto& f : foldersOfTheTest()) {
        std::error_code ec;
        std::filesystem::remove_all(f, ec);
    }
    foldersOfTheTest().clear();
}

// A fresh folder of its own below the temporary folder ("zarbix-NAME-XXXXXX"), removed with
// everything in it when it goes, even where a test took away permissions inside it.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("zarbix-" + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp " + pattern);
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

}  // namespace testsupport
