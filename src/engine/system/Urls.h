// Urls: opening a web address in the system browser. Owned by the Engine. In a window the address
// goes to SDL's URL opener; headless it is only noted in the engine log. Either way it is kept in
// `opened`, so a test can see what the game asked for.
#pragma once

#include <string>
#include <vector>

#include "engine/app/EngineLog.h"

namespace engine {

class Urls {
public:
    Urls(bool headless, EngineLog& log) : headless_(headless), log_(log) {}

    // Throws std::invalid_argument for an address without a scheme ("https:", "mailto:") or with
    // blanks or control characters. Returns false when the system could not open it (reported).
    bool open(const std::string& url);
    const std::vector<std::string>& opened() const { return opened_; }

private:
    bool headless_;
    EngineLog& log_;
    std::vector<std::string> opened_;
};

}  // namespace engine
