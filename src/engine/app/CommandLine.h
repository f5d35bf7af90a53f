// CommandLine: the options of the desktop program (the game's simulator) and their parsing.
//   PROGRAM [--device NAME] [--zoom F] [--data-dir DIR] [--seed N]
//          [--headless] [--frames N] [--script FILE] [--screenshot FILE] [--gallery] [--help]
//          [--fullscreen] [--pixel-perfect] [--from-reminder] [--post-reminder]
//          [--autoplay [--restless]] [--record FILE] [--audio-out FILE.wav]
// Options also take the form --name=value. A later option wins over an earlier one.
// Parsing only reads the words; files named here are opened by whoever uses them.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    std::string device = "phone";  // a name of deviceProfiles()
    double zoom = 1;               // window pixels per device pixel
    std::string dataDir;           // empty: the default documents folder
    std::uint64_t seed = 1;
    bool headless = false;
    std::optional<std::uint64_t> frames;  // run this many frames, then end
    std::string script;                   // input script file
    std::string screenshot;               // PNG of the last frame
    bool gallery = false;
    bool help = false;
    bool fromReminder = false;            // started through a reminder (a notification's action)
    bool postReminder = false;            // post the due reminder on the desktop, then start from it
    bool zoomGiven = false;     // --zoom was given; else the window fits the screen
    bool fullscreen = false;    // start in desktop fullscreen
    bool pixelPerfect = false;  // whole-multiple scaling of the window's picture
    bool autoplay = false;                 // the bot plays
    bool restless = false;                 // the bot also suspends, visits the store and shares
    std::string record;                    // write the session's input as a script
    std::string audioOut;                  // write everything mixed as WAV
    std::optional<double> startTime;       // wall-clock time at start, seconds since the epoch
};

// A bad argument; the message names it ("--zoom: 'abc' is not a positive number").
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the words after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& args);
CommandLine parseCommandLine(int argc, const char* const* argv);

// What --help prints for the program of that name, whose documents folder is named `folder`:
// usage, the options, the device profiles and the input script's commands.
std::string commandLineHelp(const std::string& program, const std::string& folder);

// Exit statuses of the program.
// The longest window side --zoom may ask for, in pixels.
constexpr int kMaxWindowPixels = 16384;

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;    // a failure while running: a missing or malformed asset, a file not written
constexpr int kExitBadInput = 2;   // a bad argument or an unreadable script line

}  // namespace engine
