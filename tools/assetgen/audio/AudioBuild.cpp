// The sound half of the asset build: sound effects (sfx/*.wav) from recipes and music tracks
// (music/*.mp3) from note patterns, rendered in parallel, each file on its own, so the output does
// not depend on the number of threads.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "Build.h"
#include "audio/Effect.h"
#include "audio/Song.h"
#include "audio/SoundFile.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;
using namespace audio;

// The files the game loads; every one must have a source.
const char* const kEffects[] = {"jump", "crush", "select", "coin", "ad_close", "ad_land", "ad_launch", "oh_no", "cha_ching"};
const char* const kTracks[] = {"menu_beach", "sunday_im_in_love", "beach_riot", "fario", "helicop", "rocket_skates",
                               "scenic_drive", "spikey_turtle_shell", "tennessee_tennis", "unicycle_tightrope_act"};
constexpr double kShortestTrack = 30, kLongestTrack = 60;  // seconds

bool buildEffect(const fs::path& source, const fs::path& target) {
    const Effect e = parseEffect(source);
    return writeWavFile(target, toPcm16(renderEffect(e), true), 1);
}

bool buildTrack(const fs::path& source, const fs::path& target) {
    const Song song = parseSong(source);
    if (song.seconds() < kShortestTrack || song.seconds() > kLongestTrack) {
        std::fprintf(stderr, "assetgen: %s: the loop is %.1f s long; tracks run %.0f to %.0f s\n", source.c_str(),
                     song.seconds(), kShortestTrack, kLongestTrack);
        return false;
    }
    return writeMp3File(target, toPcm16(renderSong(song), false));
}

// Runs the jobs on a few threads; each job prints its own failure.
bool runAll(const std::vector<std::function<bool()>>& jobs) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            try {
                if (!jobs[i]()) ok = false;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "assetgen: %s\n", e.what());
                ok = false;
            }
        }
    };
    const unsigned n = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    return ok;
}

}  // namespace

bool buildAudio(const fs::path& src, const fs::path& out) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::function<bool()>> jobs;
    bool ok = true;
    auto add = [&](const char* name, const char* folder, const char* from, const char* to, auto build) {
        const fs::path source = src / folder / (std::string(name) + from);
        if (!fs::exists(source)) {
            std::fprintf(stderr, "assetgen: missing source %s\n", source.c_str());
            ok = false;
            return;
        }
        const fs::path target = out / (std::string(folder) == "sfx" ? "sfx" : "music") / (std::string(name) + to);
        jobs.push_back([=] { return build(source, target); });
    };
    // The tracks first: they take longest, so the threads finish together.
    for (const char* t : kTracks) add(t, "music", ".song", ".mp3", buildTrack);
    for (const char* e : kEffects) add(e, "sfx", ".sfx", ".wav", buildEffect);
    ok = runAll(jobs) && ok;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %zu sound effects and music tracks in %.2f s\n", jobs.size(), seconds);
    return ok;
}

}  // namespace assetgen
