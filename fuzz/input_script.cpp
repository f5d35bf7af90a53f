// The input script (--script): any text either parses into commands in frame order or is refused
// with a ScriptError naming the file and line.
#include <algorithm>

#include "FuzzSupport.h"
#include "engine/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::InputScript s = engine::parseInputScript(fuzz::text(data, size), "fuzz.txt");
        fuzz::require(std::is_sorted(s.commands.begin(), s.commands.end(),
                                     [](const auto& a, const auto& b) { return a.frame < b.frame; }),
                      "commands out of frame order");
    } catch (const engine::ScriptError& e) {
        fuzz::require(std::string(e.what()).starts_with("fuzz.txt:"), "a script error that does not name the file");
    }
    return 0;
}
