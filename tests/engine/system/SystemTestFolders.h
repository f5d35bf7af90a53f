// Test folders for the system services: a fresh documents, temporary and resources folder per test,
// so tests can put resource files of their own and start several engines over the same documents.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Engine.h"
#include "support/TestFolders.h"

namespace engine::test {

inline Directories systemTestFolders() {
    Directories d = testsupport::testFolders();
    d.resources = d.documents.parent_path() / "resources";
    std::filesystem::create_directories(d.resources);
    return d;
}

inline void putFile(const std::filesystem::path& p, const std::string& content) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

inline std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline EngineConfig configAt(const Directories& dirs, double epoch, bool fromReminder = false) {
    EngineConfig c;
    c.dirs = dirs;
    c.startEpochSeconds = epoch;
    c.launchedFromReminder = fromReminder;
    return c;
}

}  // namespace engine::test
