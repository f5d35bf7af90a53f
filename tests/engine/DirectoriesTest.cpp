// Where a desktop run keeps the player's files: the XDG base directory rule, and never a folder
// relative to the working directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/Directories.h"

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

}  // namespace

TEST(Directories, DocumentsFollowTheXdgRule) {
    struct Case {
        std::optional<std::string> xdg, home;
        const char* documents;
    } cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/zarbix"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/zarbix"},  // a relative one is ignored
        {"", "/home/ann", "/home/ann/.local/share/zarbix"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/zarbix"},
        {"/data/xdg", "", "/data/xdg/zarbix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documents);
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(Directories::forDesktop({}).documents, c.documents);
    }
    EnvironmentVariable xdg("XDG_DATA_HOME", "/data/xdg"), home("HOME", "");
    EXPECT_EQ(Directories::forDesktop({}, "/my/dir").documents, "/my/dir");  // --data-dir wins
}

TEST(Directories, WithNeitherAnAbsoluteXdgDataHomeNorAHomeItIsAnErrorNamingBoth) {
    for (const std::optional<std::string>& x : {std::optional<std::string>{}, std::optional<std::string>{"rel"}}) {
        for (const std::optional<std::string>& h : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                    std::optional<std::string>{"home"}}) {
            EnvironmentVariable xdg("XDG_DATA_HOME", x), home("HOME", h);
            try {
                const auto d = Directories::forDesktop({});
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
