#include <gtest/gtest.h>

#include <string>

#include "com/orbo/Access.h"
#include "com/orbo/AudioExtension.h"
#include "com/orbo/Orbo.h"
#include "engine/audio/Audio.h"
#include "engine/bindings/AudioBinding.h"
#include "framework/Harness.h"
#include "support/AudioLevels.h"
#include "support/BindingHarness.h"
#include "support/ToneFile.h"

using bindtest::Recorder;
using engine::Table;
using engine::TableRef;
using engine::Value;
using testaudio::rmsMs;
using testaudio::toneRms;

namespace {

// A fresh engine and framework with the audio extension loaded, on the real data store and the
// game's real sound and music files; a steady tone stands in as the track where a level is measured.
struct AudioExtensionTest : ::testing::Test {
    test::Harness h;
    Value audio, data;
    engine::Audio* mixer = nullptr;

    void SetUp() override {
        h.start();
        orbo::extend(h.fw, {"audio"});
        audio = h.fw.global("audio");
        data = h.fw.global("data");
        mixer = &h.engine.audio();
    }

    Value crossfade(const Value& path, const Value& options = {}) {
        return h.call(audio, "crossfadeBackground", {path, options});
    }
    Value sfx(const Value& sound, const Value& options = {}) { return h.call(audio, "sfx", {sound, options}); }
    int current() { return static_cast<int>(audio["currentBackgroundChannel"].asNumber()); }
    void set(const char* key, const Value& v) { h.call(data, "set", {key, v}); }
    Value get(const char* key) { return h.call(data, "get", {key}); }
    bool playing(int channel, const std::string& track) {
        auto s = mixer->soundOn(channel);
        return mixer->isPlaying(channel) && s && s->path().ends_with(track);
    }
    // A tone file in the temporary folder, named by its absolute path.
    std::string tone(const char* name, double ms) {
        const auto file = h.engine.dirs().temporary / name;
        EXPECT_TRUE(testaudio::writeTone(file, ms));
        return file.string();
    }
    Value soundObject(const char* path) { return h.call(audio, "loadSound", {path}); }
    void runFor(double ms) {
        const double until = now() + ms;
        while (now() + 1e-9 < until) h.engine.step();
    }
    double now() { return h.engine.clock().nowMs(); }
};

}  // namespace

TEST_F(AudioExtensionTest, TrackChangesAlternateBetweenTheMusicChannels) {
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(mixer->reservedChannels(), 2);  // effects never take the music channels
    mixer->startCapture();
    EXPECT_TRUE(crossfade("music/menu_beach.mp3").isNil());
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(get("musicPath"), "music/menu_beach.mp3");
    EXPECT_TRUE(playing(2, "music/menu_beach.mp3"));
    runFor(1000);

    EXPECT_TRUE(crossfade("music/fario.mp3").isNil());
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(orbo::audioExtension(h.fw).currentBackgroundChannel(), 1);
    EXPECT_TRUE(playing(1, "music/fario.mp3"));
    runFor(250);  // the old track is half way through its 500 ms fade-out, on the other channel
    EXPECT_TRUE(playing(2, "music/menu_beach.mp3"));
    EXPECT_NEAR(mixer->volume(2), 0.5, 0.05);
    runFor(300);
    EXPECT_FALSE(mixer->isActive(2));
    EXPECT_EQ(mixer->volume(2), 1);  // restored for the next track

    EXPECT_TRUE(crossfade("music/helicop.mp3").isNil());
    EXPECT_EQ(current(), 2);
    EXPECT_TRUE(playing(2, "music/helicop.mp3"));
    EXPECT_EQ(get("musicPath"), "music/helicop.mp3");
    runFor(1000);
    const auto mix = mixer->takeCapture();
    for (double t = 0; t < 2500; t += 500) EXPECT_GT(rmsMs(mix, t, t + 500), 0.01) << "silent at " << t << " ms";
}

TEST_F(AudioExtensionTest, AskingForThePlayingTrackRestartsItOnlyWhenInaudible) {
    const std::string track = tone("track.wav", 20000);
    crossfade(track);
    runFor(600);
    // the current channel's volume, then whether asking again restarts the track
    struct Case {
        double volume;
        bool restarts;
    };
    for (const Case c : {Case{1, false}, Case{0.2, false}, Case{0.1, true}, Case{0, true}}) {
        SCOPED_TRACE(c.volume);
        const int before = current();
        const auto play = mixer->playOn(before);
        h.call(audio, "setVolume", {c.volume, Table::make({{"channel", before}})});
        runFor(20);  // the channel's gain glides to a new volume over a frame
        mixer->startCapture();
        mixer->takeCapture();  // from here on
        const Value r = crossfade(track);
        if (!c.restarts) {
            EXPECT_EQ(r, Value(false));
            EXPECT_EQ(current(), before);
            EXPECT_EQ(mixer->playOn(before), play);  // untouched
            mixer->stopCapture();
            continue;
        }
        EXPECT_TRUE(r.isNil());
        EXPECT_NE(current(), before);
        EXPECT_TRUE(playing(current(), "track.wav"));
        EXPECT_EQ(mixer->volume(current()), 1);  // the store's volume (absent: full)
        runFor(700);
        const auto mix = mixer->takeCapture();
        if (c.volume == 0) {  // only the new channel is heard: it rises over 500 ms
            EXPECT_NEAR(rmsMs(mix, 0, 100) / toneRms(), 0.115, 0.06);
            EXPECT_NEAR(rmsMs(mix, 200, 300) / toneRms(), 0.5, 0.06);
            EXPECT_NEAR(rmsMs(mix, 550, 700) / toneRms(), 1, 0.03);
        }
        EXPECT_FALSE(mixer->isActive(before));
    }
}

TEST_F(AudioExtensionTest, WithMusicOffOnlyThePathIsRemembered) {
    set("music", false);
    EXPECT_TRUE(crossfade("music/menu_beach.mp3").isNil());
    EXPECT_EQ(get("musicPath"), "music/menu_beach.mp3");
    EXPECT_EQ(current(), 1);
    for (int ch = 1; ch <= engine::Audio::kChannels; ++ch) EXPECT_FALSE(mixer->isActive(ch)) << ch;

    // Switched back on, a cross-fade without a path plays the remembered track at the stored level.
    set("music", true);
    set("volume", 0.4);
    EXPECT_TRUE(crossfade(Value()).isNil());
    EXPECT_EQ(current(), 2);
    EXPECT_TRUE(playing(2, "music/menu_beach.mp3"));
    EXPECT_DOUBLE_EQ(mixer->volume(2), 0.4);
}

TEST_F(AudioExtensionTest, ATrackThatEndsCallsItsCompletionWithItsPlayingObject) {
    const std::string shortTrack = tone("jingle.wav", 300);
    Recorder ended;
    crossfade(shortTrack, Table::make({{"loops", 0}, {"onComplete", ended.fn()}}));
    runFor(250);
    EXPECT_TRUE(ended.calls.empty());
    runFor(150);
    ASSERT_EQ(ended.calls.size(), 1u);
    EXPECT_EQ(ended.calls[0][0].toText(), "AudioObject: no channel yet loaded");  // its channel is cleared
    EXPECT_FALSE(mixer->isActive(2));
}

TEST_F(AudioExtensionTest, EffectsObeyTheSwitch) {
    const Value coin = soundObject("sfx/coin.wav");
    set("sfx", false);
    mixer->startCapture();
    EXPECT_TRUE(sfx(coin).isNil());
    EXPECT_TRUE(sfx("sfx/jump.wav", Table::make({{"delay", 10}})).isNil());
    runFor(300);
    EXPECT_EQ(testaudio::peak(mixer->takeCapture()), 0);

    set("sfx", true);
    // a sound object, a loaded sound and a path all play, on a channel above the music's
    const Value forms[] = {coin, engine::loadSoundValue(h.engine, "sfx/crush.wav", {}, false), Value("sfx/select.wav")};
    for (const Value& form : forms) {
        SCOPED_TRACE(form.toText());
        mixer->startCapture();
        const Value playingObject = sfx(form);
        ASSERT_TRUE(playingObject.isTable());
        const int ch = static_cast<int>(playingObject["channel"].asNumber());
        EXPECT_GE(ch, 3);
        EXPECT_EQ(playingObject.toText(), std::to_string(ch));
        EXPECT_TRUE(engine::soundOf(playingObject["handle"]));
        runFor(100);
        EXPECT_GT(rmsMs(mixer->takeCapture(), 0, 100), 0.005);
        runFor(1500);
        EXPECT_TRUE(playingObject["channel"].isNil());
    }
}

TEST_F(AudioExtensionTest, ADuckedDelayedEffectLowersTheMusicAndRestoresIt) {
    crossfade(tone("track.wav", 20000));
    runFor(600);
    const int music = current();
    const Value effect = soundObject("sfx/coin.wav");
    const double length = engine::soundOf(effect["handle"])->durationMs();
    Recorder done;
    mixer->startCapture();
    const double t0 = now();
    EXPECT_TRUE(sfx(effect, Table::make({{"duck", true}, {"delay", 1000}, {"onComplete", done.fn()}})).isNil());
    auto effectChannels = [&] {
        int n = 0;
        for (int ch = 3; ch <= engine::Audio::kChannels; ++ch) n += mixer->isActive(ch);
        return n;
    };
    runFor(975);  // (frames fall every 16.7 ms: the next one is due at 1 s)
    EXPECT_EQ(mixer->volume(music), 1);
    EXPECT_EQ(get("volume"), Value());  // nothing written yet
    runFor(t0 + 1000 - now());          // 1 s: ducking starts
    EXPECT_EQ(get("volume").asNumber(), 0.3);
    runFor(t0 + 1230 - now());
    EXPECT_LT(mixer->volume(music), 1);
    EXPECT_EQ(effectChannels(), 0);
    runFor(t0 + 1250 - now());  // 1.25 s: the effect sounds, the music half way down
    EXPECT_EQ(effectChannels(), 1);
    EXPECT_NEAR(mixer->volume(music), 0.65, 0.04);
    EXPECT_TRUE(done.calls.empty());
    runFor(t0 + 1250 + length + 20 - now());  // the effect has ended
    EXPECT_EQ(effectChannels(), 0);
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_TRUE(done.calls[0][0].isTable());  // the playing object
    EXPECT_EQ(get("volume").asNumber(), 1);
    EXPECT_LT(mixer->volume(music), 0.5);  // and rises back over 750 ms
    runFor(400);
    EXPECT_NEAR(mixer->volume(music), 0.3 + 0.7 * (400.0 / 750), 0.06);
    runFor(400);
    EXPECT_EQ(mixer->volume(music), 1);
    EXPECT_EQ(done.calls.size(), 1u);
    runFor(300);

    // What was heard: full music, then the duck, then full music again (the effect long gone).
    const auto mix = mixer->takeCapture();
    EXPECT_NEAR(rmsMs(mix, 500, 950) / toneRms(), 1, 0.02);
    EXPECT_NEAR(rmsMs(mix, 1180, 1240) / toneRms(), 0.65, 0.1);
    const double back = 1250 + length + 800;
    EXPECT_NEAR(rmsMs(mix, back + 30, back + 200) / toneRms(), 1, 0.02);
}

TEST_F(AudioExtensionTest, PlayingObjectsAnswerForTheirChannel) {
    Recorder done;
    const Value p = h.call(audio, "play", {"sfx/oh_no.wav", Table::make({{"channel", 7},
                                                                        {"loops", -1},
                                                                        {"onComplete", done.fn()},
                                                                        {"disposeCompleted", true}})});
    ASSERT_EQ(p["channel"].asNumber(), 7);
    const auto sound = engine::soundOf(p["handle"]);
    ASSERT_TRUE(sound);
    EXPECT_EQ(p["isPlaying"], Value(true));
    EXPECT_EQ(p["isActive"], Value(true));
    EXPECT_EQ(p["duration"].asNumber(), sound->durationMs());
    orbo::setField(p, "volume", 0.5);
    orbo::setField(p, "maxVolume", 0.4);
    orbo::setField(p, "colour", "red");  // a field it does not have: ignored
    EXPECT_DOUBLE_EQ(mixer->volume(7), 0.4);
    EXPECT_DOUBLE_EQ(p["volume"].asNumber(), 0.4);
    EXPECT_DOUBLE_EQ(p["maxVolume"].asNumber(), 0.4);
    EXPECT_TRUE(p["colour"].isNil());
    EXPECT_FALSE(p.asTable()->has("volume"));  // volumes live on the channel, not in the table

    orbo::callField(p, "pause", {});
    EXPECT_EQ(p["isPaused"], Value(true));
    orbo::callField(p, "resume", {});
    EXPECT_EQ(p["isPlaying"], Value(true));
    h.call(p, "fade", {p, Table::make({{"time", 100}, {"volume", 0.1}})});
    runFor(120);
    EXPECT_DOUBLE_EQ(mixer->volume(7), 0.1);
    orbo::callField(p, "stop", {});
    EXPECT_TRUE(p["channel"].isNil());
    EXPECT_EQ(p.toText(), "AudioObject: no channel yet loaded");
    for (const char* gone : {"stop", "dispose", "isPlaying", "volume", "duration"}) EXPECT_TRUE(p[gone].isNil()) << gone;
    EXPECT_TRUE(p["pause"].isFunction());  // still there, and does nothing
    orbo::callField(p, "pause", {});
    runFor(50);
    ASSERT_EQ(done.calls.size(), 1u);  // stopped counts as ended
    EXPECT_EQ(done.calls[0][0], p);
    EXPECT_FALSE(sound->loaded());  // disposeCompleted released it

    EXPECT_THROW(h.call(audio, "play", {Value(12)}), orbo::Error);
    EXPECT_THROW(h.call(p, "seek", {Table::make(), 10}), orbo::Error);  // not called on an audio object
}

TEST_F(AudioExtensionTest, SoundObjectsPlayPauseAndStopLater) {
    const Value missing = soundObject("sfx/no_such.wav");
    EXPECT_EQ(missing.toText(), "AudioObject: no handle yet loaded");
    EXPECT_EQ(h.call(missing, "play", {missing}).asNumber(), 0);
    EXPECT_TRUE(missing["channel"].isNil());

    const Value jump = soundObject("sfx/jump.wav");
    EXPECT_EQ(jump.toText(), "sound: sfx/jump.wav");
    EXPECT_TRUE(jump["isPlaying"].isNil());  // no channel yet
    Recorder done;
    const int ch = static_cast<int>(h.call(jump, "play", {jump, Table::make({{"loops", -1}, {"onComplete", done.fn()}})}).asNumber());
    EXPECT_GE(ch, 3);
    EXPECT_EQ(jump["channel"].asNumber(), ch);
    orbo::callField(jump, "pause", {});
    EXPECT_TRUE(mixer->isPaused(ch));
    EXPECT_EQ(h.call(jump, "play", {jump}).asNumber(), ch);  // playing again resumes it
    EXPECT_TRUE(mixer->isPlaying(ch));
    h.call(jump, "stopWithDelay", {jump});  // default 500 ms; the channel is let go at once
    EXPECT_TRUE(jump["channel"].isNil());
    runFor(480);
    EXPECT_TRUE(mixer->isPlaying(ch));
    EXPECT_TRUE(done.calls.empty());
    runFor(60);
    EXPECT_FALSE(mixer->isActive(ch));
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_EQ(done.calls[0][0], jump);

    // Played again, then disposed through its property: stopped and released.
    h.call(jump, "play", {jump});
    orbo::callField(jump, "dispose", {});
    EXPECT_TRUE(jump["channel"].isNil());
    EXPECT_FALSE(engine::soundOf(jump["handle"])->loaded());
}
