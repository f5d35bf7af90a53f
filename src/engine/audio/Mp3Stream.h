// Mp3Stream: music decoded on a worker thread instead of all at once when it is loaded. Opening
// reads the file's header (its format and exact length) on the caller's thread, so a file that is
// not MP3 fails at once, naming it; the samples then fill a buffer of the whole track's size in
// the mixer's format, from the start, while the game goes on. Whoever mixes the track headless
// waits for the samples it is about to mix (waitFor), so a run gives the same sound however fast
// the worker is; a real device plays silence for samples not yet decoded (the worker decodes many
// times faster than real time, so it does not happen in practice).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct Mix_Chunk;

namespace engine {

class Mp3Stream {
public:
    // Opens the file and starts decoding it. Throws AudioError naming the file when it cannot.
    explicit Mp3Stream(const std::filesystem::path& file);
    ~Mp3Stream();  // stops the worker; the chunk stays with whoever took it
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // The track's samples (16-bit stereo, 44100 Hz), allocated for SDL_mixer to free with
    // Mix_FreeChunk; the caller takes it, and frees it only after this stream is gone.
    Mix_Chunk* chunk() const { return chunk_; }
    std::int64_t frames() const { return frames_; }
    std::int64_t decodedFrames() const { return decoded_.load(std::memory_order_acquire); }
    // Blocks until `frames` sample frames (at most the whole track) are decoded, or decoding ended.
    void waitFor(std::int64_t frames);

private:
    void decode();

    void* handle_ = nullptr;  // the mpg123 decoder
    Mix_Chunk* chunk_ = nullptr;
    std::int64_t frames_ = 0;
    std::atomic<std::int64_t> decoded_{0};
    std::atomic<bool> cancelled_{false};
    bool finished_ = false;  // guarded by mutex_
    std::mutex mutex_;
    std::condition_variable progress_;
    std::thread worker_;
};

}  // namespace engine
