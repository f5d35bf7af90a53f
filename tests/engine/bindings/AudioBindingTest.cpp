/*
 * Calls the audio functions by name, as a script would, and compares their results with the
 * engine's own audio service. Loaded sounds come back as values that are passed on to later calls,
 * while channels are given as numbers or option tables. Time moves only when a test runs the
 * engine on to a given millisecond, so fades, endings and captured sound can be checked at known
 * moments.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/bindings/AudioBinding.h"
#include "support/AudioLevels.h"
#include "support/BindingHarness.h"

using namespace bindtest;

namespace {

// The game's own sound files, through the engine's resource folder.
struct AudioBindingTest : ::testing::Test {
    Namespace a{engine::bindAudio};
    // Refers into the engine owned by a, so it has to be declared after it: members are
    // initialised in declaration order.
    engine::Audio& audio = a.engine.audio();

    static TableRef channel(int n) { return Table::make({{"channel", n}}); }
};

}  // namespace

TEST_F(AudioBindingTest, LoadsSoundsAndNamesTheFileThatFails) {
    const Value coin = a.call("loadSound", {"sfx/coin.wav"});
    ASSERT_TRUE(engine::soundOf(coin));
    EXPECT_EQ(coin.toText(), "sound: sfx/coin.wav");
    EXPECT_EQ(a.call("getDuration", {coin}).asNumber(), engine::soundOf(coin)->durationMs());
    EXPECT_GT(a.call("getDuration", {coin}).asNumber(), 50);
    const Value music = a.call("loadStream", {"music/menu_beach.mp3"});
    ASSERT_TRUE(engine::soundOf(music));
    EXPECT_TRUE(engine::soundOf(music)->isStream());

    // A missing file is reported softly, with nil and a log line naming the function and the file.
    // An argument of the wrong type throws instead.
    EXPECT_TRUE(a.call("loadSound", {"sfx/no_such.wav"}).isNil());
    const auto& log = a.engine.log().lines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.find("audio.loadSound") != std::string::npos && l.find("sfx/no_such.wav") != std::string::npos;
    }));
    EXPECT_THROW(a.call("loadSound", {Value(3)}), std::invalid_argument);
}

TEST_F(AudioBindingTest, PlaysAndReportsTheEndOnce) {
    const Value coin = a.call("loadSound", {"sfx/coin.wav"});
    const double length = a.call("getDuration", {coin}).asNumber();
    Recorder done;
    // Capture starts before play, so time 0 in the mix is the start of the sound and its length
    // marks where silence begins.
    audio.startCapture();
    EXPECT_EQ(a.call("play", {coin, Table::make({{"channel", 5}, {"onComplete", done.fn()}})}).asNumber(), 5);
    EXPECT_TRUE(a.call("isChannelPlaying", {5}).asBool());
    a.runTo(length + 100);
    const auto mix = audio.takeCapture();
    EXPECT_GT(testaudio::rmsMs(mix, 0, length), 0.01);  // it was really heard
    EXPECT_LT(testaudio::rmsMs(mix, length + 20, length + 100), 1e-4);
    ASSERT_EQ(done.calls.size(), 1u);
    const Value event = done.calls[0][0];
    EXPECT_EQ(event["name"], "audio");
    EXPECT_EQ(event["channel"].asNumber(), 5);
    EXPECT_EQ(event["handle"], coin);
    EXPECT_EQ(event["completed"], Value(true));

    // Stopped by hand, and with the channel chosen by the service above the reserved ones.
    EXPECT_EQ(a.call("reserveChannels", {2}).asNumber(), 2);
    EXPECT_EQ(a.call("findFreeChannel").asNumber(), 3);
    Recorder stopped;
    // Endless looping means the sound cannot finish by itself, so the one callback must come from
    // the stop and report completed as false.
    EXPECT_EQ(a.call("play", {coin, Table::make({{"loops", -1}, {"onComplete", stopped.fn()}})}).asNumber(), 3);
    a.runTo(a.now() + 100);
    EXPECT_TRUE(a.call("stop", {channel(3)}).asBool());
    a.runTo(a.now() + 50);
    ASSERT_EQ(stopped.calls.size(), 1u);
    EXPECT_EQ(stopped.calls[0][0]["completed"], Value(false));
    EXPECT_THROW(a.call("play", {coin, Table::make({{"channel", 40}})}), std::out_of_range);
}

TEST_F(AudioBindingTest, VolumesAndFadesPerChannelOrEveryChannel) {
    EXPECT_TRUE(a.call("setVolume", {0.5, channel(3)}).asBool());
    EXPECT_EQ(a.call("getVolume", {channel(3)}).asNumber(), 0.5);
    EXPECT_TRUE(a.call("setMaxVolume", {0.4, 3}).asBool());
    EXPECT_EQ(a.call("getVolume", {3}).asNumber(), 0.4);  // clamped to the new limit
    EXPECT_EQ(a.call("getMaxVolume", {3}).asNumber(), 0.4);

    EXPECT_TRUE(a.call("fade", {Table::make({{"channel", 4}, {"time", 200}, {"volume", 0.2}})}).asBool());
    a.runTo(100);
    // Halfway through a fade from 1 to 0.2 the volume is (1 + 0.2) / 2 = 0.6. The tolerance allows
    // for updates arriving in whole frames.
    EXPECT_NEAR(a.call("getVolume", {4}).asNumber(), 0.6, 0.05);
    a.runTo(220);
    EXPECT_DOUBLE_EQ(a.call("getVolume", {4}).asNumber(), 0.2);
    // With a time of 0 the new volume holds at once, without running the engine further.
    a.call("fade", {Table::make({{"volume", 0.1}, {"time", 0}})});  // channel 0: every channel
    for (int c : {1, 7, 32}) EXPECT_DOUBLE_EQ(a.call("getVolume", {c}).asNumber(), 0.1) << c;

    EXPECT_THROW(a.call("setVolume", {0.5}), std::invalid_argument);  // which channel?
    EXPECT_THROW(a.call("getVolume", {Table::make()}), std::invalid_argument);
    EXPECT_THROW(a.call("setVolume", {0.5, 33}), std::out_of_range);
}
