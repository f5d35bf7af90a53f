// InputScript: timed input for a run, read from a text file (--script). One command a line, '#'
// starts a comment, blank lines are skipped:
//   at FRAME tap X Y | touch PHASE X Y [ID] | key down|up|repeat NAME | suspend | resume | exit | notify
//          | alert LABEL | share sent|cancelled | screenshot FILE
// FRAME counts from 1, the first frame of the run. X and Y are content coordinates (points).
// Parsing is pure; a line it cannot read throws ScriptError "FILE:LINE: what is wrong". A line
// longer than kMaxScriptLineBytes or a script longer than kMaxScriptBytes is refused the same way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptAction { Tap, Touch, Key, Suspend, Resume, Exit, Notify, Alert, Share, Screenshot };

// The word of the script for an action ("tap", "touch", ...).
const char* scriptActionName(ScriptAction a);

struct ScriptCommand {
    std::uint64_t frame = 1;
    int line = 0;  // in the file, from 1
    ScriptAction action = ScriptAction::Tap;
    double x = 0, y = 0;  // tap, touch
    int id = 0;           // touch
    std::string phase;    // touch: "began", "moved", "ended" or "cancelled"; key: "down", "up" or "repeat"
    bool down = false;    // key: down or up; share: sent (true) or cancelled
    std::string text;     // key: the key's name; alert: the button label; screenshot: the file
};

struct InputScript {
    std::string file;  // as named in messages
    std::vector<ScriptCommand> commands;  // in frame order; commands of one frame in file order
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kMaxScriptLineBytes = 4096;
inline constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

InputScript parseInputScript(std::string_view text, const std::string& file);
// Reads and parses a script file; a file that cannot be read throws ScriptError naming it. Reads
// no more than one byte past kMaxScriptBytes, so an endless file (a device, a pipe) is refused too.
InputScript loadInputScript(const std::filesystem::path& path);

}  // namespace engine
