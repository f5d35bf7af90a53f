// Where a desktop run keeps the player's files: the XDG base directory rule, and never a folder
// relative to the working directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/Directories.h"
#include "support/TestFolders.h"

using namespace engine;

namespace {

// Sets (or, with nullopt, unsets) an environment variable for the test's span.
struct EnvironmentVariable {
    std::string name;
    std::optional<std::string> before;
    EnvironmentVariable(std::string n, std::optional<std::string> value) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) before = v;
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    ~EnvironmentVariable() {
        if (before) setenv(name.c_str(), before->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

const AppNames kNames{"mygame", "MYGAME_ASSETS"};

}  // namespace

TEST(Directories, DocumentsFollowTheXdgRule) {
    struct Case {
        std::optional<std::string> xdg, home;
        const char* documents;
    } cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/mygame"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/mygame"},  // a relative one is ignored
        {"", "/home/ann", "/home/ann/.local/share/mygame"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/mygame"},
        {"/data/xdg", "", "/data/xdg/mygame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documents);
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(Directories::forDesktop(kNames, {}).documents, c.documents);
    }
    EnvironmentVariable xdg("XDG_DATA_HOME", "/data/xdg"), home("HOME", "");
    EXPECT_EQ(Directories::forDesktop(kNames, {}, "/my/dir").documents, "/my/dir");  // --data-dir wins
}

TEST(Directories, WithNeitherAnAbsoluteXdgDataHomeNorAHomeItIsAnErrorNamingBoth) {
    for (const std::optional<std::string>& x : {std::optional<std::string>{}, std::optional<std::string>{"rel"}}) {
        for (const std::optional<std::string>& h : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                    std::optional<std::string>{"home"}}) {
            EnvironmentVariable xdg("XDG_DATA_HOME", x), home("HOME", h);
            try {
                const auto d = Directories::forDesktop(kNames, {});
                ADD_FAILURE() << "chose " << d.documents;
            } catch (const std::runtime_error& e) {
                const std::string m = e.what();
                EXPECT_NE(m.find("XDG_DATA_HOME"), std::string::npos) << m;
                EXPECT_NE(m.find("HOME is not"), std::string::npos) << m;
                EXPECT_NE(m.find("--data-dir"), std::string::npos) << m;
            }
        }
    }
}

// The program's names, and nothing else, decide the folders: its documents and temporary folder, the
// variable that points at its resources and an installed program's share folder.
TEST(Directories, TheProgramsNamesNameItsFolders) {
    testsupport::TempFolder prefix("directories");
    std::filesystem::create_directories(prefix.path / "bin");
    std::filesystem::create_directories(prefix.path / "share" / "mygame" / "img");
    std::ofstream(prefix.path / "bin" / "mygame") << "";
    EnvironmentVariable xdg("XDG_DATA_HOME", "/data/xdg"), tmp("TMPDIR", "/scratch");
    {
        EnvironmentVariable assets("MYGAME_ASSETS", std::nullopt);
        const Directories d = Directories::forDesktop(kNames, prefix.path / "bin" / "mygame");
        EXPECT_EQ(d.documents, "/data/xdg/mygame");
        EXPECT_EQ(d.temporary, "/scratch/mygame-" + std::to_string(::getuid()));
        EXPECT_EQ(d.resources, std::filesystem::canonical(prefix.path) / "share" / "mygame");
        // Another program's share folder is not ours.
        EXPECT_NE(Directories::forDesktop({"other", ""}, prefix.path / "bin" / "mygame").resources, d.resources);
    }
    EnvironmentVariable assets("MYGAME_ASSETS", "/my/assets");
    EXPECT_EQ(Directories::forDesktop(kNames, prefix.path / "bin" / "mygame").resources, "/my/assets");
    EXPECT_NE(Directories::forDesktop({"mygame", ""}, {}).resources, "/my/assets");  // no variable given: none read
    EXPECT_THROW(Directories::forDesktop({"", "MYGAME_ASSETS"}, {}), std::invalid_argument);
}

// The temporary folder is used only when it is this user's private folder: one that others may
// enter, or a link, could let them plant or read the files written there.
TEST(Directories, TheTemporaryFolderIsPrivateOrAFreshOneIsTaken) {
    namespace fs = std::filesystem;
    testsupport::TempFolder root("private-tmp");
    auto created = [&](const fs::path& temporary) {
        Directories d;
        d.documents = root.path / "docs";
        d.temporary = temporary;
        d.create();
        return d;
    };
    auto isPrivate = [](const fs::path& p) {
        const auto st = fs::symlink_status(p);
        return fs::is_directory(st) && (st.permissions() & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none;
    };
    // Missing: made, for its owner only.
    const Directories fresh = created(root.path / "game-1");
    EXPECT_EQ(fresh.temporary, root.path / "game-1");
    EXPECT_TRUE(isPrivate(fresh.temporary));
    EXPECT_TRUE(fresh.scratchRoot.empty());
    EXPECT_EQ(created(root.path / "game-1").temporary, root.path / "game-1");  // ours already: kept

    fs::create_directory(root.path / "shared");
    fs::permissions(root.path / "shared", fs::perms::all);
    fs::create_directory(root.path / "target");
    fs::permissions(root.path / "target", fs::perms::owner_all);
    fs::create_symlink(root.path / "target", root.path / "link");
    std::ofstream(root.path / "plain") << "";
    for (const char* name : {"shared", "link", "plain"}) {
        SCOPED_TRACE(name);
        const Directories d = created(root.path / name);
        EXPECT_NE(d.temporary, root.path / name);
        EXPECT_EQ(d.temporary.parent_path(), root.path);
        EXPECT_EQ(d.temporary.filename().string().rfind(std::string(name) + "-", 0), 0u) << d.temporary;
        EXPECT_TRUE(isPrivate(d.temporary));
        EXPECT_EQ(d.scratchRoot, d.temporary);  // the engine removes it at its end
    }
    EXPECT_TRUE(fs::is_empty(root.path / "target"));
}
