// ReminderHandOff: lets the user's session tell the next reminder while the game is closed. At the
// end of a windowed run with a reminder pending, it asks the user's service manager for a
// transient timer (systemd-run --user --on-active=...) that runs this program's own binary with
// --post-reminder at the reminder's moment; that posts the desktop notification, whose "Play"
// starts the game with --from-reminder. At the start of a windowed run the timer a previous run
// left is stopped: a running game tells its reminders itself. Every command is an argument list
// run without a shell; the program is the running binary itself; nothing read from a file goes
// into a command. Where there is no user service manager, the end says so once and the reminder
// is told when the game next runs (as before). Game thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/EngineLog.h"

namespace engine {

struct HandOffTarget {
    std::filesystem::path program;    // the running binary (absolute)
    std::filesystem::path documents;  // the documents folder the reminders are kept in (absolute)
    std::string device;               // the simulated device the game runs as
    std::string unitPrefix;           // the program's name, the start of the timer's name
};

class ReminderHandOff {
public:
    ReminderHandOff(HandOffTarget target, EngineLog& log) : target_(std::move(target)), log_(log) {}

    // The timer's name: the prefix and a digest of the documents folder, so two data folders keep
    // two timers.
    std::string unitName() const;
    // The command that hands a reminder due in `seconds` to the session, or nothing (with `why`)
    // when one of its words cannot be passed safely ('$' or '%', which the service manager would
    // expand, or a control character).
    std::optional<std::vector<std::string>> command(double seconds, std::string& why) const;

    // Stops the timer a previous run left, if any (silently: usually there is none).
    void cancelPending() const;
    // Hands the reminder due at `fireAt` (seconds since the epoch) to the session, `now` being the
    // time now. True when the session took it; otherwise the reason was logged.
    bool handOff(double fireAt, double now) const;

    // The running binary's own path (/proc/self/exe), or `fallback` made absolute.
    static std::filesystem::path runningBinary(const std::filesystem::path& fallback);

private:
    HandOffTarget target_;
    EngineLog& log_;
};

}  // namespace engine
