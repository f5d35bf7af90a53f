#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "support/AudioLevels.h"
#include "support/TestFolders.h"

using namespace engine;
using testaudio::rmsMs;

namespace {

// One frame at 60 frames a second, about 16.67 ms, or 735 sample frames at 44100 Hz. Completions
// and delayed stops are checked with a tolerance of about this much.
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kToneAmp = 0.5;                   // of full scale
const double kToneRms = kToneAmp / std::sqrt(2.0);  // of a sine at that amplitude

// A fresh headless engine with its audio opened, and tones written as real WAV files.
class AudioTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after engine because members are built in declaration order, and this reference
    // comes from a call on the finished engine.
    Audio& audio = engine.audio();

    // A 441 Hz sine (exactly 100 samples a period) of `ms`, mono, at kToneAmp.
    SoundHandle tone(double ms, bool stream = false) {
        // 100 ms gives 4410 samples, or 44.1 periods, so a looped 100 ms tone has a phase jump at
        // its seam.
        const auto n = testaudio::framesOf(ms);
        std::vector<std::int16_t> s(n);
        for (std::size_t i = 0; i < n; ++i)
            s[i] = static_cast<std::int16_t>(std::lrint(kToneAmp * 32767 * std::sin(2 * M_PI * double(i) / 100.0)));
        // The counter gives each call its own file, so two tones in one test don't overwrite each
        // other.
        const auto file = engine.dirs().temporary / ("tone" + std::to_string(++files_) + ".wav");
        // An EXPECT and not an ASSERT, because gtest's fatal checks can't be used in a function
        // that returns a value.
        EXPECT_TRUE(writeWav(file, s, 44100, 1));
        return stream ? audio.loadStream(file) : audio.loadSound(file);
    }
    // Rounds to whole frames: 500 ms is 30 frames and 50 ms is 3, but 20 ms is 1.2 and runs just
    // one.
    void runMs(double ms) { engine.runFrames(static_cast<std::uint64_t>(std::llround(ms / kFrameMs))); }
    double nowMs() { return engine.clock().nowMs(); }

private:
    int files_ = 0;
};

}  // namespace

TEST_F(AudioTest, HeadlessMixesWithoutADevice) {
    EXPECT_EQ(audio.mode(), AudioDevice::Mode::Stepped);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // nothing of SDL's audio is started, nor closed at the end
    audio.startCapture();
    runMs(500);
    EXPECT_EQ(audio.takeCapture().size(), 2u * 735 * 30);  // exactly one frame's share per frame
}

TEST_F(AudioTest, SoundsMixAtTheVolumeSet) {
    // channel, volume set, max volume: what is heard is the volume clamped to the limit
    struct Case {
        int channel;
        double volume, maxVolume, heard;
    };
    // The last case is the one that clamps: 0.9 against a limit of 0.3 is heard at 0.3. The others
    // stay at or below their limit.
    for (const Case c : {Case{3, 1.0, 1.0, 1.0}, Case{4, 0.5, 1.0, 0.5}, Case{5, 0.1, 1.0, 0.1}, Case{6, 0.9, 0.3, 0.3}}) {
        SCOPED_TRACE(c.channel);
        audio.setMaxVolume(c.channel, c.maxVolume);
        audio.setVolume(c.channel, c.volume);
        EXPECT_DOUBLE_EQ(audio.volume(c.channel), c.heard);
        auto s = tone(1000);
        // A new capture per case puts time 0 at this play, so the same window fits every case.
        audio.startCapture();
        ASSERT_TRUE(audio.play(s, {.channel = c.channel}));
        runMs(500);
        const auto out = audio.takeCapture();
        // The tone lasts 1000 ms and the next case uses another channel, so without this stop it
        // would still sound and add to the next measurement. It comes after takeCapture so that it
        // doesn't cut the measured sound.
        audio.stop(c.channel);
        runMs(50);
        EXPECT_NEAR(rmsMs(out, 50, 450), kToneRms * c.heard, 0.002);
    }
}

TEST_F(AudioTest, TwoChannelsAddUp) {
    audio.setVolume(1, 0.5);
    audio.setVolume(2, 0.25);
    auto a = tone(1000), b = tone(1000);
    audio.startCapture();
    audio.play(a, {.channel = 1});
    audio.play(b, {.channel = 2});  // same phase: amplitudes add
    runMs(300);
    // 0.5 + 0.25 = 0.75 of the tone's level. This holds because both tones start in the same
    // frame; with a phase offset the sum would be lower.
    EXPECT_NEAR(rmsMs(audio.takeCapture(), 50, 250), kToneRms * 0.75, 0.002);
}

TEST_F(AudioTest, FadeRampsTheLevelOnTheEngineClock) {
    auto s = tone(100);
    audio.startCapture();
    audio.play(s, {.channel = 1, .loops = -1});
    runMs(200);
    const double start = nowMs();
    // Goes from 1.0 to 0.2 in 600 ms, so the volume after 300 ms is 1 - 0.8 / 2 = 0.6. After 700
    // ms the ramp is over and the target must be met exactly.
    ASSERT_TRUE(audio.fade(1, 0.2, 600));
    runMs(300);
    EXPECT_NEAR(audio.volume(1), 0.6, 0.03);  // half way
    runMs(400);
    EXPECT_DOUBLE_EQ(audio.volume(1), 0.2);
    runMs(200);
    const auto out = audio.takeCapture();
    // The mix follows the ramp: full before, falling through it, at the new level after.
    const double capStart = start - 200;  // capture began 200 ms before the fade
    EXPECT_NEAR(rmsMs(out, 100, 200), kToneRms, 0.003);
    // Starts above any level the tone can have, so the first window passes the falling check.
    double last = 2;
    for (double t = 0; t < 600; t += 100) {
        const double level = rmsMs(out, start - capStart + t, start - capStart + t + 100) / kToneRms;
        // The ramp's value at the middle of the 100 ms window: 1 - 0.8 x 50 / 600 = 0.933 for the
        // first and 0.267 for the last.
        const double expected = 1 - 0.8 * (t + 50) / 600;
        EXPECT_NEAR(level, expected, 0.04) << "at " << t << " ms into the fade";
        EXPECT_LT(level, last);
        last = level;
    }
    EXPECT_NEAR(rmsMs(out, start - capStart + 700, start - capStart + 1000) / kToneRms, 0.2, 0.01);
    // A fade to a lower level leaves the sound playing, unlike fadeOut.
    EXPECT_TRUE(audio.isPlaying(1));
}

TEST_F(AudioTest, FadeInRisesFromSilence) {
    auto s = tone(2000);
    audio.setVolume(7, 0.8);
    audio.startCapture();
    audio.play(s, {.channel = 7, .fadeInMs = 400});
    runMs(800);
    const auto out = audio.takeCapture();
    EXPECT_LT(rmsMs(out, 0, 30) / kToneRms, 0.06);
    // The window is centred on 200 ms, half of the 400 ms fade, so half of the channel's 0.8 is
    // expected. In the first 30 ms the ramp gets no higher than 0.06.
    EXPECT_NEAR(rmsMs(out, 150, 250) / kToneRms, 0.8 * 0.5, 0.06);
    EXPECT_NEAR(rmsMs(out, 500, 800) / kToneRms, 0.8, 0.01);
    EXPECT_DOUBLE_EQ(audio.volume(7), 0.8);
}

TEST_F(AudioTest, CompletionArrivesOnceOnTheGameThreadWhenTheSoundEnds) {
    auto s = tone(100);
    int calls = 0;
    AudioCompletion got;
    std::thread::id thread;
    double at = -1;
    // loops counts the repeats after the first pass, so 1 means two passes, 200 ms in all. No
    // channel is named, and the first free one, 1, is picked.
    auto p = audio.play(s, {.loops = 1, .onComplete = [&](const AudioCompletion& c) {
                                ++calls;
                                got = c;
                                thread = std::this_thread::get_id();
                                at = nowMs();
                            }});
    ASSERT_TRUE(p);
    EXPECT_EQ(p.channel, 1);
    runMs(150);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(audio.isActive(p.channel));
    runMs(500);
    EXPECT_EQ(calls, 1);
    // The id was taken inside the callback; equality shows it ran on the thread that steps the
    // engine, so it may touch test variables without a lock.
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_TRUE(got.completed);
    EXPECT_EQ(got.play, p.play);
    EXPECT_EQ(got.channel, p.channel);
    EXPECT_EQ(got.sound, s);
    // Two passes of 100 ms: reported within the frame the second one ended.
    EXPECT_GE(at, 200 - kFrameMs);
    EXPECT_LE(at, 200 + 2 * kFrameMs);
    EXPECT_FALSE(audio.isActive(p.channel));
    // 0 stands for no play on the channel.
    EXPECT_EQ(audio.playOn(p.channel), 0u);
}

TEST_F(AudioTest, StoppedOrReplacedPlaysAreReportedNotCompletedAfterTheCall) {
    auto s = tone(1000);
    std::vector<std::pair<PlayId, bool>> seen;
    // Records play ids with their completed flag, so the checks can tell which play ended, and in
    // what order, on a channel used three times.
    auto note = [&](const AudioCompletion& c) { seen.emplace_back(c.play, c.completed); };
    auto first = audio.play(s, {.channel = 9, .onComplete = note});
    runMs(50);
    ASSERT_TRUE(audio.stop(9));
    EXPECT_TRUE(seen.empty());  // never from inside stop
    EXPECT_FALSE(audio.isActive(9));
    // A second stop finds the channel idle and returns false. It must not add a second report
    // either, which the size check below proves.
    EXPECT_FALSE(audio.stop(9));
    runMs(20);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(first.play, false));

    auto second = audio.play(s, {.channel = 9, .onComplete = note});
    runMs(50);
    auto third = audio.play(s, {.channel = 9, .onComplete = note});  // takes the busy channel
    runMs(20);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], std::make_pair(second.play, false));
    EXPECT_EQ(audio.playOn(9), third.play);
    // 1100 ms outlasts the 1000 ms tone, so the third play runs to its natural end and is the one
    // reported as completed.
    runMs(1100);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], std::make_pair(third.play, true));
}

TEST_F(AudioTest, ACompletionCallbackMayStartTheNextSound) {
    auto s = tone(100);
    int ends = 0;
    // The function captures itself by reference to start the next play, so it has to be a named
    // variable that outlives the frames run below. The channel must already be free when the
    // callback runs, or the new play would replace the old one. Three 100 ms tones fit in the 600
    // ms with room for the frame delay between them.
    std::function<void(const AudioCompletion&)> again = [&](const AudioCompletion&) {
        if (++ends < 3) audio.play(s, {.channel = 2, .onComplete = again});
    };
    audio.play(s, {.channel = 2, .onComplete = again});
    runMs(600);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(audio.isActive(2));
}

TEST_F(AudioTest, StopAfterADelay) {
    auto s = tone(100);
    audio.startCapture();
    bool completed = true;
    int calls = 0;
    // An endless loop, so nothing but the delayed stop can end it, and it is reported as not
    // completed.
    auto p = audio.play(s, {.loops = -1, .onComplete = [&](const AudioCompletion& c) {
                                completed = c.completed;
                                ++calls;
                            }});
    ASSERT_TRUE(audio.stopAfter(p.channel, 300));
    runMs(250);
    EXPECT_TRUE(audio.isPlaying(p.channel));
    runMs(100);
    EXPECT_FALSE(audio.isActive(p.channel));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(completed);
    // Runs on past the stop so the capture would show any sound that came after 300 ms.
    runMs(200);
    const auto out = audio.takeCapture();
    EXPECT_NEAR(testaudio::lastSoundMs(out), 300, kFrameMs + 1);
    EXPECT_FALSE(audio.stopAfter(p.channel, 10));  // nothing is playing
}

TEST_F(AudioTest, PauseHoldsThePositionAndResumeGoesOn) {
    auto s = tone(1000);
    int calls = 0;
    audio.startCapture();
    audio.play(s, {.channel = 5, .onComplete = [&](const AudioCompletion&) { ++calls; }});
    runMs(300);
    ASSERT_TRUE(audio.pause(5));
    EXPECT_TRUE(audio.isPaused(5));
    EXPECT_FALSE(audio.isPlaying(5));
    EXPECT_TRUE(audio.isActive(5));
    // Pausing a channel that is already paused changes nothing and returns false. It still counts
    // as active, but not as playing.
    EXPECT_FALSE(audio.pause(5));
    const double at = audio.positionMs(5);
    EXPECT_NEAR(at, 300, kFrameMs + 1);
    runMs(500);
    EXPECT_DOUBLE_EQ(audio.positionMs(5), at);
    ASSERT_TRUE(audio.resume(5));
    EXPECT_TRUE(audio.isPlaying(5));
    // 700 ms of the tone are left at the resume, so this reaches the end and the one completion.
    runMs(1000);
    EXPECT_EQ(calls, 1);
    const auto out = audio.takeCapture();
    EXPECT_NEAR(rmsMs(out, 50, 250), kToneRms, 0.003);
    // The pause covers 300 to 800 ms of the capture; the windows keep 50 ms away from both edges.
    EXPECT_LT(rmsMs(out, 350, 750), 0.0005);  // silent while paused
    EXPECT_NEAR(rmsMs(out, 850, 1400), kToneRms, 0.003);
    EXPECT_NEAR(testaudio::lastSoundMs(out), 1500, kFrameMs + 1);  // 1000 ms heard plus 500 paused
}

TEST_F(AudioTest, LoopsAndDurationLimit) {
    struct Case {
        int loops;
        double durationMs, heardMs;
        bool completed;
    };
    // Three ways to end: 2 repeats give three passes of 100 ms with no time limit (-1), an endless
    // loop is cut at 250 ms in its third pass, and a single pass is cut at 40 ms. Reaching the
    // duration limit counts as completed, unlike a stop.
    for (const Case c : {Case{2, -1, 300, true}, Case{-1, 250, 250, true}, Case{0, 40, 40, true}}) {
        SCOPED_TRACE(c.loops);
        auto s = tone(100);
        bool completed = false;
        audio.startCapture();
        audio.play(s, {.channel = 4, .loops = c.loops, .durationMs = c.durationMs,
                       .onComplete = [&](const AudioCompletion& n) { completed = n.completed; }});
        runMs(c.heardMs + 200);
        const auto out = audio.takeCapture();
        EXPECT_FALSE(audio.isActive(4));
        EXPECT_EQ(completed, c.completed);
        EXPECT_NEAR(testaudio::lastSoundMs(out), c.heardMs, 0.5);  // to the sample, not the frame
        EXPECT_NEAR(rmsMs(out, 10, c.heardMs - 10), kToneRms, 0.003);
    }
}

TEST_F(AudioTest, SeekAndRewindMoveWithinThePassAndKeepTheLoops) {
    auto s = tone(400);
    EXPECT_NEAR(s->durationMs(), 400, 0.05);
    audio.startCapture();
    audio.play(s, {.channel = 3, .loops = 1});  // 800 ms in all
    runMs(100);
    // Jumps from 100 to 300 ms, leaving 100 ms of this pass. The repeat is kept, so the sound ends
    // at 100 + 100 + 400 = 600 ms of the capture.
    ASSERT_TRUE(audio.seek(3, 300));
    EXPECT_NEAR(audio.positionMs(3), 300, 0.1);
    runMs(50);
    EXPECT_NEAR(audio.positionMs(3), 350, kFrameMs + 1);
    runMs(100);  // the second pass starts from the top
    EXPECT_LT(audio.positionMs(3), 100);
    runMs(600);
    const auto out = audio.takeCapture();
    EXPECT_FALSE(audio.isActive(3));
    EXPECT_NEAR(testaudio::lastSoundMs(out), 100 + 100 + 400, kFrameMs + 1);

    audio.play(s, {.channel = 3});
    runMs(200);
    audio.pause(3);
    ASSERT_TRUE(audio.rewind(3));
    EXPECT_TRUE(audio.isPaused(3));  // a paused channel stays paused where it was put
    EXPECT_DOUBLE_EQ(audio.positionMs(3), 0);
    EXPECT_FALSE(audio.seek(8, 10));  // nothing on that channel
}

TEST_F(AudioTest, FadeOutStopsThenGivesTheVolumeBack) {
    auto s = tone(100);
    audio.setVolume(6, 0.7);
    bool completed = true;
    audio.startCapture();
    audio.play(s, {.channel = 6, .loops = -1, .onComplete = [&](const AudioCompletion& c) { completed = c.completed; }});
    runMs(100);
    // Falls from 0.7 to silence in 500 ms, so it is at 0.35 half way. At the end the channel
    // stops, the play is reported as not completed, and the channel's volume returns to 0.7 for
    // the next sound.
    ASSERT_TRUE(audio.fadeOut(6, 500));
    runMs(250);
    EXPECT_NEAR(audio.volume(6), 0.35, 0.03);
    runMs(300);
    EXPECT_FALSE(audio.isActive(6));
    EXPECT_FALSE(completed);
    EXPECT_DOUBLE_EQ(audio.volume(6), 0.7);
    const auto out = audio.takeCapture();
    // The fade began at 100 ms, so this window is centred on its half-way point.
    EXPECT_NEAR(rmsMs(out, 300, 400) / kToneRms, 0.7 * 0.5, 0.05);
    EXPECT_LT(std::abs(out[out.size() - 1]), 8);  // no click at the end: it reached silence
    EXPECT_FALSE(audio.fadeOut(6, 100));
}

TEST_F(AudioTest, ReservedChannelsAreNeverChosen) {
    audio.reserveChannels(2);
    EXPECT_EQ(audio.findFreeChannel(), 3);
    auto s = tone(1000);
    EXPECT_EQ(audio.play(s).channel, 3);
    EXPECT_EQ(audio.play(s).channel, 4);
    EXPECT_EQ(audio.play(s, {.channel = 1}).channel, 1);  // asked for by number: allowed
    // Fills the rest so that the next play finds no free channel and returns a false result
    // instead of replacing a sound.
    for (int n = 5; n <= Audio::kChannels; ++n) EXPECT_EQ(audio.play(s).channel, n);
    EXPECT_FALSE(audio.play(s));  // every free channel is taken
    EXPECT_EQ(audio.findFreeChannel(), 0);
    // A channel number outside the range throws, unlike a full mixer, which is an ordinary result.
    EXPECT_THROW(audio.play(s, {.channel = 33}), std::out_of_range);
    EXPECT_THROW(audio.setVolume(-1, 1), std::out_of_range);
}

TEST_F(AudioTest, AReplacedStreamIsReleasedOnceItsChannelStops) {
    auto a = tone(300, true);
    // Watches the sound without owning it, so expired tells when the last owner let go.
    std::weak_ptr<Sound> oldTrack = a;
    EXPECT_TRUE(a->isStream());
    audio.play(a, {.channel = 1, .loops = -1, .fadeInMs = 100});
    runMs(200);
    // The next track: the old one fades out on its channel while the new one fades in.
    audio.fadeOut(1, 500);
    auto b = tone(300, true);
    audio.play(b, {.channel = 2, .loops = -1, .fadeInMs = 500});
    a.reset();  // replaced: nothing holds it but its channel
    runMs(200);
    EXPECT_FALSE(oldTrack.expired());
    // 600 ms into a 500 ms fade: the old channel has stopped and dropped its share, the last one
    // left.
    runMs(400);
    EXPECT_TRUE(oldTrack.expired());
    EXPECT_TRUE(audio.isPlaying(2));
}

TEST_F(AudioTest, DisposeStopsTheSoundAndFreesIt) {
    auto s = tone(1000);
    int calls = 0;
    audio.play(s, {.channel = 8, .onComplete = [&](const AudioCompletion&) { ++calls; }});
    // The test still holds s, so the object lives on but is no longer loaded, and playing it fails
    // quietly. The callback isn't lost: it arrives with the next frames.
    audio.dispose(s);
    EXPECT_FALSE(s->loaded());
    EXPECT_FALSE(audio.isActive(8));
    EXPECT_FALSE(audio.play(s));
    runMs(50);
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioTest, LoadFailuresNameTheFile) {
    const auto missing = engine.dirs().temporary / "missing.wav";
    try {
        audio.loadSound(missing);
        FAIL() << "loaded a missing file";
    } catch (const AudioError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.wav"), std::string::npos) << e.what();
    }
    const auto junk = engine.dirs().temporary / "junk.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(junk) << "not a sound at all";
    EXPECT_THROW(audio.loadStream(junk), AudioError);
}

TEST(AudioEngine, HeadlessMixIsTheSameOnEveryRun) {
    // Each run has its own engine, destroyed on return, so the second run can open the mixer.
    auto run = [] {
        Engine e;
        const auto file = e.dirs().temporary / "t.wav";
        std::vector<std::int16_t> s(4410);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
        writeWav(file, s, 44100, 1);
        Audio& a = e.audio();
        auto snd = a.loadSound(file);
        a.startCapture();
        for (int f = 0; f < 120; ++f) {
            // A sound starts every 7 frames, about 117 ms, and lasts 100 ms. The one from frame 49
            // is still sounding when the fade starts at frame 50.
            if (f % 7 == 0) a.play(snd, {.fadeInMs = 30});
            if (f == 50) a.fade(1, 0.3, 200);
            e.step();
        }
        return a.takeCapture();
    };
    const auto first = run();
    EXPECT_EQ(first.size(), 2u * 735 * 120);
    // Guards the comparison below, which two silent captures would also pass.
    EXPECT_GT(testaudio::peak(first), 5000);
    EXPECT_EQ(first, run());
}

namespace {

// The data size a WAV file's header gives (the plain 44-byte header the capture writes).
std::uint32_t headerDataBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[44] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    return std::uint32_t(h[40]) | std::uint32_t(h[41]) << 8 | std::uint32_t(h[42]) << 16 | std::uint32_t(h[43]) << 24;
}

}  // namespace

// The capture goes to the file as it is mixed, not held until the end: midway the file already
// holds what was mixed up to about a second ago, and its header says so (a run that dies there
// leaves a readable file); the end brings it to the whole run.
TEST(AudioEngine, CaptureFileIsStreamedAsTheMixIsMadeAndFinishedAtTheEnd) {
    const auto dir = testsupport::testFolders();
    const auto out = dir.temporary / "capture.wav";
    {
        EngineConfig config;
        config.dirs = dir;
        config.audioCapture = out;
        Engine e(config);
        e.audio();
        e.runFrames(150);  // 2.5 s
        ASSERT_TRUE(std::filesystem::exists(out));
        const auto said = headerDataBytes(out);
        EXPECT_GE(said, 2u * 44100 * 4);
        EXPECT_LE(said, 150u * 735 * 4);
        EXPECT_GE(std::filesystem::file_size(out), 44u + said);
        EXPECT_THROW(Engine().audio(), AudioError);  // one mixer per process at a time
    }
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(std::filesystem::file_size(out), 44u + 150u * 735 * 4);
    EXPECT_EQ(headerDataBytes(out), 150u * 735 * 4);
    Engine again;  // the mixer is free again
    EXPECT_NO_THROW(again.audio());
}

// With a device (SDL's dummy driver here) the same mixer runs on SDL's audio thread, pulled in real
// time: a sound plays out and its completion still arrives through update() on this thread.
TEST(AudioEngine, ARealDeviceMixesOnItsOwnThread) {
    Engine e;
    const auto file = e.dirs().temporary / "beep.wav";
    std::vector<std::int16_t> s(2205);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(i % 100 < 50 ? 8000 : -8000);
    writeWav(file, s, 44100, 1);
    Clock clock;
    Audio audio(clock, {.realDevice = true, .log = [](const std::string&) {}});
    if (audio.mode() != AudioDevice::Mode::Realtime) GTEST_SKIP() << "no audio driver that opens here";
    auto snd = audio.loadSound(file);
    audio.startCapture();
    bool completed = false;
    audio.play(snd, {.channel = 3, .onComplete = [&](const AudioCompletion& c) { completed = c.completed; }});
    for (int i = 0; i < 200 && !completed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.update();
    }
    EXPECT_TRUE(completed);
    EXPECT_FALSE(audio.isActive(3));
    const auto mixed = audio.takeCapture();
    EXPECT_GE(mixed.size(), 2 * s.size());
    EXPECT_EQ(testaudio::peak(mixed), 8000);
}
