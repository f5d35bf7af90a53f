// Mp3Stream: music decoded a little at a time on the thread that asks, instead of all at once when
// it is loaded, and without a thread of its own (so it runs the same where there are none). Opening
// reads the file's header (its format and exact length), so a file that is not MP3 fails at once,
// naming it; the samples then fill a buffer of the whole track's size in the mixer's format, from
// the start, as decodeTo() is called. The audio service decodes what it is about to mix before it
// mixes it, so a run gives the same sound however the decoding is spread over the frames.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace engine {

class Mp3Stream {
public:
    // Opens the file and reads its header. Throws AudioError naming the file when it cannot.
    explicit Mp3Stream(const std::filesystem::path& file);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // The track's samples (interleaved 16-bit stereo, 44100 Hz); frames not decoded yet are silent.
    const std::int16_t* samples() const { return buffer_; }
    std::int64_t frames() const { return frames_; }
    // What is decoded; readable from the audio thread while the game thread decodes further.
    std::int64_t decodedFrames() const { return decoded_.load(std::memory_order_acquire); }
    bool finished() const { return finished_; }
    // Decodes until the first `frames` frames (at most the whole track) are there, decoding ended
    // (its end, or a damaged file whose rest stays silent), or `maxFrames` were decoded by this
    // call (negative: no limit).
    void decodeTo(std::int64_t frames, std::int64_t maxFrames = -1);

private:
    void* handle_ = nullptr;  // the mpg123 decoder
    std::int16_t* buffer_ = nullptr;
    std::int64_t frames_ = 0;
    std::atomic<std::int64_t> decoded_{0};
    bool finished_ = false;
};

}  // namespace engine
