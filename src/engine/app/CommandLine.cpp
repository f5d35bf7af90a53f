/*
 * Turns the program's arguments into a CommandLine and writes the text that --help prints. The
 * words are walked once from left to right; each option checks its own value as it is read, and
 * the rules that join two options wait until the walk is over, so the order of options doesn't
 * matter to them. Bad input throws CommandLineError and no half-filled result gets out. The device
 * profiles feed the check of --device, the window limit and the list in the help, so a new profile
 * shows up in all three.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/app/DeviceProfile.h"
#include "engine/app/NumberText.h"

namespace engine {

namespace {

// The separator goes in front of each name except the first, which is recognised by the string
// still being empty.
std::string knownDevices() {
    std::string s;
    for (const auto& p : deviceProfiles()) s += (s.empty() ? "" : ", ") + p.name;
    return s;
}

// `min` is the smallest value accepted and `what` ends the error sentence, as in "--frames: '0' is
// not a number of frames (1 or more)".
std::uint64_t wholeNumber(const std::string& option, const std::string& text, std::uint64_t min, const char* what) {
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be digits: from_chars stops at the "x" of "12x", leaving ptr short of
    // end, and it takes no sign or leading space for an unsigned type. A number too large for 64
    // bits comes back as an error in ec.
    if (text.empty() || ec != std::errc() || ptr != end || v < min)
        throw CommandLineError(option + ": '" + text + "' is not " + what);
    return v;
}

double positiveNumber(const std::string& option, const std::string& text) {
    double v = 0;
    // isfinite is needed besides the comparison, because NaN <= 0 is false and infinity is above
    // zero.
    if (!readNumber(text, v) || !std::isfinite(v) || v <= 0)
        throw CommandLineError(option + ": '" + text + "' is not a positive number");
    return v;
}

// The window the zoom asks for must be one a screen can show (and its size must fit an int).
void checkWindowSize(const CommandLine& c) {
    // A name given with --device was already looked up during parsing, so null here can only
    // concern the default name; there is then no size to check.
    const DeviceProfile* device = findDeviceProfile(c.device);
    if (!device) return;
    // The longer side decides, so portrait and landscape devices meet the same limit: 1000 x 2000
    // pixels at zoom 3 counts as 6000. A result equal to the limit passes.
    const double longest = std::max(device->pixelWidth, device->pixelHeight) * c.zoom;
    if (longest <= kMaxWindowPixels) return;
    std::ostringstream m;
    // The cap at 1e18 keeps llround within the range of its result; a finite but huge zoom such as
    // 1e300 would exceed it.
    m << "--zoom: " << c.zoom << " makes a window " << std::llround(std::min(longest, 1e18)) << " pixels long; the limit is "
      << kMaxWindowPixels << " pixels";
    throw CommandLineError(m.str());
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    // The index is also moved by the `value` lambda below, so a word taken as an option's value is
    // not seen again as an option.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!word.starts_with("--"))
            throw CommandLineError("unexpected argument '" + word + "' (options start with --; see --help)");
        std::string name = word;
        std::optional<std::string> inlineValue;
        // Only the first '=' splits the word: "--script=a=b" gives the name "--script" and the
        // value "a=b". From here on `name` has no value in it, so both spellings reach the same
        // branch.
        if (auto eq = word.find('='); eq != std::string::npos) {
            name = word.substr(0, eq);
            inlineValue = word.substr(eq + 1);
        }
        // Even "--headless=" is refused, since an empty inline value still counts as present.
        auto flag = [&](bool& target) {
            if (inlineValue) throw CommandLineError(name + " takes no value");
            target = true;
        };
        // An inline value wins over the next word. A next word starting with "--" is taken as the
        // following option and not as a value, so such a value has to be written with '='. A
        // single dash passes: "--zoom -2" fails later, in positiveNumber.
        auto value = [&]() -> std::string {
            if (inlineValue) {
                if (inlineValue->empty()) throw CommandLineError(name + " needs a value");
                return *inlineValue;
            }
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--"))
                throw CommandLineError(name + " needs a value");
            // Steps onto the value before reading it; the loop's own increment then moves past it.
            return args[++i];
        };

        if (name == "--headless") {
            flag(c.headless);
        } else if (name == "--gallery") {
            flag(c.gallery);
        } else if (name == "--fullscreen") {
            flag(c.fullscreen);
        } else if (name == "--pixel-perfect") {
            flag(c.pixelPerfect);
        } else if (name == "--help") {
            // Parsing goes on after --help, so a bad word later in the line still throws.
            flag(c.help);
        } else if (name == "--from-reminder") {
            flag(c.fromReminder);
        } else if (name == "--post-reminder") {
            flag(c.postReminder);
        } else if (name == "--device") {
            c.device = value();
            if (!findDeviceProfile(c.device))
                throw CommandLineError("--device: unknown device '" + c.device + "' (known: " + knownDevices() + ")");
        } else if (name == "--zoom") {
            c.zoom = positiveNumber(name, value());
            // Records that the zoom was chosen, which the number alone can't tell from a default.
            c.zoomGiven = true;
        } else if (name == "--data-dir") {
            c.dataDir = value();
        } else if (name == "--seed") {
            c.seed = wholeNumber(name, value(), 0, "a whole number");
        } else if (name == "--frames") {
            c.frames = wholeNumber(name, value(), 1, "a number of frames (1 or more)");
        } else if (name == "--script") {
            c.script = value();
        } else if (name == "--screenshot") {
            c.screenshot = value();
        } else if (name == "--autoplay") {
            flag(c.autoplay);
        } else if (name == "--restless") {
            flag(c.restless);
        } else if (name == "--record") {
            c.record = value();
        } else if (name == "--audio-out") {
            c.audioOut = value();
        } else if (name == "--start-time") {
            c.startTime = positiveNumber(name, value());
        } else {
            throw CommandLineError("unknown option '" + name + "' (see --help)");
        }
    }
    // Runs after the loop because --device may follow --zoom, and the size depends on both.
    checkWindowSize(c);
    if (c.restless && !c.autoplay) throw CommandLineError("--restless needs --autoplay");
    return c;
}

// Skips argv[0], the program's name. With no further arguments the list is empty and the defaults
// of CommandLine stand.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

std::string commandLineHelp(const std::string& program, const std::string& folder) {
    std::ostringstream o;
    // The 8 is "usage: " (7 characters) plus the space after the program's name, so the
    // continuation lines start under the first bracket. A six-letter name gives 14 spaces.
    const std::string indent(program.size() + 8, ' ');
    o << "usage: " << program << " [--device NAME] [--zoom F] [--data-dir DIR] [--seed N]\n"
      << indent << "[--headless] [--frames N] [--script FILE] [--screenshot FILE] [--gallery] [--help]\n"
      << indent << "[--from-reminder] [--post-reminder] [--fullscreen] [--pixel-perfect] [--start-time S]\n"
      << indent << "[--autoplay [--restless]] [--record FILE] [--audio-out FILE.wav]\n"
      << "\n"
      << program << " on the desktop, simulating a phone or tablet.\n"
         "\n"
         "  --device NAME      the simulated device (default: phone; see the list below)\n"
         "  --zoom F           window size: F window pixels per device pixel (default: the\n"
         "                     largest that fits the screen)\n"
         "  --data-dir DIR     the documents folder for saves and reminders\n"
         "                     (default: $XDG_DATA_HOME/" << folder << ", else ~/.local/share/" << folder << ")\n"
      << "  --seed N           seed of the run's random generator (default 1)\n"
         "  --headless         no window and no audio device; frames run as fast as they can,\n"
         "                     each advancing the clock by exactly 1000/60 ms\n"
         "  --frames N         run N frames, then end\n"
         "  --script FILE      play timed input from FILE (below)\n"
         "  --screenshot FILE  write a PNG of the last frame, at the device's full resolution\n"
         "  --gallery          browse every sprite frame, single image and the pixel font\n"
         "  --from-reminder    started through a reminder (what a notification's action runs): the\n"
         "                     oldest due reminder is the one opened; reminders that fell due and\n"
         "                     were not opened are dropped at every launch\n"
         "  --post-reminder    what the session runs at a reminder's moment while the game is\n"
         "                     closed: posts the due reminder as a desktop notification and, when\n"
         "                     the player chooses \"Play\", starts the game with --from-reminder\n"
         "  --help             print this and end\n"
         "  --fullscreen       start in desktop fullscreen (F11 or Alt+Enter toggle it)\n"
         "  --pixel-perfect    scale the window's picture by whole multiples only (F10 toggles;\n"
         "                     F12 saves a screenshot in the pictures folder)\n"
         "  --autoplay         a bot plays: it presses play, plays every round and retries\n"
         "  --restless         with --autoplay: the bot also leaves and returns (suspend, resume),\n"
         "                     visits the coin store and shares, as a long test wants\n"
         "  --record FILE      write every input of the session to FILE as an input script; its first\n"
         "                     line names the options that replay it exactly with --script\n"
         "  --audio-out FILE   write everything mixed during the run (music and sound effects) as WAV\n"
         "  --start-time S     the wall clock at start, S seconds since 1970 (default: now); with\n"
         "                     --headless, reminders and saves come out the same on every run, and\n"
         "                     a replay takes the recorded one\n"
         "Options also take the form --name=value.\n"
         "\n"
         "Devices:\n";
    for (const auto& p : deviceProfiles()) {
        std::string name = "  " + p.name;
        // Pads to 17 columns so that the descriptions line up; "  phone" gets ten spaces. A longer
        // name is never cut: it grows by one, which keeps a space before its description.
        name.resize(std::max<size_t>(name.size() + 1, 17), ' ');
        o << name << p.description << "\n";
    }
    o << "\n"
         "Input script: one command a line, '#' starts a comment. FRAME counts from 1 (the first frame).\n"
         "  at FRAME tap X Y               a touch that begins at FRAME and ends at FRAME+1 (id 0)\n"
         "  at FRAME touch PHASE X Y [ID]  PHASE: began, moved, ended or cancelled; ID defaults to 0\n"
         "  at FRAME key down|up NAME      a key event (left, right, up, space, a, s, ...)\n"
         "  at FRAME suspend | resume      the application is suspended or resumed\n"
         "  at FRAME exit                  end the run after FRAME\n"
         "  at FRAME notify                a due reminder arrives\n"
         "  at FRAME alert LABEL           press the button LABEL of the open alert\n"
         "  at FRAME share sent|cancelled  answer the open share dialog\n"
         "  at FRAME screenshot FILE       write a PNG of FRAME once it is drawn\n"
         "X and Y are content coordinates (320 x 480 points). Input commands arrive before FRAME's timers\n"
         "and transitions run; 'screenshot' and 'exit' act after FRAME was drawn.\n"
         "\n"
         "Exit status: 0 on a normal end, 1 when running fails (a missing or malformed asset, a file\n"
         "that cannot be written), 2 on a bad argument or an unreadable script line.\n";
    return o.str();
}

}  // namespace engine
