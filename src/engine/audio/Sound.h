// Sound: a decoded sound, its samples held in the mixer's format (16-bit stereo, 44100 Hz). Made by
// the audio service (sound effects from WAV decoded when loaded; music streams from MP3 decoded
// on a worker thread from the moment they are opened, see Mp3Stream);
// shared: a channel playing it holds a reference, so the data lives while anything may still mix it
// and is freed when the last holder lets go, or at once by Audio::dispose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class Mp3Stream;

class Sound {
public:
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& path() const { return path_; }
    bool isStream() const { return stream_; }
    bool loaded() const { return chunk_ != nullptr; }
    std::int64_t frames() const { return frames_; }  // sample frames (0 once disposed)
    double durationMs() const;                       // length of one pass

    // For the audio service, which decodes the file: takes ownership of the chunk.
    Sound(Mix_Chunk* chunk, std::string path, bool stream);
    // A music stream still being decoded: takes the stream and its chunk.
    Sound(std::unique_ptr<Mp3Stream> decoding, std::string path);
    // The samples; a stream's fill in from the start while it decodes (waitDecoded before reading).
    Mix_Chunk* chunk() const { return chunk_; }
    // Blocks until the first `frames` sample frames are there (at once for a decoded sound).
    void waitDecoded(std::int64_t frames) const;
    void release();

private:
    Mix_Chunk* chunk_;
    std::string path_;
    bool stream_;
    std::int64_t frames_;
    std::unique_ptr<Mp3Stream> decoding_;  // stopped before the chunk is freed
};

using SoundHandle = std::shared_ptr<Sound>;

}  // namespace engine
