// The ads' three sounds on the real field, played as sound effects through the audio extension,
// so the player's sound-effects switch holds them: the launch when the cloud creature throws, the
// landing when a dropped ad first comes to rest, the crush when it is closed.
#include "engine/audio/Audio.h"
#include "game/AdsField.h"

using namespace gametest;
using engine::ObjectRef;

namespace {

// Channels playing the sound file (a path ending) now.
int playing(AdsField& g, const std::string& file) {
    engine::Audio& mixer = g.engine.audio();
    int n = 0;
    for (int c = 1; c <= engine::Audio::kChannels; ++c)
        if (auto s = mixer.soundOn(c); s && mixer.isPlaying(c) && s->path().ends_with(file)) ++n;
    return n;
}

constexpr const char* kLaunch = "sfx/ad_launch.wav";
constexpr const char* kLand = "sfx/ad_land.wav";
constexpr const char* kCrush = "sfx/ad_close.wav";

}  // namespace

TEST(AdSounds, LaunchLandingAndCrushSoundAtTheirMomentsOnlyWhileEffectsAreOn) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "sound effects on" : "sound effects off");
        AdsField g;
        g.data().set("sfx", effects);
        const int expected = effects ? 1 : 0;
        g.record("AD");
        g.cloudObject()->setX(g.cx() - 48);
        g.send("GAME", "init");
        g.send("PLAYER", "move", {{"x", g.cx() - 48}});

        // The throw: quiet until the frame the ad appears in the cloud.
        ASSERT_TRUE(g.runUntil(
            [&] {
                if (!g.live().empty()) return true;
                EXPECT_EQ(playing(g, kLaunch), 0) << "before the throw";
                return false;
            },
            2100));
        EXPECT_EQ(playing(g, kLaunch), expected);
        const ObjectRef ad = g.live().back();

        // The landing: quiet while it grows and falls, sounding on the frame of its impact.
        ASSERT_TRUE(g.runUntil(
            [&] {
                if (!g.events.empty()) return true;
                EXPECT_EQ(playing(g, kLand), 0) << "before the landing";
                return false;
            },
            2000));
        EXPECT_EQ(g.events, std::vector<std::string>{"impact"});
        EXPECT_EQ(playing(g, kLand), expected);
        g.runFor(1500);  // every sound so far has ended

        // The crush sounds at once, and only the first close of an ad.
        EXPECT_EQ(playing(g, kCrush), 0);
        g.call(ad, "close");
        EXPECT_EQ(playing(g, kCrush), expected);
        g.runFor(1500);
        g.call(ad, "close");
        EXPECT_EQ(playing(g, kCrush), 0) << "a second close of the same ad";
    }
}
