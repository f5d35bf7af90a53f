// The program's session tools, run as a player runs them: the bot playing (--autoplay), a session
// it played recorded through the input layer (--record) and replayed from that file (--script),
// and the sound of a run written out (--audio-out).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "common/Loudness.h"

namespace fs = std::filesystem;

namespace {

// Scratch directory for one test, removed again when the object goes out of scope, also when a
// failed ASSERT returns early. The process id in its name keeps test processes running at the same
// time apart.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("zarbix-" + name + "-" + std::to_string(::getpid()))) {
        // Process ids get reused, so a directory of the same name may be left from a run that was
        // killed. Clearing it first keeps an old save or recording from being read as this run's.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// Runs the program with these options; returns its exit status, its messages in `output`.
int runZarbix(const std::string& options, const fs::path& outputFile, std::string* output = nullptr) {
    // The shell splits `options` into words, so callers put their own single quotes around paths.
    // The shell opens outputFile before the program starts, so its folder must already exist.
    // `2>&1` comes after the redirection so that errors land in the same file.
    const std::string cmd = "'" + std::string(ZARBIX_BINARY) + "' " + options + " >'" + outputFile.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    if (output) {
        std::ifstream in(outputFile);
        std::ostringstream s;
        s << in.rdbuf();
        *output = s.str();
    }
    // std::system gives a wait status, not an exit code. A run ended by a signal becomes -1, which
    // cannot be mistaken for the 0, 1 or 2 the tests expect.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Reads in binary so that nothing is translated. A file that cannot be opened gives an empty
// string, not an error, which is why the screenshot and WAV tests check a size as well as
// equality.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An absent or damaged save makes parse throw, which fails the calling test.
nlohmann::json saveIn(const fs::path& dataDir) { return nlohmann::json::parse(bytesOf(dataDir / "orbo_persistent")); }

// Puts four bytes together lowest first: 44 AC 00 00 in hex gives 0xAC44, or 44100. Each char goes
// through uint8_t because a signed one of 0x80 or more would fill the upper bits with ones. The
// caller makes sure that at + 3 is inside the string.
std::uint32_t le32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

}  // namespace

TEST(Autoplay, TheBotPlaysRoundsAndTheSaveShowsWhatItCrushed) {
    Folder dir("autoplay");
    std::string out;
    ASSERT_EQ(runZarbix("--headless --autoplay --seed 11 --frames 7200 --data-dir '" + (dir.path / "docs").string() + "'",
                        dir.path / "out.txt", &out),
              0)
        << out;
    const auto save = saveIn(dir.path / "docs");
    // Two minutes of play: rounds end (a flattened knight counts a death) and the bot retries.
    EXPECT_GE(save["deaths"].get<int>(), 1);
    EXPECT_GE(save["adsCrushed"].get<int>(), 10);
    EXPECT_GT(save["totalCollectedCoins"].get<int>(), 0);
    // The colon right after the number keeps "round 10" from matching.
    EXPECT_NE(out.find("bot: round 1: "), std::string::npos) << out;
}

// Plays once with recording on, then starts the program again with the options the recording
// itself names and compares what both runs left behind. Each run has its own data directory, so
// the replay does not start from the save of the first.
TEST(Record, ASessionTheBotPlayedReplaysToTheSameSaveAndScreenBytes) {
    Folder dir("record");
    const fs::path rec = dir.path / "session.txt";
    std::string out;
    // Restless: suspends and resumes, store visits and a share answered through the services.
    ASSERT_EQ(runZarbix("--headless --autoplay --restless --seed 3 --frames 9000 --record '" + rec.string() +
                            "' --data-dir '" + (dir.path / "played").string() + "' --screenshot '" +
                            (dir.path / "played.png").string() + "'",
                        dir.path / "play.txt", &out),
              0)
        << out;
    const std::string script = bytesOf(rec);
    // Without these kinds of input in the file, equal results further down would prove little
    // about replaying them.
    for (const char* kind : {"key down right", "key up", "touch began", "touch ended", "suspend", "resume", "share ", "exit"})
        EXPECT_NE(script.find(kind), std::string::npos) << "no '" << kind << "' in the recording";

    // The first line names what the replay needs besides the input.
    const std::string first = script.substr(0, script.find('\n'));
    // rfind with position 0 looks only at the start of the line, so this is a prefix test.
    ASSERT_EQ(first.rfind("# zarbix ", 0), 0u) << first;
    // The prefix is 9 characters long, so 9 is both the start and what is taken off the end index.
    // In "# zarbix --seed 3 --script x" the second find gives 17, and 17 - 9 = 8 characters leave
    // "--seed 3". Cutting before --script lets the replay pass its own path.
    const std::string options = first.substr(9, first.find(" --script") - 9);
    EXPECT_NE(options.find("--seed 3"), std::string::npos) << first;
    EXPECT_NE(options.find("--device phone"), std::string::npos) << first;
    ASSERT_EQ(runZarbix("--headless " + options + " --script '" + rec.string() + "' --data-dir '" +
                            (dir.path / "replayed").string() + "' --screenshot '" + (dir.path / "replayed.png").string() + "'",
                        dir.path / "replay.txt", &out),
              0)
        << out;
    EXPECT_EQ(bytesOf(dir.path / "played" / "orbo_persistent"), bytesOf(dir.path / "replayed" / "orbo_persistent"));
    EXPECT_EQ(bytesOf(dir.path / "played" / "network.log"), bytesOf(dir.path / "replayed" / "network.log"));
    const std::string shot = bytesOf(dir.path / "played.png");
    // Two absent screenshots would compare equal as empty strings; the size rules that out.
    EXPECT_GT(shot.size(), 1000u);
    EXPECT_TRUE(shot == bytesOf(dir.path / "replayed.png")) << "the final screenshots differ";
    // The session did something worth replaying.
    EXPECT_GE(saveIn(dir.path / "played")["adsCrushed"].get<int>(), 5);
}

TEST(AudioOut, TheMixOfARunIsWrittenAsWavOfTheRunsLengthTheSameEveryTime) {
    Folder dir("audio");
    std::string first, second;
    // Both runs use the same seed but separate data directories, so the second does not start from
    // a save the first left.
    for (const char* name : {"a", "b"}) {
        std::string out;
        ASSERT_EQ(runZarbix(std::string("--headless --autoplay --seed 4 --frames 900 --audio-out '") +
                                (dir.path / (std::string(name) + ".wav")).string() + "' --data-dir '" +
                                (dir.path / name).string() + "'",
                            dir.path / "out.txt", &out),
                  0)
            << out;
    }
    first = bytesOf(dir.path / "a.wav");
    second = bytesOf(dir.path / "b.wav");
    // An ASSERT, because the header reads below index up to byte 43.
    ASSERT_GT(first.size(), 44u);
    EXPECT_TRUE(first == second) << "two runs of the same seed mixed differently";
    ASSERT_EQ(first.substr(0, 4), "RIFF");
    ASSERT_EQ(first.substr(8, 4), "WAVE");
    // In the 44-byte header the sample rate is at byte 24 and the size of the data at byte 40. A
    // stereo frame is two 16-bit samples, so 15 seconds take 15 * 44100 * 4 = 2646000 bytes.
    const std::uint32_t rate = le32(first, 24), bytesPerFrame = 2 * 2, dataBytes = le32(first, 40);
    EXPECT_EQ(rate, 44100u);
    // 900 frames are 15 seconds of game time.
    EXPECT_NEAR(double(dataBytes) / bytesPerFrame / rate, 15.0, 1.0 / 60);
    // Not silence: the title tune, the intro's track and the round's sound effects.
    double sum = 0;
    const std::size_t samples = dataBytes / 2;
    for (std::size_t i = 0; i < samples; ++i) {
        // Both bytes are taken unsigned and the sign comes from the int16_t cast: FF FF becomes
        // 65535 and then -1.
        const auto lo = std::uint8_t(first[44 + 2 * i]), hi = std::uint8_t(first[45 + 2 * i]);
        const double v = double(std::int16_t(lo | hi << 8));
        sum += v * v;
    }
    // Root mean square over both channels as a share of full scale; 0.02 is about -34 dB.
    EXPECT_GT(std::sqrt(sum / double(samples)) / 32768.0, 0.02);
}

// A minute of the bot playing restlessly (effects stacking on the music in rounds, the store, the
// share screen): the mix never reaches full scale, sits centred, and is as loud as the music.
TEST(AudioOut, ABotMinuteMixesWithHeadroomCentredAtTheMusicsLoudness) {
    Folder dir("audio-minute");
    std::string out;
    const fs::path wav = dir.path / "minute.wav";
    ASSERT_EQ(runZarbix("--headless --autoplay --restless --seed 7 --frames 3600 --audio-out '" + wav.string() +
                            "' --data-dir '" + (dir.path / "docs").string() + "'",
                        dir.path / "out.txt", &out),
              0)
        << out;
    const std::string b = bytesOf(wav);
    ASSERT_GT(b.size(), 44u);
    const std::size_t frames = le32(b, 40) / 4;
    std::vector<double> left(frames), right(frames);
    int peak = 0;
    double sum = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        // k counts interleaved samples, not frames: frame 1 has its left sample at k = 2, bytes 48
        // and 49, and its right one at k = 3.
        auto at = [&](std::size_t k) { return std::int16_t(std::uint8_t(b[44 + 2 * k]) | std::uint8_t(b[45 + 2 * k]) << 8); };
        const std::int16_t l = at(2 * i), r = at(2 * i + 1);
        peak = std::max({peak, std::abs(int(l)), std::abs(int(r))});
        left[i] = l / 32768.0;
        right[i] = r / 32768.0;
        sum += left[i] + right[i];
    }
    // The lowest sample, -32768, counts as 32768 in the peak, so touching either end of the range
    // fails; 32766 is the largest peak that passes.
    EXPECT_LT(peak, 32767) << "a sample at full scale";
    // This is the mean of all samples, so it finds a constant offset, not a difference between
    // left and right. The limit of 0.003 is about 98 of 32768 steps.
    EXPECT_LT(std::abs(sum / double(2 * frames)), 0.003) << "the mix is off centre";
    const double lufs = assetgen::measureLoudness(left, right, 44100).integrated;
    EXPECT_GT(lufs, -19.0);
    EXPECT_LT(lufs, -13.0);
}

TEST(Record, OptionsThatCannotWorkAreRefusedNamingTheInput) {
    Folder dir("record-bad");
    std::string out;
    // The tests expect status 1 when an output file cannot be written and 2 when the options
    // themselves are refused. Folder creates only its own directory, so "no/such" does not exist.
    EXPECT_EQ(runZarbix("--headless --frames 2 --record '" + (dir.path / "no" / "such" / "r.txt").string() + "'",
                        dir.path / "out.txt", &out),
              1);
    EXPECT_NE(out.find("--record: cannot write"), std::string::npos) << out;
    EXPECT_EQ(runZarbix("--headless --frames 2 --restless", dir.path / "out.txt", &out), 2);
    EXPECT_NE(out.find("--restless needs --autoplay"), std::string::npos) << out;
    EXPECT_EQ(runZarbix("--headless --frames 2 --start-time soon", dir.path / "out.txt", &out), 2);
    EXPECT_NE(out.find("--start-time: 'soon'"), std::string::npos) << out;
    EXPECT_EQ(runZarbix("--headless --frames 2 --audio-out '" + (dir.path / "no" / "a.wav").string() + "'",
                        dir.path / "out.txt", &out),
              1);
    EXPECT_NE(out.find("--audio-out"), std::string::npos) << out;
}
