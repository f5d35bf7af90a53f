// The real `zarbix` program run headless in a folder of its own: a documents folder that may hold
// a save to start from, an input script, the run's output, and the save the run left behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace gametest {

struct ProgramRun {
    std::filesystem::path dir;

    explicit ProgramRun(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("zarbix-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(docs());
    }
    ~ProgramRun() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    std::filesystem::path docs() const { return dir / "docs"; }
    std::filesystem::path file(const std::string& name) const { return dir / name; }

    // Starts the run from this save (only the keys given; the rest keep their defaults).
    void startFrom(const nlohmann::json& save) const { std::ofstream(docs() / "orbo_persistent") << save.dump(); }

    // Runs the program with the script and the extra arguments; the exit status, or -1 when it
    // did not end normally. The output (both streams) is kept in `output`.
    int run(const std::string& script, const std::string& extraArgs = "", int seed = 7) {
        const auto scriptFile = file("script.txt"), outFile = file("out.txt");
        std::ofstream(scriptFile) << script;
        // A windowed run gets a runtime folder of its own: it reaches no service manager of the
        // user's session.
        const std::string runtime = headless ? "" : "XDG_RUNTIME_DIR='" + dir.string() + "' ";
        const std::string cmd = runtime + "'" + std::string(ZARBIX_BINARY) + "'" + (headless ? " --headless" : "") +
                                " --seed " + std::to_string(seed) + " --data-dir '" + docs().string() + "' --script '" + scriptFile.string() + "' " +
                                extraArgs + " >'" + outFile.string() + "' 2>&1";
        const int raw = std::system(cmd.c_str());
        std::stringstream text;
        text << std::ifstream(outFile).rdbuf();
        output = text.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // The save the run left (an empty object when there is none).
    nlohmann::json saved() const {
        std::ifstream in(docs() / "orbo_persistent");
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in);
    }
    nlohmann::json reminders() const {
        std::ifstream in(docs() / "notifications.json");
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in);
    }

    std::string output;
    // False: the run opens a window (SDL's dummy video driver in the tests) and is paced to real time.
    bool headless = true;
};

}  // namespace gametest
