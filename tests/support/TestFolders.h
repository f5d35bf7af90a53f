// Folders for a test below the temporary folder, removed as soon as the test ends (by the test
// programs' main), so a test run leaves nothing behind even when a test fails half-way.
#pragma once

#include <filesystem>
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

}  // namespace testsupport
