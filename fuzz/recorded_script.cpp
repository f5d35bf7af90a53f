// The --record file read back as an input script: any session of touches, keys (every name the
// keyboard can give), suspends and resumes is written by the recorder as a script that parses,
// one command for each line it wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/app/Engine.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/InputScript.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace {

// The fuzz input read as a stream of small numbers.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size, at = 0;
    bool more() const { return at < size; }
    std::uint32_t next(int n = 1) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | (at < size ? data[at++] : 0);
        return v;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine engine;
    static int silence = (engine.log().setSink([](const std::string&) {}), 0);
    (void)silence;
    const std::filesystem::path file = engine.dirs().temporary / "session.txt";
    {
        engine::InputRecorder recorder(engine, file, "game --seed 1");
        Bytes in{data, size};
        bool suspended = false;
        static const engine::TouchPhase phases[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                                    engine::TouchPhase::Ended, engine::TouchPhase::Cancelled};
        for (int steps = 0; in.more() && steps < 200; ++steps) {
            switch (in.next() % 5) {
                case 0: {
                    const auto phase = phases[in.next() % 4];
                    const double x = static_cast<std::int16_t>(in.next(2)) / 7.0, y = static_cast<std::int16_t>(in.next(2)) / 3.0;
                    engine.input().touch(phase, x, y, static_cast<int>(in.next() % 11));
                    break;
                }
                case 1: {
                    // Any key code SDL may report, with the name the desktop gives it.
                    const engine::KeyName k = engine::keyFromSdl(static_cast<int>(in.next(4)));
                    engine.input().key(in.next() % 2 == 0, k.name, k.nativeCode);
                    break;
                }
                case 2:
                    engine.app().raise(suspended ? engine::AppEventType::Resumed : engine::AppEventType::Suspended);
                    suspended = !suspended;
                    break;
                default: engine.step(); break;
            }
        }
        if (suspended) engine.app().raise(engine::AppEventType::Resumed);
        engine.step();  // what is queued reaches the recorder
        fuzz::require(recorder.error().empty(), "the recorder could not write its file");
    }
    std::ifstream f(file, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    try {
        const engine::InputScript script = engine::parseInputScript(text.str(), "session.txt");
        std::size_t lines = 0;
        for (std::string line; std::getline(text, line);) lines += line.rfind("at ", 0) == 0;
        fuzz::require(script.commands.size() == lines, "a recorded line does not read back as one command");
    } catch (const engine::ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::require(false, "the recorded session does not read back as a script");
    }
    return 0;
}
