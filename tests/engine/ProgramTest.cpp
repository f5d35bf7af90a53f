// The program driver in-process (with parts a test wires, as a program named "demo") and the real
// game binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/Program.h"
#include "engine/display/PixelSupport.h"
#include "support/TestFolders.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A folder of the test's own, with a helper to write a file into it.
struct TempDir : testsupport::TempFolder {
    TempDir() : TempFolder("program") {}
    // The stream is a temporary that closes before the path is returned, so a program started next
    // reads the whole text. Writing the same name again replaces the file.
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return path / name;
    }
};

// A file that cannot be opened reads as an empty string, so a missing output file shows up as a
// failed comparison in the test.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Ran {
    int status;
    std::string out, err;
};

// Runs the real binary with these arguments (each quoted for the shell).
Ran runBinary(const std::vector<std::string>& args, const TempDir& tmp) {
    // Single quotes let an argument hold spaces, as "mid shot.png" does below, but it must not
    // contain a single quote itself.
    std::string cmd = "'" + std::string(ZARBIX_BINARY) + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    // Both streams go to fixed names in the test's folder. Each run overwrites the output of the
    // one before, so the text is copied into the result at once.
    cmd += " >'" + (tmp.path / "out.txt").string() + "' 2>'" + (tmp.path / "err.txt").string() + "'";
    // The call waits for the command and returns a wait status, not the exit code: on Linux an
    // exit with 2 comes back as 512 and has to be unpacked. Anything but a normal exit becomes -1,
    // which no test expects.
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(tmp.path / "out.txt"), slurp(tmp.path / "err.txt")};
}

}  // namespace

// In-process: the scene builder and the hooks a test wires; the application events of a run.
TEST(Program, RunsTheSceneHeadlessBetweenStartAndExitEvents) {
    TempDir tmp;
    const fs::path script = tmp.write("s.txt", "at 3 notify\nat 5 suspend\nat 6 resume\n");
    std::vector<std::string> events;
    ProgramParts parts;
    // The scene is built at frame 0 before applicationStart is raised, so a listener added here
    // hears that event too.
    parts.buildScene = [&](Engine& e) {
        events.push_back("built at " + std::to_string(e.frameCount()) + " on " + e.device().name);
        e.app().add([&events, &e](const AppEvent& ev) {
            events.push_back(std::string(appEventName(ev.type)) + " " + std::to_string(e.frameCount()));
        });
    };
    // Only notify and screenshot are wired. Suspend, resume and exit need no hook in this test;
    // they arrive as application events.
    parts.hooks = [&](Engine& e) {
        ScriptHooks h;
        h.notify = [&events, &e] { events.push_back("notify " + std::to_string(e.frameCount())); };
        h.screenshot = [&events, &e](const std::string& f) {
            events.push_back("screenshot " + f + " " + std::to_string(e.frameCount()));
        };
        return h;
    };
    std::ostringstream out, err;
    // The same screenshot hook serves the --screenshot option, which is why "screenshot end.png 8"
    // comes last, after applicationExit.
    const int status = runProgram({"--headless", "--frames", "8", "--device", "kindle", "--data-dir",
                                   (tmp.path / "docs").string(), "--script", script.string(), "--screenshot", "end.png"},
                                  "demo", parts, out, err);
    EXPECT_EQ(status, kExitOk) << err.str();
    EXPECT_EQ(events, (std::vector<std::string>{"built at 0 on kindle", "applicationStart 0", "notify 3",
                                                "applicationSuspend 5", "applicationResume 6", "applicationExit 8",
                                                "screenshot end.png 8"}));
    EXPECT_TRUE(fs::is_directory(tmp.path / "docs"));
    EXPECT_TRUE(err.str().empty()) << err.str();

    // A script's exit raises the Exiting event itself; the end of the run does not repeat it.
    events.clear();
    const fs::path exits = tmp.write("exit.txt", "at 4 exit\n");
    EXPECT_EQ(runProgram({"--headless", "--frames", "8", "--data-dir", (tmp.path / "docs").string(), "--script",
                          exits.string()},
                         "demo", parts, out, err),
              kExitOk);
    // Without --device the run is on "phone". The script ends it at frame 4 of 8, and no
    // screenshot follows because this command line asks for none.
    EXPECT_EQ(events, (std::vector<std::string>{"built at 0 on phone", "applicationStart 0", "applicationExit 4"}));
}

TEST(Program, FailuresGiveAMessageAndTheirStatus) {
    TempDir tmp;
    const std::string docs = (tmp.path / "docs").string();
    ProgramParts broken;
    // The text of an exception thrown while building the scene becomes the message after "demo: ",
    // with status kExitFailure.
    broken.buildScene = [](Engine&) { throw std::runtime_error("cannot load 'img/title.png': no such file"); };
    // Nothing is wired here, so each case that uses it and gets past its arguments and script
    // fails for the part it lacks.
    ProgramParts plain;
    struct Case {
        std::vector<std::string> args;
        // A reference, so the parts have to be declared before the table and outlive it.
        const ProgramParts& parts;
        int status;
        std::string message;
    };
    const fs::path bad = tmp.write("bad.txt", "at 1 suspend\n\nat 2 tapp 1 1\n");
    // This script parses. It is refused because no touch hook is wired, and that still counts as
    // bad input and names the line.
    const fs::path needsTouch = tmp.write("touch.txt", "at 4 tap 1 1\n");
    // Faults in the arguments or the script give kExitBadInput; a scene that throws or a part that
    // is not there gives kExitFailure.
    const Case cases[] = {
        {{"--zoom", "big"}, plain, kExitBadInput, "demo: --zoom: 'big' is not a positive number\nTry 'demo --help'.\n"},
        {{"--headless", "--data-dir", docs, "--script", bad.string()}, plain, kExitBadInput,
         "demo: " + bad.string() + ":3: unknown command 'tapp'\n"},
        {{"--headless", "--data-dir", docs, "--script", (tmp.path / "none.txt").string()}, plain, kExitBadInput,
         "demo: cannot read the script '" + (tmp.path / "none.txt").string() + "'"},
        {{"--headless", "--data-dir", docs, "--script", needsTouch.string()}, plain, kExitBadInput,
         "demo: " + needsTouch.string() + ":1: 'tap' cannot be played: this run has no touch input service\n"},
        {{"--headless", "--data-dir", docs, "--frames", "2"}, broken, kExitFailure,
         "demo: cannot load 'img/title.png': no such file\n"},
        {{"--headless", "--data-dir", docs, "--frames", "2", "--screenshot", "x.png"}, plain, kExitFailure,
         "demo: --screenshot: this build cannot take screenshots yet\n"},
        {{"--data-dir", docs, "--frames", "2"}, plain, kExitFailure, "demo: this build cannot open a window yet"},
        {{"--gallery", "--data-dir", docs}, plain, kExitFailure, "demo: --gallery: the art gallery is not available\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(runProgram(c.args, "demo", c.parts, out, err), c.status) << c.message;
        // Compares only the beginning, since some entries stop before the end of the message.
        EXPECT_TRUE(err.str().starts_with(c.message)) << "got: " << err.str() << "expected: " << c.message;
    }
}

TEST(Program, AWindowRunGoesThroughTheWindowsHostLoop) {
    TempDir tmp;
    ProgramParts parts;
    std::vector<FrameStatus> steps;
    parts.runWindow = [&](Engine& e, const std::function<FrameStatus()>& frame) {
        EXPECT_FALSE(e.headless());
        while (steps.size() < 10 && (steps.empty() || steps.back() != FrameStatus::Over)) steps.push_back(frame());
        steps.push_back(frame());  // after the end it stays over
    };
    std::ostringstream out, err;
    EXPECT_EQ(runProgram({"--frames", "4", "--data-dir", (tmp.path / "d").string()}, "demo", parts, out, err), kExitOk);
    using enum FrameStatus;
    EXPECT_EQ(steps, (std::vector<FrameStatus>{Ran, Ran, Ran, Over, Over}));
}

// The three steps a host that owns the loop (a web page) drives: the frame step runs one frame a
// call, a failure in a frame ends the run with its message, and finish gives the status.
TEST(Program, StartFrameAndFinishStepsDriveARun) {
    TempDir tmp;
    const std::string docs = (tmp.path / "docs").string();
    ProgramParts parts;
    int built = 0;
    parts.buildScene = [&](Engine& e) {
        ++built;
        e.frames().add([](const FrameEvent& f) {
            if (f.frame == 3) throw std::runtime_error("the scene broke at frame 3");
        });
    };
    std::ostringstream out, err;
    int status = -1;
    auto run = ProgramRun::start({"--headless", "--data-dir", docs, "--frames", "10"}, "demo", parts, out, err, status);
    ASSERT_TRUE(run) << err.str();
    EXPECT_EQ(status, kExitOk);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(run->windowed());
    EXPECT_EQ(run->frame(), FrameStatus::Ran);
    EXPECT_EQ(run->engine().frameCount(), 1u);
    EXPECT_EQ(run->frame(), FrameStatus::Ran);
    EXPECT_EQ(run->frame(), FrameStatus::Over);
    EXPECT_EQ(run->frame(), FrameStatus::Over);
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_EQ(run->finish(), kExitFailure);
    EXPECT_EQ(err.str(), "demo: the scene broke at frame 3\n");

    // A host that drives a windowed run itself (a page's animation loop) needs no runWindow.
    ProgramParts hosted;
    hosted.hostDrivesWindow = true;
    auto windowed = ProgramRun::start({"--data-dir", docs, "--frames", "2", "--zoom", "0.5"}, "demo", hosted, out, err, status);
    ASSERT_TRUE(windowed) << err.str();
    EXPECT_TRUE(windowed->windowed());
    EXPECT_NE(windowed->engine().window(), nullptr);
    EXPECT_EQ(windowed->frame(), FrameStatus::Ran);
    EXPECT_EQ(windowed->frame(), FrameStatus::Over);
    EXPECT_EQ(windowed->finish(), kExitOk);

    // A run that cannot start gives no run, only its status and message.
    std::ostringstream err2;
    EXPECT_FALSE(ProgramRun::start({"--frames", "none"}, "demo", parts, out, err2, status));
    EXPECT_EQ(status, kExitBadInput);
    EXPECT_TRUE(err2.str().starts_with("demo: --frames: 'none'")) << err2.str();
}

// The real binary: arguments, scripts, exit statuses and messages as a user sees them.
TEST(ZarbixBinary, HelpAndBadArguments) {
    TempDir tmp;
    Ran help = runBinary({"--help"}, tmp);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: zarbix"), std::string::npos);
    // The help has to list the device names that --device accepts; this one stands for the list.
    EXPECT_NE(help.out.find("android-large"), std::string::npos);

    Ran bad = runBinary({"--headless", "--frames", "ten"}, tmp);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "zarbix: --frames: 'ten' is not a number of frames (1 or more)\nTry 'zarbix --help'.\n");
    Ran device = runBinary({"--device", "pager"}, tmp);
    EXPECT_EQ(device.status, 2);
    EXPECT_NE(device.err.find("--device: unknown device 'pager'"), std::string::npos);
}

TEST(ZarbixBinary, HeadlessRunsWithAScript) {
    TempDir tmp;
    const fs::path script = tmp.write("run.txt", "# suspend and come back, then stop early\n"
                                                 "at 10 suspend\nat 20 resume\nat 30 exit\n");
    const std::string docs = (tmp.path / "docs").string();
    // The script stops the run at frame 30 of the 600 asked for, and such an early exit still
    // gives status 0. The test does not create the data folder, so finding it afterwards shows
    // that the binary did.
    Ran ok = runBinary({"--headless", "--frames", "600", "--data-dir", docs, "--seed", "7", "--script", script.string()}, tmp);
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_TRUE(fs::is_directory(docs));

    const fs::path bad = tmp.write("bad.txt", "at 10 suspend\n# fine so far\nat 12 resume\nat 14 suspend now\n");
    Ran broken = runBinary({"--headless", "--frames", "60", "--data-dir", docs, "--script", bad.string()}, tmp);
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err, "zarbix: " + bad.string() + ":4: unexpected 'now' (at FRAME suspend)\n");
}

TEST(ZarbixBinary, ScreenshotsAtTheDevicesResolution) {
    TempDir tmp;
    // The space in the first name checks that a path with spaces survives the script, and the one
    // in the second place is passed through the shell.
    const fs::path mid = tmp.path / "mid shot.png", last = tmp.path / "last.png";
    const fs::path script = tmp.write("shots.txt", "at 5 tap 100 300\nat 8 key down left\nat 9 key up left\n"
                                                   "at 20 screenshot " + mid.string() + "\n");
    Ran ok = runBinary({"--headless", "--frames", "40", "--device", "android", "--data-dir", (tmp.path / "docs").string(),
                        "--script", script.string(), "--screenshot", last.string()},
                       tmp);
    ASSERT_EQ(ok.status, 0) << ok.err;
    for (const fs::path& f : {mid, last}) {
        auto png = testsupport::readPng(f);
        ASSERT_TRUE(png) << f;
        // The picture has the device's own size. At 1.5 pixels a point the content takes 480 x
        // 720, so 80 of the 800 rows show what lies beyond it.
        EXPECT_EQ(png->w, 480);
        EXPECT_EQ(png->h, 800);
    }
    // 480 x 800 shows the 320 x 480 content at 1.5 pixels a point; the game's sky fills the screen
    // edge to edge, so no corner is a black letterbox bar. The tap at frame 5 met "ending": its
    // notice shows the parchment scroll in the middle over the sky dimmed to a fifth.
    auto shot = testsupport::readPng(mid);
    // The loop above has already ended the test if this picture could not be read, so the pointer
    // is used without another check.
    for (auto [x, y] : {std::pair{2, 2}, {477, 2}, {2, 797 - 200}, {477, 797 - 200}}) {
        EXPECT_FALSE(testsupport::pixel(shot.get(), x, y).near({0, 0, 0, 255}, 10)) << x << "," << y;
        // A fifth of the sky colour 153, 231, 232 is about 31, 46, 46. That is also far enough
        // from black to pass the check before it.
        EXPECT_TRUE(testsupport::pixel(shot.get(), x, y).near({31, 46, 46, 255}, 3)) << testsupport::pixel(shot.get(), x, y);
    }
    // The exact middle of the 480 x 800 picture, where the scroll covers the dimmed sky.
    EXPECT_TRUE(testsupport::pixel(shot.get(), 240, 400).near({244, 219, 162, 255}, 8)) << testsupport::pixel(shot.get(), 240, 400);

    // A screenshot that cannot be written ends the run with status 1 and names the file and line.
    const fs::path nowhere = tmp.path / "no such folder" / "x.png";
    const fs::path badShot = tmp.write("badshot.txt", "\nat 3 screenshot " + nowhere.string() + "\n");
    Ran failed = runBinary({"--headless", "--frames", "40", "--data-dir", (tmp.path / "docs").string(), "--script",
                            badShot.string()},
                           tmp);
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.starts_with("zarbix: " + badShot.string() + ":2: screenshot: ")) << failed.err;
    EXPECT_NE(failed.err.find(nowhere.string()), std::string::npos) << failed.err;
    // The same path given on the command line is written at the end of the run. The message still
    // has to name the file.
    Ran failedEnd = runBinary({"--headless", "--frames", "3", "--data-dir", (tmp.path / "docs").string(), "--screenshot",
                               nowhere.string()},
                              tmp);
    EXPECT_EQ(failedEnd.status, 1);
    EXPECT_NE(failedEnd.err.find(nowhere.string()), std::string::npos) << failedEnd.err;
}

// A device that takes nothing (a full disk): the PNG writer's result is not trusted, every write
// is checked, and the run fails naming the file, from a script line and from --screenshot alike.
TEST(ZarbixBinary, AScreenshotToAFullDiskFailsNamingTheFile) {
    TempDir tmp;
    // On Linux this device can be opened for writing, but writes to it fail with "No space left on
    // device". An error that only shows up while writing or flushing must therefore reach the exit
    // status.
    const fs::path script = tmp.write("full.txt", "at 3 screenshot /dev/full\n");
    Ran fromScript = runBinary({"--headless", "--frames", "5", "--data-dir", (tmp.path / "docs").string(), "--script",
                                script.string()},
                               tmp);
    EXPECT_EQ(fromScript.status, 1);
    EXPECT_EQ(fromScript.err, "zarbix: " + script.string() + ":1: screenshot: cannot write /dev/full: No space left on device\n");
    Ran atTheEnd = runBinary({"--headless", "--frames", "3", "--data-dir", (tmp.path / "docs").string(), "--screenshot",
                              "/dev/full"},
                             tmp);
    EXPECT_EQ(atTheEnd.status, 1);
    // No script line is involved here, so the message has the program's name and the file but no
    // script position.
    EXPECT_EQ(atTheEnd.err, "zarbix: cannot write /dev/full: No space left on device\n");
}

// An endless script is refused after a bounded read, naming the script and the line.
TEST(ZarbixBinary, AnEndlessScriptIsRefusedNamingIt) {
    TempDir tmp;
    Ran ran = runBinary({"--headless", "--frames", "3", "--data-dir", (tmp.path / "docs").string(), "--script", "/dev/zero"},
                        tmp);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "zarbix: /dev/zero:1: the line is longer than 4096 bytes\n");
}

