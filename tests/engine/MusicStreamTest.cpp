// Music streams decoded a little at a time as they play: the headless mix of a streamed track is
// the same as that of the track decoded at once, from its start and after a seek; only what has
// been mixed is decoded; a file that is not MP3 fails when it is opened, naming it; a stream can go
// while it is still decoding.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"

using namespace engine;

namespace {

const std::filesystem::path kTrack = std::filesystem::path(ZARBIX_TEST_ASSET_DIR) / "music" / "menu_beach.mp3";

// What a fresh headless engine mixes in `frames` frames of the track on channel 1, from `seekMs`.
std::vector<std::int16_t> mixOf(bool stream, int frames, double seekMs = 0) {
    Engine e;
    Audio& audio = e.audio();
    SoundHandle s = stream ? audio.loadStream(kTrack) : audio.loadSound(kTrack);
    audio.startCapture();
    audio.play(s, {.channel = 1, .loops = -1});
    if (seekMs > 0) audio.seek(1, seekMs);
    e.runFrames(static_cast<std::uint64_t>(frames));
    return audio.takeCapture();
}

}  // namespace

TEST(MusicStream, AStreamedTrackMixesExactlyLikeTheTrackDecodedAtOnce) {
    const auto whole = mixOf(false, 90), streamed = mixOf(true, 90);
    ASSERT_EQ(streamed.size(), whole.size());
    EXPECT_EQ(streamed, whole);
    std::size_t loud = 0;
    for (auto v : streamed) loud += v > 1000 || v < -1000;
    EXPECT_GT(loud, streamed.size() / 20);  // the track is not silence
    // Far into the track at once, which has to be decoded up to there first.
    EXPECT_EQ(mixOf(true, 30, 20000), mixOf(false, 30, 20000));
}

TEST(MusicStream, LengthAndErrorsAreKnownWhenTheStreamOpens) {
    Engine e;
    Audio& audio = e.audio();
    const SoundHandle whole = audio.loadSound(kTrack), streamed = audio.loadStream(kTrack);
    EXPECT_EQ(streamed->frames(), whole->frames());
    const auto text = e.dirs().temporary / "notes.mp3";
    std::ofstream(text) << "these are not the samples of a song\n";
    for (const auto& bad : {text, e.dirs().temporary / "missing.mp3"}) {
        try {
            audio.loadStream(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const AudioError& err) {
            EXPECT_NE(std::string(err.what()).find(bad.string()), std::string::npos) << err.what();
        }
    }
}

// A track change must not decode the whole track in one frame: a headless frame decodes about
// what it mixes (the decoder works in pieces of 4096 frames).
TEST(MusicStream, EachFrameDecodesOnlyWhatItMixes) {
    Engine e;
    Audio& audio = e.audio();
    SoundHandle s = audio.loadStream(kTrack);
    EXPECT_EQ(s->decodedFrames(), 0);
    audio.play(s, {.channel = 1});
    e.runFrames(1);
    EXPECT_GE(s->decodedFrames(), 735);
    EXPECT_LE(s->decodedFrames(), 735 + 4096);
    e.runFrames(59);
    EXPECT_GE(s->decodedFrames(), 60 * 735);
    EXPECT_LE(s->decodedFrames(), 60 * 735 + 4096);
    EXPECT_LT(s->decodedFrames(), s->frames() / 4);
}

TEST(MusicStream, AStreamDisposedOrDroppedWhileDecodingIsFreed) {
    Engine e;
    Audio& audio = e.audio();
    for (int i = 0; i < 3; ++i) {
        SoundHandle s = audio.loadStream(kTrack);
        audio.play(s, {.channel = 2});
        if (i == 0) audio.dispose(s);
        EXPECT_EQ(i == 0, !s->loaded());
    }
    e.runFrames(3);
}
