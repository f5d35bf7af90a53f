// The sound effects, music tracks and leaderboard model the asset build writes, decoded and read
// the way the game reads them (the engine's audio service, the JSON reader).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "assets/AssetFiles.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "support/AudioLevels.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

using assettest::kAssets;

using assettest::kEffects;
using assettest::kTracks;

std::vector<std::int16_t> samplesOf(const SoundHandle& s) {
    s->decodeTo(s->frames());  // music decodes as it plays
    const std::int16_t* p = s->samples();
    return {p, p + 2 * s->frames()};
}

// RMS of the loudest 50 ms: how loud a short effect is heard.
double loudestWindow(const std::vector<std::int16_t>& s) {
    const std::size_t frames = s.size() / 2, w = std::min<std::size_t>(frames, testaudio::framesOf(50));
    double best = 0;
    for (std::size_t from = 0; from + w <= frames; from += w / 4) best = std::max(best, testaudio::rms(s, from, from + w));
    return best;
}

class AudioAssets : public ::testing::Test {
protected:
    Engine engine;
    Audio& audio = engine.audio();
};

}  // namespace

TEST_F(AudioAssets, EffectsAreShortCleanAndEquallyLoud) {
    double quietest = 1, loudest = 0;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const auto s = audio.loadSound(kAssets / "sfx" / (std::string(name) + ".wav"));
        EXPECT_FALSE(s->isStream());
        EXPECT_GE(s->durationMs(), 50);
        EXPECT_LE(s->durationMs(), 1200);
        const auto pcm = samplesOf(s);
        EXPECT_LT(testaudio::peak(pcm), 0.9 * 32768);  // headroom: never at full scale
        const double level = loudestWindow(pcm);
        EXPECT_GT(level, 0.08);
        EXPECT_LT(level, 0.35);
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
        // Starts and ends in silence: no click when it starts or stops.
        EXPECT_LT(std::abs(pcm.front()), 600);
        EXPECT_LT(std::abs(pcm.back()), 60);
    }
    EXPECT_LT(20 * std::log10(loudest / quietest), 6.0) << "one effect would drown another";
}

TEST_F(AudioAssets, TracksDecodeToSeamlessLoopsOfHalfAMinute) {
    for (const char* name : kTracks) {
        SCOPED_TRACE(name);
        const auto s = audio.loadStream(kAssets / "music" / (std::string(name) + ".mp3"));
        EXPECT_GE(s->durationMs(), 30000);
        EXPECT_LE(s->durationMs(), 60000);
        const auto pcm = samplesOf(s);
        const std::size_t frames = pcm.size() / 2;
        EXPECT_LT(testaudio::peak(pcm), 0.9 * 32768);
        const double rms = testaudio::rms(pcm, 0, frames);
        EXPECT_GT(rms, 0.05);
        EXPECT_LT(rms, 0.2);

        // No decoder gap: the music is there from the first frame (an untagged MP3 decodes with a
        // thousand frames of silence in front, which would stutter at every loop).
        std::size_t silent = 0;
        while (silent < frames && std::abs(pcm[2 * silent]) < 4 && std::abs(pcm[2 * silent + 1]) < 4) ++silent;
        EXPECT_LT(silent, 64u);
        // The end leads into the start: the jump across the join is small next to the steps the
        // waveform takes anyway.
        std::vector<int> steps;
        for (std::size_t i = 0; i + 1 < frames; i += 5) steps.push_back(std::abs(pcm[2 * i + 2] - pcm[2 * i]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const int typical = steps[steps.size() * 999 / 1000];
        const int join = std::max(std::abs(pcm[0] - pcm[pcm.size() - 2]), std::abs(pcm[1] - pcm[pcm.size() - 1]));
        EXPECT_LT(join, typical / 2) << "join " << join << ", typical step " << typical;
        // Nor a change of level there.
        const double head = testaudio::rms(pcm, 0, testaudio::framesOf(250));
        const double tail = testaudio::rms(pcm, frames - testaudio::framesOf(250), frames);
        EXPECT_LT(std::abs(20 * std::log10(head / tail)), 9.0);
    }
}

TEST(LeaderboardModel, MapsEveryReportedNameInBothNetworks) {
    std::ifstream in(kAssets / "model" / "leaderboards.json");
    ASSERT_TRUE(in);
    const auto model = nlohmann::json::parse(in);
    const std::vector<std::string> boards = {"Coins", "BestRound", "Deaths"};
    const std::vector<std::string> achievements = {"Bragging Rights", "You Figured It Out", "Sugar High",
                                                   "Ransom The Princess", "Living Large"};
    for (const char* network : {"gamecenter", "google"}) {
        SCOPED_TRACE(network);
        ASSERT_TRUE(model.contains(network));
        std::set<std::string> ids;
        for (const auto& [member, names] : {std::pair{"leaderboards", boards}, std::pair{"achievements", achievements}}) {
            const auto& section = model[network][member];
            EXPECT_EQ(section.size(), names.size());
            for (const auto& n : names) {
                ASSERT_TRUE(section.contains(n)) << member << " " << n;
                const auto id = section[n].get<std::string>();
                EXPECT_NE(id.find("zarbix"), std::string::npos) << id;
                EXPECT_TRUE(ids.insert(id).second) << "identifier used twice: " << id;
            }
        }
    }
}
