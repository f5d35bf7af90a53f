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

// A track of 1744 bytes whose Info header claims about 19 hours of sound: the whole track's buffer
// would be gigabytes, so the claim is refused naming the file.
TEST(MusicStream, AHeaderClaimingMoreThanTheFileCanHoldIsRefused) {
    const std::string hex =
        "fffb90640000000000000000000000000000000000000000000000000000000000000000496e666f0000000f000005a50009"
        "38d0000205070a0d0f1214171a1c1f212426292b2e303335383b3d404245484a4d4f525557595c5e616366696b6e70737678"
        "7b7d808385888a8d8f919496999c9ea1a4a6a9abaeb1b3b6b8bbbdc0c2c5c7cacccfd2d4d7d9dcdfe1e4e6e9ebeef0f3f5f8"
        "fafd000000374c414d45332e31303001aa000000000000000014802403604e000080100938d03ad765110000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000053f4eae8fdd94effabf5ffd60004fffb90640000000000000000000000"
        "000000000000000000000000000000000000000000496e666f0000000f00fdfa5afff6c72fff0205070a0d0f1214171a1c1f"
        "212426292b2e303335383b3d404245484a4d4f525557595c5e616366696b6e707376787b7d808385888a8d8f919496999c9e"
        "a1a4a6a9abaeb1b3b6b8bbbdc0c2c5c7cacccfd2d4d7d9dcdfe1e4e6e9ebeef0f3f5f8fafd000000374c414d45332e313030"
        "01aa000000000000000014802403604e000080000938d03ad765110000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000004000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000fffb90640000030123d1953cc00030211982a48c0013f18d83b9968010ce05acf7142000000071c6a606000040010038"
        "0fc827393827084414f9a669a8e7070b4eec993269f820408108cffc4102040847fd09efedd1fd1dfffa5500200040360706"
        "ab9cc1a80d5e2604218f6c2cf564bb49ccfdfffb926c0c81043b6b54476a200031e30a5de5a80011c9ad46ae524dc0c79828"
        "f8d515304183ad9e079bb8ac56a0630e713cf4fa2d486b020000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000084829924913409810693bd20dc13c93b"
        "ff44d439a6c89d4588e0f94d1ffc86efeb18220800008ffcf03cf7f555c924a95f387f1512aff1a8d3e89cfa3f407ff85eff"
        "88b7fffe83ffe37caffd6ef679dff92f57a80c14000004f26373a10428570591003c2b514e0742cd1429ef6bb23b8fed485c"
        "c64338486dd0ef3e6b195058c6fac775965acaf61ff798cedfc71830681bdfdd5ade3fb1816fe76f1f56b021cc8f1fa92b56"
        "ecad6bad007d42ad2ba20529fba2fd10fe6aebff57f7115b7d416e3edf2cb8740078008017e703a82149d988a2b65e321984"
        "5817a6fea317fa7ffa8fff0fff66ffffe3796f2fff5bbdfecfffd0034001bb2c011ed6d1838a0d225e4838b23d00450f140c"
        "980da627d40ac8a1b9155881e7fffb9264120b04786d512b7a9b7030c3fa7e31a24a125db542ae6a6dc0ba0fe9bcd3a9286a"
        "d3ecc722fae6eb349306b4680d363dfddb98fffe7e5fabbaa12a84403d6dfddee5fb8e0c1bc30857fe814c08446823efaff4"
        "2a143828637fd8be031a2bb7ec1c7120edfffe3a834f7afe520b1f3432fd10e40d95ffff159349cfa89515e59c6fa84dd51e"
        "ffff2c90a597043d000a03020006419b81e0c38051366a2f329e3b43f87163c1753fcc1ff4ffea9ff05f67fd1e8f47feef77"
        "b7fecf5fac4027a9d0418441f30700c1001c14b13810b0a84f32a921ff55fb6357f0b9964e72a0130b44d6394daa9acfcd54"
        "2a265d694394185dfe209b9a9dbfe5076bfa0cffe45ffffd0bffa11ffc86efeb18220800008ffcf03cf7f555c924a95f387f"
        "1512aff1a8d3e89cfa3f407ff85eff88b7fffe83ffe37caffd6ef679dff92f57a80c14000004f26373a10428570591003c2b"
        "514e0742cd1429ef6bb23b8fed485cc64338486dd0ef3e6b195058c6fac775965acaf61fcef798dfc71830681bdfdd5ade3f"
        "b1816fe76f1f56b021cc8f1fa92b56ecad6bad007d42ad2ba20529fba2fd10fe6aebff57f7115b7d416e3edf";
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    Engine e;
    const auto file = e.dirs().temporary / "liar.mp3";
    std::ofstream(file, std::ios::binary) << bytes;
    try {
        e.audio().loadStream(file);
        ADD_FAILURE() << "opened a track whose header lies";
    } catch (const AudioError& err) {
        EXPECT_NE(std::string(err.what()).find(file.string() + ": its header claims "), std::string::npos) << err.what();
    }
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
