/*
 * Schedules a one-shot systemd user timer for a reminder and stops an earlier one. handOff turns
 * the due time into a delay, has command build the argument list, clears the timer of the same
 * name and runs the list. Both the starting and the stopping side take the name from unitName,
 * which is how a later run finds what an earlier one left. Failures end as a log line and a false
 * result.
 */
#include "engine/system/ReminderHandOff.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/system/ChildProcess.h"
#include "engine/system/Digest.h"

namespace engine {

namespace {

// Returns the first path in the given order that this user may execute, or an empty string.
std::string firstExecutable(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (::access(p, X_OK) == 0) return p;
    return {};
}

// A word the service manager takes as it is: no variable ('$') or specifier ('%') expansion,
// no control characters.
bool passesAsIs(const std::string& word) {
    // Compared as unsigned, so the bytes of UTF-8 letters (0x80 and up) pass and are not mistaken
    // for control characters. An empty word is refused.
    for (unsigned char c : word)
        if (c == '$' || c == '%' || c < 0x20 || c == 0x7f) return false;
    return !word.empty();
}

}  // namespace

std::string ReminderHandOff::unitName() const {
    std::string name;
    // Characters outside letters, digits, '-' and '_' become '_', so a prefix "My Game" gives
    // "My_Game-reminder-" and the start of the digest.
    for (char c : target_.unitPrefix)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return name + "-reminder-" + digestHex(DigestAlgorithm::Sha1, target_.documents.string()).substr(0, 12);
}

std::optional<std::vector<std::string>> ReminderHandOff::command(double seconds, std::string& why) const {
    const std::string runner = firstExecutable({"/usr/bin/systemd-run", "/bin/systemd-run"});
    if (runner.empty()) {
        why = "systemd-run is not installed";
        return std::nullopt;
    }
    // Rounded up to whole seconds so that the delay is not cut short: 60.2 becomes 61. A reminder
    // already due, with a negative delay, gets 1 second.
    const long delay = std::max(1L, static_cast<long>(std::ceil(seconds)));
    // --collect lets a failed unit be unloaded too, which frees its name. AccuracySec narrows
    // systemd's default leeway of a minute.
    std::vector<std::string> cmd = {runner, "--user", "--quiet", "--collect", "--unit=" + unitName(),
                                    "--on-active=" + std::to_string(delay) + "s", "--timer-property=AccuracySec=1s",
                                    "--description=" + target_.unitPrefix + " reminder"};
    // The session's service manager may not know the display the game was shown on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"})
        if (const char* v = std::getenv(name); v && *v) {
            // A display variable that cannot be passed is left out and the hand-off goes on; an
            // unfit program word below stops it.
            if (!passesAsIs(v)) continue;
            cmd.push_back(std::string("--setenv=") + name + "=" + v);
        }
    const std::vector<std::string> program = {target_.program.string(), "--post-reminder", "--data-dir",
                                              target_.documents.string(), "--device", target_.device};
    for (const auto& word : program)
        if (!passesAsIs(word)) {
            why = "'" + word + "' holds a character the service manager would expand";
            return std::nullopt;
        }
    // Ends systemd-run's own options, so "--post-reminder" and what follows go to the program.
    cmd.push_back("--");
    cmd.insert(cmd.end(), program.begin(), program.end());
    return cmd;
}

void ReminderHandOff::cancelPending() const {
    const std::string ctl = firstExecutable({"/usr/bin/systemctl", "/bin/systemctl"});
    if (ctl.empty()) return;
    // Names the service as well as the timer, since the timer may already have fired and started
    // it. The result is ignored because having nothing to stop is normal.
    runChild({ctl, "--user", "--quiet", "stop", unitName() + ".timer", unitName() + ".service"});
}

bool ReminderHandOff::handOff(double fireAt, double now) const {
    std::string why;
    auto cmd = command(fireAt - now, why);
    if (cmd) {
        cancelPending();  // a timer of the same name would refuse the new one
        const ChildResult r = runChild(*cmd);
        if (r.status == 0) {
            log_.info("reminders: the next reminder is handed to the session (timer " + unitName() + ")");
            return true;
        }
        // The command's own output explains the failure best; a silent one is reported by its exit
        // status. Trailing line ends are trimmed to keep the log message on one line.
        why = "systemd-run --user: " + (r.output.empty() ? "exit status " + std::to_string(r.status) : r.output);
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    }
    log_.info("reminders: no user service manager takes the next reminder (" + why +
              "); it is told when the game next runs");
    return false;
}

std::filesystem::path ReminderHandOff::runningBinary(const std::filesystem::path& fallback) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the binary was deleted or replaced while running, Linux appends " (deleted)" to the
    // link's target. That path normally does not exist, so the fallback is taken.
    if (!ec && std::filesystem::exists(self, ec)) return self;
    return std::filesystem::absolute(fallback, ec);
}

}  // namespace engine
