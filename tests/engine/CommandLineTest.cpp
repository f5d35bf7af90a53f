/*
 * Checks how argument lists become a CommandLine, which lists are refused, and what the help text
 * mentions. parseCommandLine gets the arguments without the program name, and each call starts
 * from the defaults, so the tests share no state. A refusal arrives as a CommandLineError whose
 * text is matched by a piece of it. Names of devices are also taken from deviceProfiles(), so a
 * profile added there is covered by the loops without a change here.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/app/DeviceProfile.h"

using namespace engine;

TEST(CommandLine, DefaultsWithoutArguments) {
    const CommandLine c = parseCommandLine(std::vector<std::string>{});
    EXPECT_EQ(c.device, "phone");
    EXPECT_EQ(c.zoom, 1);
    EXPECT_EQ(c.seed, 1u);
    EXPECT_FALSE(c.headless);
    // frames is an optional, so "not given" stays distinct from a count.
    EXPECT_FALSE(c.frames);
    EXPECT_TRUE(c.script.empty());
    EXPECT_TRUE(c.screenshot.empty());
    EXPECT_TRUE(c.dataDir.empty());
    EXPECT_FALSE(c.gallery);
    EXPECT_FALSE(c.help);
}

TEST(CommandLine, EveryOptionInBothForms) {
    // The seed is 2^64 - 1, the largest 64-bit value, which a signed type or a double on the way
    // would not keep. The blank in the data directory shows that an argument is not split again.
    const CommandLine c = parseCommandLine({"--device", "tablet", "--zoom", "1.5", "--data-dir", "/tmp/d x", "--seed",
                                            "18446744073709551615", "--headless", "--frames", "600", "--script",
                                            "in.txt", "--screenshot", "out.png", "--gallery", "--help"});
    EXPECT_EQ(c.device, "tablet");
    EXPECT_EQ(c.zoom, 1.5);
    EXPECT_EQ(c.dataDir, "/tmp/d x");
    EXPECT_EQ(c.seed, 18446744073709551615ull);
    EXPECT_TRUE(c.headless);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(c.frames);
    EXPECT_EQ(*c.frames, 600u);
    EXPECT_EQ(c.script, "in.txt");
    EXPECT_EQ(c.screenshot, "out.png");
    EXPECT_TRUE(c.gallery);
    EXPECT_TRUE(c.help);

    // Only the first '=' separates name from value, so the script is "a=b.txt". A seed of 0 is
    // valid, unlike a frame count of 0. The fractions used here are exact in binary, so they can
    // be compared with EXPECT_EQ.
    const CommandLine d = parseCommandLine({"--device=nook", "--zoom=0.5", "--frames=1", "--seed=0", "--script=a=b.txt",
                                            "--start-time=1798200000.5"});
    EXPECT_EQ(d.device, "nook");
    EXPECT_EQ(d.zoom, 0.5);
    EXPECT_EQ(*d.frames, 1u);
    EXPECT_EQ(d.seed, 0u);
    EXPECT_EQ(d.script, "a=b.txt");
    EXPECT_EQ(d.startTime, 1798200000.5);

    EXPECT_EQ(parseCommandLine({"--zoom", "2", "--zoom", "3"}).zoom, 3);  // the later one wins
    for (const auto& p : deviceProfiles()) EXPECT_EQ(parseCommandLine({"--device", p.name}).device, p.name);
}

TEST(CommandLine, BadArgumentsAreNamed) {
    // `message` need only be part of the error text, so an entry may stop early, as the device
    // list does after "tablet".
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // An option name is not taken as a value ("--zoom --headless"), while "-2" is taken and then
    // refused as a number. An empty value counts as none. The window limit applies to the zoomed
    // size: 960 pixels times 1e9 gives the 960000000000 in the message. Output paths are compared
    // by where they lead, so "./s.txt" clashes with "s.txt".
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--Headless"}, "unknown option '--Headless'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"game.txt"}, "unexpected argument 'game.txt'"},
        {{"--device", "toaster"}, "--device: unknown device 'toaster' (known: phone, tablet"},
        {{"--device"}, "--device needs a value"},
        {{"--zoom", "--headless"}, "--zoom needs a value"},
        {{"--zoom", "abc"}, "--zoom: 'abc' is not a positive number"},
        {{"--zoom", "0"}, "--zoom: '0' is not a positive number"},
        {{"--zoom", "-2"}, "--zoom: '-2' is not a positive number"},
        {{"--zoom", "inf"}, "--zoom: 'inf' is not a positive number"},
        {{"--zoom", "2x"}, "--zoom: '2x' is not a positive number"},
        {{"--zoom", "1e9"}, "--zoom: 1e+09 makes a window 960000000000 pixels long; the limit is 16384 pixels"},
        {{"--device", "tablet", "--zoom", "17"}, "the limit is 16384 pixels"},
        {{"--frames", "0"}, "--frames: '0' is not a number of frames (1 or more)"},
        {{"--frames", "-5"}, "--frames: '-5' is not a number of frames"},
        {{"--frames", "1.5"}, "--frames: '1.5' is not a number of frames"},
        {{"--frames", "99999999999999999999999"}, "--frames: '99999999999999999999999' is not"},
        {{"--seed", "x"}, "--seed: 'x' is not a whole number"},
        {{"--start-time", "yesterday"}, "--start-time: 'yesterday' is not a positive number"},
        // A run never writes over what it reads, or over another of its outputs.
        {{"--script", "s.txt", "--record", "./s.txt"}, "--record: './s.txt' is also the --script file; the run would overwrite it"},
        {{"--screenshot", "out/x", "--audio-out", "out/../out/x"}, "--screenshot: 'out/x' is also the --audio-out file"},
        {{"--script", "s.txt", "--screenshot", "s.txt"}, "--screenshot: 's.txt' is also the --script file"},
        // Beyond what the kept dates can be read back as (and what time_t is safely made from).
        {{"--start-time", "253402300800"}, "--start-time: '253402300800' is after the end of the year 9999 (at most 253402300799)"},
        {{"--start-time", "1e17"}, "--start-time: '1e17' is after the end of the year 9999 (at most 253402300799)"},
        {{"--seed="}, "--seed needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help=1"}, "--help takes no value"},
    };
    EXPECT_NO_THROW(parseCommandLine({"--audio-out", "/dev/null", "--screenshot", "/dev/null"}));  // a device takes both
    for (const auto& c : cases) {
        try {
            parseCommandLine(c.args);
            // Reached only if nothing was thrown. ADD_FAILURE notes the case and lets the loop go
            // on to the rest; an exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted: " << c.args.front();
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "got '" << e.what() << "', expected '" << c.message << "'";
        }
    }
}

TEST(CommandLine, HelpListsEveryDeviceProfileAndScriptCommand) {
    const std::string help = commandLineHelp("demo", "demo-data");
    EXPECT_TRUE(help.starts_with("Usage: demo [--device NAME]")) << help;
    EXPECT_NE(help.find("(default: $XDG_DATA_HOME/demo-data, else ~/.local/share/demo-data)"), std::string::npos) << help;
    for (const auto& p : deviceProfiles()) {
        // The two blanks before and the one after tie the match to an entry of the device list, so
        // a name that is merely part of a longer word does not count.
        EXPECT_NE(help.find("  " + p.name + " "), std::string::npos) << p.name;
        EXPECT_NE(help.find(p.description), std::string::npos) << p.name;
    }
    // This list is kept by hand: a new option or script command is checked only once it is added
    // here.
    for (const char* word : {"--device", "--zoom", "--data-dir", "--seed", "--headless", "--frames", "--script",
                             "--screenshot", "--gallery", "--help", "--start-time", "tap X Y", "touch PHASE X Y [ID]",
                             "key down|up NAME", "suspend", "resume", "exit", "notify", "alert LABEL",
                             "share sent|cancelled", "screenshot FILE"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(CommandLine, TheWindowsOptionsAndWhetherAZoomWasAsked) {
    const CommandLine plain = parseCommandLine({});
    // zoom is 1 by default, so its value alone cannot tell "--zoom 1" from no option at all;
    // zoomGiven does.
    EXPECT_FALSE(plain.zoomGiven);  // the window then fits the screen
    EXPECT_FALSE(plain.fullscreen);
    EXPECT_FALSE(plain.pixelPerfect);
    const CommandLine c = parseCommandLine({"--zoom=0.75", "--fullscreen", "--pixel-perfect"});
    EXPECT_TRUE(c.zoomGiven);
    EXPECT_EQ(c.zoom, 0.75);
    EXPECT_TRUE(c.fullscreen);
    EXPECT_TRUE(c.pixelPerfect);
    EXPECT_NE(commandLineHelp("demo", "demo").find("--pixel-perfect"), std::string::npos);
}
