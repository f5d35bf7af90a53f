// Console: the framework's logger `console` (com.orbo.console). `log` and `banner` print through
// `print`, only on the simulator and only while the global VERBOSE is not false (nil counts as
// verbose). Messages are packed into lines of at most 55 characters, split at blanks.
#pragma once

#include <string>
#include <vector>

#include "com/orbo/Framework.h"

namespace orbo {

class Console {
public:
    static constexpr size_t kLineWidth = 55;

    explicit Console(Framework& fw) : fw_(fw) {}

    void log(const Value& message);
    void banner(const Value& message);
    void banner(const Value& title, const Value& message);

    // On the simulator and VERBOSE not false.
    bool verbose();

    // The layout, without printing. A nil message reads "Message".
    static std::vector<std::string> packLines(const std::string& text);
    static std::string logText(const Value& message);
    static std::string bannerText(const Value& message);
    static std::string bannerText(const Value& title, const Value& message);

private:
    Framework& fw_;
};

// The logger of this framework, loading com.orbo.console first (so its body ran once).
Console& console(Framework& fw);

}  // namespace orbo
